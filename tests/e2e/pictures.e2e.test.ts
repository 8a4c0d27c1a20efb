// Files picked as pictures through the real pickers (gallery, world map, novel cover, a
// location's picture, the avatar) against the loopback test host: files that are not pictures and a
// picture too big to decode are refused with a message, nothing is stored and the previous
// picture stays; real pictures are stored, typed by their bytes, a picture over the size
// budget scaled down once. Rows are read with sqlite3 and jq, stored files with ImageMagick.
import { execFile, execFileSync } from 'node:child_process';
import { mkdir, readdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';
import type { Locator, Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { artifactsDir, type BrowserSession } from './support/browser';
import { executeInPage } from './support/invoke';
import { useHostAndBrowser, WIDE } from './support/session';
import { sqliteCli, type TestHost } from './support/testhost';
import { snapshot } from './support/snapshot';

const run = promisify(execFile);

let host: TestHost;
let browser: BrowserSession;
let novel = 0;

const NOT_A_PICTURE = 'El archivo no es una imagen válida (PNG, JPEG, GIF, WebP, AVIF, BMP o SVG).';
const TOO_LARGE = 'La imagen es demasiado grande (20000 × 20000 px). El máximo es de 100 megapíxeles.';
const SCRIPTED_SVG =
  '<svg xmlns="http://www.w3.org/2000/svg" width="300" height="400" onload="top.svgRan = true">' +
  '<script>top.svgRan = true</script><rect width="300" height="400" fill="teal"/></svg>';

const query = (sql: string) => sqliteCli(host, 'quillmere.db', sql);
const jq = (text: string, filter: string) =>
  execFileSync('jq', ['-r', filter], { input: text, encoding: 'utf8' }).trim();
const identify = (file: string) => execFileSync('identify', ['-format', '%m %w %h', file], { encoding: 'utf8' });
const fixture = (name: string) => path.join(artifactsDir, 'pictures', name);

interface PickedFile {
  name: string;
  /** What the stored picture is: ImageMagick's "format width height", or the SVG kept byte for byte. */
  stored?: string;
  refused?: 'notPicture' | 'tooLarge';
}

const FILES: PickedFile[] = [
  { name: 'texto.png', refused: 'notPicture' },
  { name: 'cortada.png', refused: 'notPicture' },
  { name: 'enorme.png', refused: 'tooLarge' },
  { name: 'guion.svg', stored: 'svg' },
  { name: 'foto.jpg', stored: 'JPEG 6000 4000' },
  { name: 'panorama.png', stored: 'PNG 8192 2457' },
];

async function makeFixtures() {
  await mkdir(fixture(''), { recursive: true });
  const convert = (...args: string[]) => run('convert', args);
  await Promise.all([
    writeFile(fixture('texto.png'), 'Capítulo 1. No soy una imagen, solo texto con nombre de imagen.\n'),
    writeFile(fixture('guion.svg'), SCRIPTED_SVG),
    convert('-size', '600x400', 'gradient:gold-firebrick', fixture('entera.png')),
    convert('-size', '6000x4000', 'gradient:steelblue-darkgreen', fixture('foto.jpg')),
    convert('-size', '10000x3000', 'gradient:navy-orchid', fixture('panorama.png')),
    convert('-size', '300x200', 'xc:slategray', fixture('anterior.png')),
    run('node', [path.resolve('tests/e2e/support/bigPng.mjs'), '20000', '20000'], {
      encoding: 'buffer',
      maxBuffer: 8 << 20,
    }).then(({ stdout }) => writeFile(fixture('enorme.png'), stdout)),
  ]);
  const whole = await readFile(fixture('entera.png'));
  await writeFile(fixture('cortada.png'), whole.subarray(0, whole.length >> 1));
}

/** A folder of the novel's pictures under Documents. */
const novelFolder = (...folder: string[]) =>
  path.join(host.documentsDir, 'Quillmere', 'novels', String(novel), ...folder);

/** Names of the files in a folder of the novel's pictures (none when it does not exist). */
async function filesIn(...folder: string[]): Promise<string[]> {
  return readdir(novelFolder(...folder)).catch(() => []);
}

/** The picker's message for a refused file is on screen (kept as a screenshot). */
async function expectRefused(page: Page, file: PickedFile, ownText: string, picker: string) {
  const text = file.refused === 'tooLarge' ? TOO_LARGE : ownText;
  await page.getByText(text, { exact: true }).last().waitFor();
  await snapshot(page, `pictures-refused-${picker}-${file.name}`);
}

/** The stored picture at a path is what the picked file should have become. */
async function expectStoredFile(file: PickedFile, stored: string) {
  if (file.stored === 'svg') {
    expect(stored.endsWith('.svg+xml')).toBe(true);
    expect(await readFile(stored, 'utf8')).toBe(SCRIPTED_SVG);
  } else {
    expect(identify(stored)).toBe(file.stored);
  }
}

async function expectNoScriptRan(page: Page) {
  expect(await page.evaluate(() => (window as { svgRan?: boolean }).svgRan ?? false)).toBe(false);
}

/** The sheet of the world's one location, opened from the worldbuilding page. */
async function openLocationSheet(page: Page) {
  await page.goto(new URL('/worldbuilding', host.url).href);
  await page.getByTestId('world-card').filter({ hasText: 'Ceniza' }).click();
  await page.getByTestId('world-module').filter({ hasText: 'Geografía y Ubicaciones' }).click();
  await page.getByRole('article', { name: 'Puerto Viejo' }).click();
  await page.getByRole('dialog', { name: 'Ficha de ubicación' }).waitFor();
}

useHostAndBrowser('pictures', (started) => ({ host, browser } = started), { viewport: WIDE });

beforeAll(async () => {
  await makeFixtures();
  const { page } = browser;
  await page.goto(host.url);
  await page.getByTestId('author-card').getByText('Escritor Anónimo').waitFor();
  // The novel's previous cover and world map are real files under Documents.
  const previous = await readFile(fixture('anterior.png'));
  const store = async (folder: string, name: string) => {
    const dir = path.join(host.documentsDir, 'Quillmere', 'novels', folder);
    await mkdir(dir, { recursive: true });
    await writeFile(path.join(dir, name), previous);
    return path.join(dir, name);
  };
  [, novel] = await executeInPage(page, "INSERT INTO novels (title, saga) VALUES ('Atlas de ceniza', 'Ceniza')");
  const cover = await store(String(novel), 'cover_1.png');
  const map = await store(`${novel}/locations`, 'world_map_1_1.png');
  await executeInPage(page, 'UPDATE novels SET image = $1, metadata = $2 WHERE id = $3', [
    cover,
    JSON.stringify({ world_map: map, keep: 'intacto' }),
    novel,
  ]);
  await executeInPage(page, "INSERT INTO characters (novel_id, name) VALUES ($1, 'Lia')", [novel]);
  await executeInPage(page, "INSERT INTO locations (novel_id, name, image) VALUES ($1, 'Puerto Viejo', $2)", [
    novel,
    `data:image/png;base64,${previous.toString('base64')}`,
  ]);
}, 180_000);

describe('the gallery', () => {
  const sheet = (page: Page) => page.getByRole('dialog', { name: 'Ficha de personaje' });
  beforeAll(async () => {
    const { page } = browser;
    await page.goto(new URL('/personajes', host.url).href);
    await page.getByTestId('character-card').filter({ hasText: 'Lia' }).click();
    await sheet(page).getByRole('button', { name: 'Galería Visual' }).click();
  });

  it.each(FILES)('$name', async (file) => {
    const { page } = browser;
    const cards = sheet(page).getByTestId('gallery-card');
    const before = { cards: await cards.count(), files: await filesIn('characters') };
    await sheet(page).getByTestId('gallery-file').setInputFiles(fixture(file.name));
    if (file.refused) {
      await expectRefused(page, file, 'Error al subir imagen.', 'gallery');
      expect(await cards.count()).toBe(before.cards);
      expect(await filesIn('characters')).toEqual(before.files);
      return;
    }
    // A picture over the budget is scaled down first, which takes a while on a busy machine.
    await expect.poll(() => cards.count(), { timeout: 30_000 }).toBe(before.cards + 1);
    await page.getByText('Imagen añadida a la galería.').last().waitFor();
    const added = (await filesIn('characters')).filter((name) => !before.files.includes(name));
    expect(added).toHaveLength(1);
    await expectStoredFile(file, novelFolder('characters', added[0]!));
    // The tile shows the picture rather than pulsing.
    await cards.last().locator('img').waitFor();
    await expectNoScriptRan(page);
  });

  it('stores exactly the accepted pictures with the save', async () => {
    const { page } = browser;
    await sheet(page).getByRole('button', { name: 'Guardar' }).click();
    await page.getByText('Personaje guardado con éxito').last().waitFor();
    const metadata = await query("SELECT metadata FROM characters WHERE name = 'Lia'");
    const urls = jq(metadata, '.gallery[].url').split('\n');
    expect(urls).toHaveLength(FILES.filter((file) => file.stored).length);
    for (const url of urls) expect(path.dirname(url)).toBe(novelFolder('characters'));
  });
});

describe('the world map', () => {
  const sheet = (page: Page) => page.getByRole('dialog', { name: 'Ficha de ubicación' });
  const storedMap = async () => jq(await query(`SELECT metadata FROM novels WHERE id = ${novel}`), '.world_map');

  beforeAll(async () => {
    const { page } = browser;
    await openLocationSheet(page);
    await sheet(page).getByRole('button', { name: 'Geografía', exact: true }).click();
    await sheet(page).getByRole('img', { name: 'World Map' }).waitFor();
  });

  it.each(FILES)('$name', async (file) => {
    const { page } = browser;
    const before = { map: await storedMap(), files: await filesIn('locations') };
    await sheet(page).getByTestId('world-map-file').setInputFiles(fixture(file.name));
    if (file.refused) {
      await expectRefused(page, file, NOT_A_PICTURE, 'map');
      expect(await storedMap()).toBe(before.map);
      expect(await filesIn('locations')).toEqual(before.files);
      // The stored map is still the one shown (a chosen picture would show as a data URL).
      const shown = await sheet(page).getByRole('img', { name: 'World Map' }).getAttribute('src');
      expect(shown?.startsWith('blob:')).toBe(true);
      return;
    }
    await expect.poll(storedMap, { timeout: 30_000 }).not.toBe(before.map);
    await page.getByText('Mapa del mundo actualizado.').last().waitFor();
    const map = await storedMap();
    expect(path.dirname(map)).toBe(novelFolder('locations'));
    await expectStoredFile(file, map);
    expect(jq(await query(`SELECT metadata FROM novels WHERE id = ${novel}`), '.keep')).toBe('intacto');
    await expectNoScriptRan(page);
  });
});

describe('the novel cover', () => {
  const dialog = (page: Page) => page.getByRole('dialog', { name: 'Editar Novela' });
  const storedCover = () => query(`SELECT image FROM novels WHERE id = ${novel}`);

  it.each(FILES)('$name', async (file) => {
    const { page } = browser;
    await page.goto(new URL(`/novelas/editor?id=${novel}`, host.url).href);
    await page.getByRole('button', { name: 'Editar detalles' }).click();
    const before = { cover: await storedCover(), files: await filesIn() };
    await dialog(page).getByTestId('cover-file').setInputFiles(fixture(file.name));
    if (file.refused) await expectRefused(page, file, NOT_A_PICTURE, 'cover');
    else
      await expect
        // A picture over the budget is scaled down first, which takes a while on a busy machine.
        .poll(() => dialog(page).getByPlaceholder('https://ejemplo.com/portada.jpg').inputValue(), { timeout: 30_000 })
        .toMatch(/^data:image\//);
    await dialog(page).getByRole('button', { name: 'Guardar Cambios' }).click();
    await dialog(page).waitFor({ state: 'detached' });
    if (file.refused) {
      await expect.poll(storedCover).toBe(before.cover);
      expect(await filesIn()).toEqual(before.files);
      return;
    }
    await expect.poll(storedCover).not.toBe(before.cover);
    const cover = await storedCover();
    expect(path.basename(cover)).toMatch(/^cover_\d+\./);
    await expectStoredFile(file, cover);
    await expectNoScriptRan(page);
  });
});

describe("a location's picture, kept in its row", () => {
  const sheet = (page: Page) => page.getByRole('dialog', { name: 'Ficha de ubicación' });
  const storedImage = () => query("SELECT image FROM locations WHERE name = 'Puerto Viejo'");

  async function choose(page: Page, scope: Locator, file: string) {
    const chooser = page.waitForEvent('filechooser');
    await scope.getByRole('button', { name: 'Cambiar imagen' }).click();
    await (await chooser).setFiles(fixture(file));
  }

  beforeAll(async () => {
    await openLocationSheet(browser.page);
  });

  it.each(FILES)('$name', async (file) => {
    const { page } = browser;
    const before = await storedImage();
    await choose(page, sheet(page), file.name);
    const crop = page.getByRole('dialog', { name: 'Mapeo Visual' });
    if (file.refused) {
      await expectRefused(page, file, NOT_A_PICTURE, 'location');
      expect(await crop.count()).toBe(0);
    } else {
      await crop.locator('img').waitFor();
      await page.waitForTimeout(300);
      await crop.getByRole('button', { name: 'Confirmar' }).click();
      await crop.waitFor({ state: 'detached' });
    }
    await sheet(page)
      .getByRole('button', { name: /Sincronizar Atlas/ })
      .click();
    await page.getByText('Ubicación guardada correctamente').last().waitFor();
    await sheet(page).waitFor({ state: 'detached' });
    const image = await storedImage();
    if (file.refused) expect(image).toBe(before);
    else {
      expect(image).not.toBe(before);
      expect(image.startsWith('data:image/jpeg;base64,')).toBe(true);
      await expectNoScriptRan(page);
    }
    await page.getByRole('article', { name: 'Puerto Viejo' }).click();
    await sheet(page).waitFor();
  });
});

describe("the author's avatar", () => {
  const userFiles = () => readdir(path.join(host.documentsDir, 'Quillmere', 'user')).catch(() => [] as string[]);

  it.each(FILES)('$name', async (file) => {
    const { page } = browser;
    await page.goto(new URL('/settings', host.url).href);
    await page.getByTestId('avatar-file').waitFor({ state: 'attached' });
    const before = await userFiles();
    await page.getByTestId('avatar-file').setInputFiles(fixture(file.name));
    if (file.refused) {
      await expectRefused(page, file, 'Error al procesar imagen', 'avatar');
      expect(await userFiles()).toEqual(before);
      return;
    }
    await page.getByText('Miniatura de avatar actualizada (Pulsa guardar para confirmar)').waitFor({ timeout: 30_000 });
    const added = (await userFiles()).filter((name) => !before.includes(name));
    expect(added).toHaveLength(1);
    await expectStoredFile(file, path.join(host.documentsDir, 'Quillmere', 'user', added[0]!));
    await expectNoScriptRan(page);
  });
});
