// Exports in a real browser against the loopback test host: the dialog from the library and the
// workspace, the chapter exports, and every file taken from the download and read by independent
// tools (poppler, qpdf, python-docx, epubcheck, unzip).
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { artifactsDir, type BrowserSession } from './support/browser';
import {
  docxSummary,
  downloadOf,
  epubcheck,
  pdfText,
  solidPng,
  SVG_COVER,
  tool,
  type Downloaded,
} from './support/exportFiles';
import { invokeOk, schemaLaidOut } from './support/invoke';
import { useHostAndBrowser } from './support/session';
import type { TestHost } from './support/testhost';
import { snapshot } from './support/snapshot';

const db = 'sqlite:quillmere.db';
const UNICODE = '¿Qué? ñ — “así” … Ωмега ā ł − →';
const FLAG_HTML = '<p>Antes<img src="nada:" onerror="window.__exportFlag = true">después</p>';

let host: TestHost;
let browser: BrowserSession;
let coverDir = '';

async function execute(page: Page, sql: string, values: unknown[] = []) {
  await invokeOk(page, 'plugin:sql|load', { db });
  return (await invokeOk(page, 'plugin:sql|execute', { db, query: sql, values })) as [number, number];
}

interface Seed {
  description?: string | null;
  image?: string | null;
  chapters?: { title: string; content: string; order?: number; words?: number }[];
}

async function seedNovel(page: Page, title: string, seed: Seed = {}): Promise<number> {
  const [, id] = await execute(page, 'INSERT INTO novels (title, description, image) VALUES ($1, $2, $3)', [
    title,
    seed.description ?? null,
    seed.image ?? null,
  ]);
  for (const [i, chapter] of (seed.chapters ?? []).entries()) {
    await execute(
      page,
      "INSERT INTO chapters (novel_id, title, content, order_index, word_count, characters, metadata) VALUES ($1, $2, $3, $4, $5, '[]', '{}')",
      [id, chapter.title, chapter.content, chapter.order ?? i + 1, chapter.words ?? 0],
    );
  }
  return id;
}

async function writeCover(name: string, bytes: Buffer | string): Promise<string> {
  const file = path.join(coverDir, name);
  await writeFile(file, bytes);
  return file;
}

async function openLibrary(page: Page) {
  await page.goto(new URL('/novelas', host.url).href);
  await page.getByRole('heading', { level: 1, name: 'Mis Novelas' }).waitFor();
}

/** Opens the export dialog from the library card's menu. */
async function exportDialogFromLibrary(page: Page, title: string) {
  await openLibrary(page);
  const card = page.getByTestId('novel-card').filter({ has: page.getByRole('heading', { name: title, exact: true }) });
  await card.hover();
  await card.getByRole('button', { name: 'Acciones' }).click();
  await page.getByRole('menuitem', { name: 'Exportar' }).click();
  const dialog = page.getByRole('dialog', { name: 'Exportar Obra' });
  await dialog.waitFor();
  return dialog;
}

type Dialog = Awaited<ReturnType<typeof exportDialogFromLibrary>>;

async function setSwitch(dialog: Dialog, label: string, on: boolean) {
  const row = dialog.getByRole('switch', { name: label });
  if ((await row.getAttribute('aria-checked')) !== String(on)) await row.click();
  await expect.poll(() => row.getAttribute('aria-checked')).toBe(String(on));
}

async function exportAs(
  page: Page,
  dialog: Dialog,
  format: RegExp,
  choices: { size?: RegExp; options?: Record<string, boolean> } = {},
) {
  await dialog.getByRole('radio', { name: format }).click();
  if (choices.size) await dialog.getByRole('radio', { name: choices.size }).click();
  for (const [label, on] of Object.entries(choices.options ?? {})) await setSwitch(dialog, label, on);
  return downloadOf(page, () => dialog.getByRole('button', { name: 'Comenzar Exportación' }).click());
}

const toast = (page: Page, text: string) => page.getByText(text, { exact: true }).first().waitFor();

const unzip = async (file: string, entry: string) => (await tool('unzip', ['-p', file, entry])).stdout;
const zipEntries = async (file: string) => (await tool('zipinfo', ['-1', file])).stdout.split('\n').filter(Boolean);

useHostAndBrowser('export', (session) => ({ host, browser } = session), { viewport: { width: 1280, height: 900 } });

beforeAll(async () => {
  coverDir = path.join(host.documentsDir, 'Quillmere', 'covers');
  await mkdir(coverDir, { recursive: true });
  await openLibrary(browser.page);
  await schemaLaidOut(browser.page);
});

describe('the export dialog', () => {
  it('shows the sections each format takes, and a novel without cover cannot have one', async () => {
    const { page } = browser;
    await seedNovel(page, 'Sin portada', { chapters: [{ title: 'Uno', content: '<p>a</p>' }] });
    const dialog = await exportDialogFromLibrary(page, 'Sin portada');
    const cover = dialog.getByRole('switch', { name: /Incluir Portada del Proyecto/ });
    await expect.poll(() => cover.isDisabled()).toBe(true);
    expect(await cover.getAttribute('aria-checked')).toBe('false');
    await dialog.getByText('No se ha definido una portada en la configuración.').waitFor();
    expect(await dialog.getByRole('switch').count()).toBe(3);
    await dialog.getByText('Formato estándar para documentos compartibles.').waitFor();

    await page.setViewportSize({ width: 800, height: 600 });
    await snapshot(page, 'export-dialog-800x600');
    // In a low window the choices scroll inside the card; the start button stays in view.
    const box = await dialog.boundingBox();
    expect(box!.height).toBeLessThanOrEqual(600);
    const start = await dialog.getByRole('button', { name: 'Comenzar Exportación' }).boundingBox();
    expect(start!.y + start!.height).toBeLessThanOrEqual(600);
    await page.setViewportSize({ width: 1280, height: 900 });

    await dialog.getByRole('radio', { name: /E-Book/ }).click();
    expect(await dialog.getByRole('switch').count()).toBe(1);
    expect(await dialog.getByText('Dimensiones de Impresión').count()).toBe(0);
    for (const format of [/^Texto/, /^Markdown/]) {
      await dialog.getByRole('radio', { name: format }).click();
      expect(await dialog.getByRole('switch').count()).toBe(0);
      expect(await dialog.getByText('Opciones de Compilación').count()).toBe(0);
    }
    await dialog.getByRole('radio', { name: /^Word/ }).click();
    await dialog.getByRole('radio', { name: /Formato Novela/ }).click();
    await dialog.getByText('Ajusta márgenes y tipografía para impresión directa.').waitFor();
    await snapshot(page, 'export-dialog-1280x900');
    await dialog.getByRole('button', { name: 'Cerrar' }).click();
    await dialog.waitFor({ state: 'detached' });
  });
});

describe('files from the export dialog', () => {
  it('PDF: every character survives in embedded fonts, sizes and numbers follow the choices', async () => {
    const { page } = browser;
    const square = await writeCover('cuadrada.png', solidPng(660, 660));
    await seedNovel(page, 'El viaje', {
      image: square,
      chapters: [
        { title: UNICODE, content: `<p>${UNICODE}</p>` },
        { title: 'Dos', content: '<p>Breve.</p>' },
      ],
    });
    let dialog = await exportDialogFromLibrary(page, 'El viaje');
    const letter = await exportAs(page, dialog, /^PDF/);
    await toast(page, '¡PDF Generado! La descarga comenzará pronto.');
    await dialog.waitFor({ state: 'detached' });
    expect(letter.name).toBe('El_viaje_LETTER.pdf');
    const info = (await tool('pdfinfo', [letter.file])).stdout;
    expect(info).toMatch(/Pages:\s+3\b/);
    expect(info).toMatch(/Page size:\s+612 x 792 pts/);
    const pages = (await pdfText(letter.file)).split('\f').map((text) =>
      text
        .split('\n')
        .map((l) => l.trim())
        .filter(Boolean),
    );
    expect(pages[1]).toEqual([UNICODE, UNICODE, '2']);
    expect(pages[2]).toEqual(['Dos', 'Breve.', '3']);
    const fonts = (await tool('pdffonts', [letter.file])).stdout.split('\n').slice(2).filter(Boolean);
    expect(fonts.length).toBeGreaterThan(0);
    for (const row of fonts) expect(row).toMatch(/\s+yes\s+(yes|no)\s+yes\s+\d+\s+\d+$/);
    const check = await tool('qpdf', ['--check', letter.file]);
    expect(check.code, check.stdout + check.stderr).toBe(0);
    // The square cover: 660 px at 100 ppi, 6.6 in = 167.64 mm on each side.
    const images = (await tool('pdfimages', ['-list', letter.file])).stdout.split('\n').slice(2).filter(Boolean);
    expect(images).toHaveLength(1);
    expect(images[0]!.trim().split(/\s+/).slice(3, 5)).toEqual(['660', '660']);
    expect(images[0]!.trim().split(/\s+/).slice(12, 14)).toEqual(['100', '100']);
    await tool('pdftoppm', ['-r', '40', '-png', letter.file, path.join(artifactsDir, 'export-letter')]);

    dialog = await exportDialogFromLibrary(page, 'El viaje');
    const novel = await exportAs(page, dialog, /^PDF/, {
      size: /Formato Novela/,
      options: { 'Incluir numeración de páginas': false },
    });
    expect(novel.name).toBe('El_viaje_NOVEL.pdf');
    expect((await tool('pdfinfo', [novel.file])).stdout).toMatch(/Page size:\s+432 x 648 pts/);
    expect(await pdfText(novel.file)).not.toMatch(/^\s*[23]\s*$/m);
    await tool('pdftoppm', ['-r', '40', '-png', novel.file, path.join(artifactsDir, 'export-novel')]);
  });

  it('PDF: no character lost: each script printed or marked, the marks counted, a long title wrapped', async () => {
    const { page } = browser;
    // [text, characters no embedded font draws]
    const texts: [string, number][] = [
      ['¿Qué? «Ñandú» — “así” … señor', 0],
      ['Ωμέγα και άλφα', 0],
      ['Москва и Київ', 0],
      ['שָׁלוֹם עולם', 0],
      ['مرحبا بالعالم', 0],
      ['Control\u0007 y compartido', 0],
      ['Hola 😀 ❤', 0],
      ['漢字 y 🚀 👨‍👩‍👧', 4],
    ];
    const title = 'Un título larguísimo que de ningún modo cabe en una sola línea del encabezado 東京';
    await seedNovel(page, 'Escrituras', {
      chapters: [
        { title: 'Textos', content: texts.map(([text]) => `<p>${text}</p>`).join('') },
        { title, content: '<p>Fin.</p>' },
      ],
    });
    const dialog = await exportDialogFromLibrary(page, 'Escrituras');
    const pdf = await exportAs(page, dialog, /^PDF/);
    await toast(page, '6 caracteres no se pueden mostrar en el PDF y se han sustituido por □.');
    await toast(page, '¡PDF Generado! La descarga comenzará pronto.');

    // pdftotext gives right-to-left words in reading order; its direction marks are left out.
    const extracted = (await tool('pdftotext', [pdf.file, '-'])).stdout
      .normalize('NFKC')
      .replace(/[\u200e\u200f\u202a-\u202e\u2066-\u2069]/g, '');
    const words = extracted.split(/\s+/).filter(Boolean);
    const expected = [...texts.map(([text]) => text), title]
      .join(' ')
      .replaceAll('\u0007', '')
      .replace(/漢|字|東|京|🚀|👨‍👩‍👧/gu, '□');
    for (const word of expected.split(' ').map((w) => w.normalize('NFKC'))) expect(words).toContain(word);
    expect(extracted.match(/□/g)).toHaveLength(6);

    const fonts = (await tool('pdffonts', [pdf.file])).stdout.split('\n').slice(2).filter(Boolean);
    for (const row of fonts)
      expect(row).toMatch(/^[A-Z]{6}\+DejaVu\S+\s+CID TrueType\s+Identity-H\s+yes\s+yes\s+yes\s/);
    // Every word of the long title inside the right margin (letter: 612 pt wide, 20 mm margins).
    const boxes = (await tool('pdftotext', ['-f', '3', '-l', '3', '-bbox', pdf.file, '-'])).stdout;
    const right = [...boxes.matchAll(/<word xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)"/g)].map((m) => Number(m[1]));
    expect(right.length).toBeGreaterThan(10);
    for (const x of right) expect(x).toBeLessThanOrEqual(612 - 56.69 + 0.5);
    await tool('pdftoppm', [
      '-r',
      '50',
      '-f',
      '2',
      '-l',
      '3',
      '-png',
      pdf.file,
      path.join(artifactsDir, 'export-scripts'),
    ]);
  });

  it('DOCX from the workspace: page breaks and size as chosen, covers typed by their bytes', async () => {
    const { page } = browser;
    const png = solidPng(40, 60);
    const covers = {
      path: await writeCover('portada.PNG', png),
      dataUrl: `data:image/png;base64,${png.toString('base64')}`,
      svg: await writeCover('portada.svg', SVG_COVER),
    };
    const chapters = [
      { title: 'Uno', content: '<p>Primero.</p>' },
      { title: 'Dos', content: '<p>Segundo.</p>' },
    ];
    for (const [kind, image] of Object.entries(covers)) {
      const id = await seedNovel(page, `Portada ${kind}`, { image, chapters });
      await page.goto(new URL(`/novelas/editor?id=${id}`, host.url).href);
      await page.getByRole('heading', { level: 1 }).waitFor();
      await page.getByRole('button', { name: 'Menú de la novela' }).click();
      await page.getByRole('menuitem', { name: 'Exportar Obra' }).click();
      const dialog = page.getByRole('dialog', { name: 'Exportar Obra' });
      const docx = await exportAs(page, dialog, /^Word/, { size: /Formato Novela/ });
      await toast(page, '¡Documento Word listo y descargado!');
      expect(docx.name).toBe(`Portada_${kind}_NOVEL.docx`);
      const summary = await docxSummary(docx.file);
      expect(summary.imageParts).toEqual(['image/png']);
      expect(summary.page).toMatchObject({ widthCm: 15.24, heightCm: 22.86 });
      expect(summary.paragraphs.map((p) => [p.style, p.text, p.pageBreakBefore])).toEqual([
        ['Normal', '', false],
        ['Heading1', `Portada ${kind}`, false],
        ['Heading2', 'Uno', true],
        ['Normal', 'Primero.', false],
        ['Heading2', 'Dos', true],
        ['Normal', 'Segundo.', false],
      ]);
      expect(summary.paragraphs[0]!.images).toEqual(['image/png']);
    }
  });

  it(
    'EPUB: epubcheck finds nothing for every kind of cover, and one novel keeps one identifier',
    { timeout: 300_000 },
    async () => {
      const { page } = browser;
      const webp = await page.evaluate(() => {
        const canvas = document.createElement('canvas');
        canvas.width = 30;
        canvas.height = 45;
        canvas.getContext('2d')!.fillRect(0, 0, 30, 30);
        return canvas.toDataURL('image/webp');
      });
      expect(webp).toMatch(/^data:image\/webp;base64,/);
      const png = solidPng(30, 45);
      const covers: Record<string, string> = {
        PNG: await writeCover('libro.PNG', png),
        webp: await writeCover('libro.webp', Buffer.from(webp.split(',')[1]!, 'base64')),
        svg: await writeCover('libro.svg', SVG_COVER),
        data: `data:image/png;base64,${png.toString('base64')}`,
      };
      const rich = [
        '<p style="text-align: center">Centro <u>sub</u> <s>tachado</s> \u0001</p><h4>H4</h4>',
        '<pre><code>a &lt; b</code></pre><ul><li><p>uno</p></li></ul><blockquote><p>cita</p></blockquote>',
        '<p><a href="https://ejemplo.org" target="_blank" rel="noopener noreferrer nofollow">enlace</a> uno<br>dos</p>',
      ].join('');
      const identifiers: string[] = [];
      const checks: Promise<void>[] = [];
      for (const [kind, image] of Object.entries(covers)) {
        await seedNovel(page, `Libro ${kind} & <otro>`, {
          image,
          description: 'Reseña & más',
          chapters: [{ title: 'Uno & <dos>', content: rich }],
        });
        const dialog = await exportDialogFromLibrary(page, `Libro ${kind} & <otro>`);
        const epub = await exportAs(page, dialog, /E-Book/);
        await toast(page, '¡EPUB creado con éxito!');
        checks.push(epubcheck(epub.file).then((verdict) => expect(verdict, kind).toBe('0')));
        const entries = await zipEntries(epub.file);
        expect(entries).toContain('OEBPS/Images/cover.png');
        expect(await unzip(epub.file, 'OEBPS/content.opf')).toContain('href="Images/cover.png" media-type="image/png"');
        identifiers.push(/<dc:identifier id="BookId">([^<]+)</.exec(await unzip(epub.file, 'OEBPS/content.opf'))![1]!);
      }
      await Promise.all(checks);
      const dialog = await exportDialogFromLibrary(page, 'Libro PNG & <otro>');
      const again = await exportAs(page, dialog, /E-Book/);
      const opf = await unzip(again.file, 'OEBPS/content.opf');
      expect(opf).toContain(identifiers[0]);
      expect(new Set(identifiers).size).toBe(4);
      for (const id of identifiers)
        expect(id).toMatch(/^urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
      expect(await unzip(again.file, 'OEBPS/toc.ncx')).toContain(`<meta name="dtb:uid" content="${identifiers[0]}"/>`);
    },
  );

  it('plain text and Markdown from the chapters tab, named after the title', async () => {
    const { page } = browser;
    const id = await seedNovel(page, 'El  último   viaje', {
      chapters: [{ title: 'Uno', content: 'una<br>dos<br>tres' }],
    });
    await page.goto(new URL(`/novelas/editor?id=${id}`, host.url).href);
    await page.getByRole('heading', { level: 1 }).waitFor();
    for (const [format, name, text, message] of [
      [
        /^Texto/,
        'El_último_viaje.txt',
        'EL  ÚLTIMO   VIAJE\n\n\n\n--- UNO ---\n\nuna\n\ndos\n\ntres',
        '¡Archivo de texto plano descargado!',
      ],
      [
        /^Markdown/,
        'El_último_viaje.md',
        '# El  último   viaje\n\n\n\n## Uno\n\nuna\n\ndos\n\ntres',
        '¡Documento Markdown creado!',
      ],
    ] as const) {
      await page.getByRole('button', { name: 'Exportar', exact: true }).click();
      const dialog = page.getByRole('dialog', { name: 'Exportar Obra' });
      const file = await exportAs(page, dialog, format);
      await toast(page, message);
      expect(file.name).toBe(name);
      expect(await readFile(file.file, 'utf8')).toBe(text);
    }
  });

  it('runs nothing written in a chapter while exporting it in every format', async () => {
    const { page } = browser;
    await seedNovel(page, 'Trampa', { chapters: [{ title: 'Uno', content: FLAG_HTML }] });
    const files: Downloaded[] = [];
    for (const format of [/^PDF/, /^Word/, /E-Book/, /^Texto/, /^Markdown/]) {
      const dialog = await exportDialogFromLibrary(page, 'Trampa');
      files.push(await exportAs(page, dialog, format));
      await page.waitForTimeout(300);
      expect(await page.evaluate(() => (window as unknown as { __exportFlag?: boolean }).__exportFlag)).toBeUndefined();
    }
    expect(await readFile(files[3]!.file, 'utf8')).toContain('Antesdespués');
  });

  it('shows an error and keeps the dialog open when the file cannot be made', async () => {
    const { page, context } = browser;
    await seedNovel(page, 'Fallida', { chapters: [{ title: 'Uno', content: '<p>a</p>' }] });
    const dialog = await exportDialogFromLibrary(page, 'Fallida');
    await context.route('**/*.ttf', (route) => route.abort());
    try {
      await dialog.getByRole('radio', { name: /^PDF/ }).click();
      await dialog.getByRole('button', { name: 'Comenzar Exportación' }).click();
      await toast(page, 'No se pudo exportar la obra. Inténtalo de nuevo.');
      await dialog.getByRole('button', { name: 'Comenzar Exportación' }).waitFor();
      expect(browser.errors.some((text) => text.startsWith('Export failed'))).toBe(true);
    } finally {
      await context.unroute('**/*.ttf');
    }
    browser.errors.length = 0;
    await dialog.getByRole('button', { name: 'Cerrar' }).click();
  });
});

describe('chapter exports from the workspace', () => {
  it('writes the chapter as PDF and Word from its stored text', async () => {
    const { page } = browser;
    const id = await seedNovel(page, 'Ecos', {
      chapters: [{ title: 'Capítulo  final', content: `<p>${UNICODE}</p>${FLAG_HTML}`, order: 4, words: 12 }],
    });
    await page.goto(new URL(`/novelas/editor?id=${id}`, host.url).href);
    const card = page.getByTestId('chapter-card').filter({ hasText: 'Capítulo  final' });
    await card.waitFor();

    await card.getByRole('button', { name: 'Opciones del capítulo' }).click();
    const pdf = await downloadOf(page, () => page.getByRole('menuitem', { name: 'Exportar PDF' }).click());
    await toast(page, 'Capítulo exportado a PDF');
    expect(pdf.name).toBe('Capítulo_final.pdf');
    expect((await tool('pdfinfo', [pdf.file])).stdout).toMatch(/Page size:\s+595\.2\d x 841\.8\d pts/);
    const lines = (await pdfText(pdf.file))
      .split('\n')
      .map((l) => l.trim())
      .filter((l) => l && l !== '\f');
    expect(lines).toEqual(['Capítulo final', 'Ecos - Capítulo 4', 'Palabras: 12', UNICODE, 'Antesdespués']);

    await card.getByRole('button', { name: 'Opciones del capítulo' }).click();
    const word = await downloadOf(page, () => page.getByRole('menuitem', { name: 'Exportar Word' }).click());
    await toast(page, 'Capítulo exportado a Word');
    expect(word.name).toBe('Capítulo_final.docx');
    const summary = await docxSummary(word.file);
    expect(summary.paragraphs.map((p) => [p.style, p.text])).toEqual([
      ['Heading1', 'Capítulo  final'],
      ['Normal', 'Ecos - Capítulo 4'],
      ['Normal', UNICODE],
      ['Normal', 'Antesdespués'],
    ]);
    expect(await page.evaluate(() => (window as unknown as { __exportFlag?: boolean }).__exportFlag)).toBeUndefined();
  });
});
