// The text of the PDF pages: which font draws each character, what becomes of
// characters no font has, joined Arabic, right-to-left lines and line breaking.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { bookFonts } from '../fonts';
import { MISSING_MARK } from './mark';
import { layoutText, type TextLine } from './textLayout';

const fontsDir = path.resolve(import.meta.dirname, '../../../../node_modules/dejavu-fonts-ttf/ttf');
const read = (name: string) => new Uint8Array(readFileSync(path.join(fontsDir, name))).buffer;
const fonts = bookFonts([read('DejaVuSans.ttf'), read('DejaVuSans-Bold.ttf'), read('DejaVuSerif.ttf')]);
const body = fonts.body(12);
const [serif] = body.fonts;

/** A line as it is seen, left to right, with the font of each run. */
const seen = (line: TextLine) => line.runs.map((r) => `${r.font === serif ? 'serif' : 'sans'}:${r.run.drawn}`);
const text = (line: TextLine) => line.runs.map((r) => r.run.drawn).join('');

describe('the characters of a line', () => {
  it.each([
    [
      'Spanish, Greek and Cyrillic in the serif',
      '¿Qué? ñ — “así” Ωμέγα Москва',
      ['serif:¿Qué? ñ — “así” Ωμέγα Москва'],
      0,
    ],
    [
      'a control character is removed and the rest printed',
      'Control\u0007 y compartido\u0001',
      ['serif:Control y compartido'],
      0,
    ],
    ['a tab is a space; direction marks and joiners are not drawn', 'a\tb\u200e\u200dc', ['serif:a bc'], 0],
    ['a letter with a combining accent stays whole', 'Cafe\u0301', ['serif:Cafe\u0301'], 0],
    ['an emoji of the sans serif', 'Hola 😀', ['serif:Hola ', 'sans:😀'], 0],
    [
      'characters no font has become one mark each',
      '漢字 🚀 👨‍👩‍👧!',
      [`serif:${MISSING_MARK}${MISSING_MARK} ${MISSING_MARK} ${MISSING_MARK}!`],
      4,
    ],
    // Right to left, the points of a letter come before it.
    ['Hebrew in the sans serif, right to left', 'שָׁלוֹם עולם', [`sans:${[...'שָׁלוֹם עולם'].reverse().join('')}`], 0],
    [
      'Arabic joined, lam and alef as one, right to left',
      'سلام عليكم',
      ['sans:\ufee2\ufedc\ufef4\ufee0\ufecb \ufee1\ufefc\ufeb3'],
      0,
    ],
    ['Hebrew inside a Spanish sentence', 'dijo אבג y se fue', ['serif:dijo ', 'sans:גבא ', 'serif:y se fue'], 0],
  ])('%s', (_, source, expected, replaced) => {
    const laidOut = layoutText(source, body, 500);
    expect(laidOut.lines).toHaveLength(1);
    expect(seen(laidOut.lines[0]!)).toEqual(expected);
    expect(laidOut.replaced).toBe(replaced);
  });

  it('sets right-to-left lines against the right edge, and the text map keeps the letters of a ligature', () => {
    const [line] = layoutText('لا (نعم)', body, 500).lines;
    expect(line!.rightToLeft).toBe(true);
    // The brackets are mirrored in a right-to-left run.
    expect(text(line!)).toBe('(\ufee2\ufecc\ufee7) \ufefb');
    const ligature = line!.runs[0]!.run;
    expect(ligature.meaning?.at(-1)).toBe('لا');
    expect(layoutText('Hola', body, 500).lines[0]!.rightToLeft).toBe(false);
  });
});

describe('line breaking', () => {
  it('breaks between words, never past the width, and keeps every word', () => {
    const words = 'La lluvia golpeaba los cristales de la torre mientras Ilvana repasaba el mapa. '.repeat(6).trim();
    const { lines } = layoutText(words, body, 80);
    expect(lines.length).toBeGreaterThan(5);
    for (const line of lines) expect(line.width).toBeLessThanOrEqual(80);
    expect(lines.map(text).join(' ')).toBe(words);
  });

  it('breaks a word wider than the line between its characters, and a title the same way', () => {
    const word = 'Supercalifragilisticoespialidoso'.repeat(4);
    const { lines } = layoutText(`Uno ${word} dos`, fonts.heading(24), 100);
    for (const line of lines) expect(line.width).toBeLessThanOrEqual(100);
    expect(lines.map(text).join('').replace(/ /g, '')).toBe(`Uno${word}dos`);
    expect(lines.length).toBeGreaterThan(3);
  });

  it('starts a new line at each line break and keeps blank ones', () => {
    const { lines } = layoutText('uno\n\ndos', body, 100);
    expect(lines.map(text)).toEqual(['uno', '', 'dos']);
  });

  it('breaks Hebrew lines between words and lays each out right to left', () => {
    const hebrew = 'שלום עולם ומלואו '.repeat(10).trim();
    const { lines } = layoutText(hebrew, body, 60);
    expect(lines.length).toBeGreaterThan(2);
    for (const line of lines) expect(line.width).toBeLessThanOrEqual(60);
    const logical = lines.map((line) => Array.from(text(line)).reverse().join(''));
    expect(logical.join(' ')).toBe(hebrew);
  });
});

describe('lines cut the quick way', () => {
  const sentence = 'La lluvia golpeaba los cristales de la torre mientras Ilvana repasaba el mapa en silencio.';
  // Widths of a few words, and the width of the line up to the fifth space, to cut exactly there.
  const exact = layoutText('La lluvia golpeaba los cristales', body, 1000).lines[0]!.width;
  it.each([
    ['a long paragraph', sentence.repeat(6)],
    ['runs of spaces, leading and trailing', '   Tres  espacios   delante y   detrás   '],
    ['spaces only', '      '],
    ['nothing', ''],
    ['line breaks inside', `${sentence}\n\n  ${sentence}\n`],
    ['a word wider than the line', `Corto ${'Supercalifragilístico'.repeat(8)} fin ${sentence}`],
    ['accents, quotes and symbols', '¿Qué? «así» —dijo— “sí” 1.º ½ € ‰ ‘Ñandú’ <>&"\''],
    ['letters from beyond the first plane the serif draws', '𝐀𝐁𝐂 𝐃𝐄 '.repeat(20)],
    ['a line the first font cannot draw alone', `${sentence} 漢字 😀 ${sentence}`],
    ['right to left inside', `${sentence} שלום עולם ${sentence}`],
  ])('%s: the same lines as the general way', (_, text) => {
    for (const width of [5, 30, 102.4, 175.9, exact, exact - 1e-9, exact + 1e-9]) {
      expect(layoutText(text, body, width)).toEqual(layoutText(text, body, width, false));
    }
  });
});
