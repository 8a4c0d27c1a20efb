// The DOCX files read back with python-docx and converted by LibreOffice.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { Packer } from 'docx';
import { strFromU8, unzipSync } from 'fflate';
import { describe, expect, it, vi } from 'vitest';
import { downloadMock, takeFiles } from '../testing/downloads';
import { docxSummary, pdfInfo, pdfPageLines, scratchDir, tool, writeTemp } from '../testing/tools';
import { exportChapterAsWord } from './chapterDocx';
import { htmlToParagraphs } from '../common/htmlToParagraphs';
import { documentTemplate } from './documentTemplate';
import { exportNovelAsWord, novelDocument, openingParagraphs, type NovelLayout } from './novelDocx';

vi.mock('../common/download', () => downloadMock());

async function exported(run: () => Promise<unknown>) {
  const result = await run();
  const [file] = await takeFiles();
  return { result, name: file!.name, type: file!.type, file: writeTemp(file!.name, file!.bytes) };
}

const chapters = [
  { title: 'Dos', content: '<p>Tercero.</p>', order_index: 2 },
  { title: 'Uno', content: '<p>Primero.</p><p>Segundo<br>con salto.\u0007</p>', order_index: 1 },
];

// LibreOffice lays out its profile on its first start, which is most of that start's time: the
// conversions of this file share one.
let profile: string | undefined;
/**
 * A test that starts LibreOffice: a few seconds on a quiet machine, a minute and more on a busy
 * one. The run itself is bounded by the tool's own limit.
 */
const OFFICE = { timeout: 300_000 };

/** The file converted by LibreOffice; gives the new file's path. */
async function convert(file: string, filter: string): Promise<string> {
  const out = scratchDir();
  profile ??= `file://${scratchDir()}`;
  const converted = await tool('soffice', [
    `-env:UserInstallation=${profile}`,
    '--headless',
    '--convert-to',
    filter,
    '--outdir',
    out,
    file,
  ]);
  expect(converted.code, converted.stderr).toBe(0);
  return path.join(out, path.basename(file).replace(/\.docx$/, `.${filter.split(':')[0]}`));
}

const outline = (summary: Awaited<ReturnType<typeof docxSummary>>) =>
  summary.paragraphs.map((p) => [p.style, p.text, p.alignment, p.pageBreakBefore]);

describe('the novel DOCX', () => {
  it('writes the title, then an empty line, heading and paragraphs per chapter, with no page break', async () => {
    const { result, name, type, file } = await exported(() => exportNovelAsWord({ title: 'El  viaje' }, chapters));
    expect(result).toBe(true);
    expect(name).toBe('El_viaje_LETTER.docx');
    expect(type).toBe('application/vnd.openxmlformats-officedocument.wordprocessingml.document');
    const summary = await docxSummary(file);
    expect(outline(summary)).toEqual([
      ['Heading1', 'El  viaje', 'CENTER', false],
      ['Normal', '\n', null, false],
      ['Heading2', 'Uno', 'LEFT', false],
      ['Normal', 'Primero.', null, false],
      ['Normal', 'Segundo\ncon salto.', null, false],
      ['Normal', '\n', null, false],
      ['Heading2', 'Dos', 'LEFT', false],
      ['Normal', 'Tercero.', null, false],
    ]);
    const [title, empty, heading, body] = summary.paragraphs;
    expect([title!.spaceBefore, title!.spaceAfter]).toEqual([2400, 1200]);
    expect(empty!.breaks).toBe(1);
    expect([heading!.spaceBefore, heading!.spaceAfter]).toEqual([400, 400]);
    expect([body!.spaceAfter, body!.line]).toEqual([200, 360]);
    expect(summary.pageBreaks).toBe(0);
    expect(summary.page).toEqual({
      widthCm: 21.59,
      heightCm: 27.94,
      margins: [2.54, 2.54, 2.54, 2.54],
      titlePage: false,
    });
    expect(summary.footers.default).toBe('');
  });

  it(
    'starts each chapter on a page and numbers the pages after the title page when asked, on the novel size',
    OFFICE,
    async () => {
      const { name, file } = await exported(() =>
        exportNovelAsWord({ title: 'El viaje' }, chapters, 'novel', { layout: { pageBreak: true, pageNumbers: true } }),
      );
      expect(name).toBe('El_viaje_NOVEL.docx');
      const summary = await docxSummary(file);
      expect(outline(summary)).toEqual([
        ['Heading1', 'El viaje', 'CENTER', false],
        ['Heading2', 'Uno', 'LEFT', true],
        ['Normal', 'Primero.', null, false],
        ['Normal', 'Segundo\ncon salto.', null, false],
        ['Heading2', 'Dos', 'LEFT', true],
        ['Normal', 'Tercero.', null, false],
      ]);
      expect([summary.paragraphs[2]!.spaceAfter, summary.paragraphs[2]!.line]).toEqual([120, 320]);
      expect(summary.page).toEqual({
        widthCm: 15.24,
        heightCm: 22.86,
        margins: [2.54, 2.54, 2.54, 2.54],
        titlePage: true,
      });
      expect(summary.footers.default).toMatch(/PAGE/);
      expect(summary.footers.default).toMatch(/w:jc w:val="center"/);
      expect(summary.footers.first).not.toMatch(/PAGE/);

      // As LibreOffice lays it out: three pages of 6 × 9 in, numbered but for the title page.
      const pdf = await convert(file, 'pdf');
      expect(await pdfInfo(pdf)).toEqual({ pages: 3, size: '432 x 648' });
      expect(await pdfPageLines(pdf, 1)).toEqual(['El viaje']);
      expect(await pdfPageLines(pdf, 2)).toEqual(['Uno', 'Primero.', 'Segundo', 'con salto.', '2']);
      expect(await pdfPageLines(pdf, 3)).toEqual(['Dos', 'Tercero.', '3']);
    },
  );

  it('holds only the title without chapters, and LibreOffice reads the same text', OFFICE, async () => {
    const { file: empty } = await exported(() => exportNovelAsWord({ title: 'Sin capítulos' }, []));
    expect(outline(await docxSummary(empty))).toEqual([['Heading1', 'Sin capítulos', 'CENTER', false]]);

    const { file } = await exported(() => exportNovelAsWord({ title: 'Ecos ¿Qué? ñ — Ωмега' }, chapters));
    const text = readFileSync(await convert(file, 'txt:Text (encoded):UTF8'), 'utf8').replace(/^\uFEFF/, '');
    expect(text.split(/\r?\n/).filter((line) => line.trim() !== '')).toEqual([
      'Ecos ¿Qué? ñ — Ωмега',
      'Uno',
      'Primero.',
      'Segundo',
      'con salto.',
      'Dos',
      'Tercero.',
    ]);
  });
});

describe('the novel DOCX written from templates', () => {
  const texts = [
    'Comillas "dobles" y \'simples\', <etiquetas> & ampersand',
    'Una línea\ncon salto\n\ny otra vacía',
    'Hebreo שלום, árabe مرحبا, 漢字 y emoji 👩‍👩‍👧 🚀',
    'Control\u0007 y\u0000 compartido\uFFFF',
    ' espacios  al   borde ',
  ];
  const novelChapters = [
    { title: 'Capítulo "uno" & <dos>', content: texts.map((text) => `<p>${text.replace(/\n/g, '<br>')}</p>`).join('') },
    { title: 'Título\ncon salto', content: '' },
    { title: '', content: '<p>Solo texto.</p>' },
  ];
  const layouts: NovelLayout[] = [
    { size: 'letter', options: { pageBreak: false, pageNumbers: false } },
    { size: 'novel', options: { pageBreak: true, pageNumbers: true } },
  ];
  // The package's creation and change times are those of the moment it was made.
  const entries = (bytes: Uint8Array) =>
    Object.entries(unzipSync(bytes)).map(
      ([name, data]) => [name, strFromU8(data).replace(/\d{4}-\d\d-\d\dT[\d:.]+Z/g, 'TIME')] as const,
    );

  it.each(layouts)('is the file the writer itself makes, entry for entry ($size)', async (layout) => {
    const novel = { title: 'Ecos & "voces"' };
    const { file } = await exported(() =>
      exportNovelAsWord(novel, novelChapters, layout.size, { layout: layout.options }),
    );
    const opening = await openingParagraphs(novel);
    const template = await documentTemplate(novelDocument(opening, [], layout), (list) =>
      novelDocument([], list, layout),
    );
    expect(template).not.toBeNull();
    const paragraphs = novelChapters.map(({ title, content }) => ({ title, paragraphs: htmlToParagraphs(content) }));
    const reference = await Packer.toArrayBuffer(novelDocument(opening, paragraphs, layout));
    expect(entries(readFileSync(file))).toEqual(entries(new Uint8Array(reference)));
  });
});

describe('the chapter DOCX', () => {
  it('writes the heading, the novel line in grey bold and the paragraphs, under the chapter name', async () => {
    const { name, file } = await exported(() =>
      exportChapterAsWord('Ecos', { title: 'Capítulo final', content: '<p>Texto.</p>', order_index: 3 }),
    );
    expect(name).toBe('Capítulo_final.docx');
    const summary = await docxSummary(file);
    expect(outline(summary)).toEqual([
      ['Heading1', 'Capítulo final', 'CENTER', false],
      ['Normal', 'Ecos - Capítulo 3', 'CENTER', false],
      ['Normal', 'Texto.', null, false],
    ]);
    expect(summary.page.widthCm).toBeCloseTo(21.0, 1);
  });
});
