// The PDF files checked with poppler's tools and qpdf.
import { readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import { downloadMock, takeFiles } from '../testing/downloads';
import { serveFontsFromDisk } from '../testing/fonts';
import { pdfInfo, pdfPageLines, tool, writeTemp } from '../testing/tools';
import { exportChapterAsPDF } from './chapterPdf';
import { exportNovelAsPDF } from './novelPdf';
import { TrueTypeFont } from './writer/trueType';

vi.mock('../common/download', () => downloadMock());

const short = (title: string, text: string) => ({ title, content: `<p>${text}</p>` });
/** A chapter of about three letter pages. */
const long = (title: string) => ({
  title,
  content: Array.from({ length: 13 }, (_, i) => `<p>Párrafo ${i + 1}. ${'palabra '.repeat(60)}</p>`).join(''),
});

async function exported(run: () => Promise<unknown>): Promise<{ name: string; file: string }> {
  await run();
  const [file] = await takeFiles();
  return { name: file!.name, file: writeTemp(file!.name, file!.bytes) };
}

const lastLine = async (file: string, page: number) => (await pdfPageLines(file, page)).at(-1);

beforeAll(() => serveFontsFromDisk());

describe('the novel PDF', () => {
  it('has a title page and numbers the last page of each chapter, on letter paper', async () => {
    const { name, file } = await exported(() =>
      exportNovelAsPDF({ title: 'El viaje' }, [short('Uno', 'Primero.'), long('Dos'), short('Tres', 'Último.')]),
    );
    expect(name).toBe('El_viaje_LETTER.pdf');
    const info = await pdfInfo(file);
    expect(info.size).toBe('612 x 792');
    expect(info.pages).toBe(6);
    expect(await pdfPageLines(file, 1)).toEqual(['El viaje']);
    expect(await pdfPageLines(file, 2)).toEqual(['Uno', 'Primero.', '2']);
    expect((await pdfPageLines(file, 3))[0]).toBe('Dos');
    for (const page of [3, 4]) expect(await lastLine(file, page)).toMatch(/palabra$/);
    expect(await lastLine(file, 5)).toBe('5');
    expect(await pdfPageLines(file, 6)).toEqual(['Tres', 'Último.', '6']);
    const check = await tool('qpdf', ['--check', file]);
    expect(check.code, check.stdout + check.stderr).toBe(0);
    expect(check.stderr).toBe('');
  });

  it('uses the novel size and leaves numbers out when asked', async () => {
    const { name, file } = await exported(() =>
      exportNovelAsPDF({ title: 'El viaje' }, [short('Uno', 'a'), short('Dos', 'b')], 'novel', {
        layout: { pageBreak: true, pageNumbers: false },
      }),
    );
    expect(name).toBe('El_viaje_NOVEL.pdf');
    const info = await pdfInfo(file);
    expect(info).toEqual({ pages: 3, size: '432 x 648' });
    expect(await pdfPageLines(file, 2)).toEqual(['Uno', 'a']);
    expect(await pdfPageLines(file, 3)).toEqual(['Dos', 'b']);
  });

  it('lets a chapter follow on the same page without page breaks, numbering each page once', async () => {
    const { file } = await exported(() =>
      exportNovelAsPDF({ title: 'El viaje' }, [short('Uno', 'a'), short('Dos', 'b'), long('Tres')], 'letter', {
        layout: { pageBreak: false, pageNumbers: true },
      }),
    );
    const first = await pdfPageLines(file, 2);
    expect(first.slice(0, 4)).toEqual(['Uno', 'a', 'Dos', 'b']);
    expect(first.filter((line) => line === '2')).toHaveLength(1);
    expect((await pdfInfo(file)).pages).toBe(5);
    for (const page of [3, 4]) expect(await lastLine(file, page)).toMatch(/palabra$/);
    expect(await lastLine(file, 5)).toBe('5');
  });

  it('keeps every character of the text, with the fonts embedded', async () => {
    const text = '¿Qué? ñ — “así” … Ωмега ā ł − →';
    const { file } = await exported(() => exportNovelAsPDF({ title: `Título ${text}` }, [short(text, text)]));
    expect((await pdfPageLines(file, 1)).join(' ')).toBe(`Título ${text}`);
    expect(await pdfPageLines(file, 2)).toEqual([text, text, '2']);
    const fonts = await tool('pdffonts', [file]);
    const rows = fonts.stdout.split('\n').slice(2).filter(Boolean);
    expect(rows.length).toBeGreaterThanOrEqual(2);
    // Subsets, named as such, with a map back to the text.
    for (const row of rows) expect(row).toMatch(/^[A-Z]{6}\+DejaVu\S+\s+CID TrueType\s+Identity-H\s+yes\s+yes\s+yes\s/);
    // The whole three files would weigh 1.8 MB.
    expect(statSync(file).size).toBeLessThan(100_000);
  });

  it('keeps the characters whose glyph numbers hold a string delimiter, a backslash or a line end', async () => {
    // The page's text strings hold two bytes per glyph; these bytes must be escaped there.
    const fontFile = path.resolve(import.meta.dirname, '../../../node_modules/dejavu-fonts-ttf/ttf/DejaVuSerif.ttf');
    const serif = new TrueTypeFont(new Uint8Array(readFileSync(fontFile)));
    const escaped = [0x0a, 0x0d, 0x28, 0x29, 0x5c];
    const characters = escaped.map((byte) => {
      for (let code = 0x21; code < 0x3000; code++) {
        const glyph = serif.glyphOf(code);
        if (glyph && ((glyph & 0xff) === byte || glyph >> 8 === byte)) return String.fromCodePoint(code);
      }
      throw new Error(`no character of the body font has a glyph with the byte ${byte}`);
    });
    const text = `${characters.join('')} (entre) \\ ${characters.join(' ')}`;
    const { file } = await exported(() => exportNovelAsPDF({ title: 'Bytes' }, [short('Uno', text)]));
    expect(await pdfPageLines(file, 2)).toEqual(['Uno', text, '2']);
  });

  it('tells how many characters no font could draw, each printed as a mark', async () => {
    const replaced = vi.fn();
    const { file } = await exported(() =>
      exportNovelAsPDF({ title: 'Viaje 東京' }, [short('Uno 🚀', 'Hola 漢字\u0007 y adiós')], 'letter', {
        onCharactersReplaced: replaced,
      }),
    );
    expect(replaced).toHaveBeenCalledWith(5);
    expect(await pdfPageLines(file, 1)).toEqual(['Viaje □□']);
    expect(await pdfPageLines(file, 2)).toEqual(['Uno □', 'Hola □□ y adiós', '2']);
  });
});

describe('the chapter PDF', () => {
  it('prints the novel, the chapter number and a word count of 0 when missing, on A4', async () => {
    let replaced = -1;
    const { name, file } = await exported(async () => {
      replaced = await exportChapterAsPDF('Ecos', {
        title: 'Capítulo  final',
        content: '<p>Texto.</p>',
        order_index: 4,
      });
    });
    expect(replaced).toBe(0);
    expect(name).toBe('Capítulo_final.pdf');
    expect((await pdfInfo(file)).size).toBe('595.28 x 841.89');
    expect(await pdfPageLines(file, 1)).toEqual(['Capítulo final', 'Ecos - Capítulo 4', 'Palabras: 0', 'Texto.']);
  });
});
