// Lines of text for the PDF pages: every character gets the first font of the
// style that can draw it (a character none can draw prints as a visible mark
// and is counted), Arabic letters are joined, lines are broken between words
// (inside a word only when it is wider than the line) and laid out in the order
// they are read, right to left where the text says so.

import bidiFactory from 'bidi-js';
import type { GlyphRun } from '../writer/pdfFile';
import type { TrueTypeFont } from '../writer/trueType';
import { ARABIC, shapeArabic, type Shaped } from './arabicForms';
import { MISSING_MARK } from './mark';
import { isInvisible, isInvisibleCode, printableText } from './printable';

const MM_PER_POINT = 25.4 / 72;
const RIGHT_TO_LEFT =
  /[\u0590-\u08ff\ufb1d-\ufdff\ufe70-\ufeff\u200f\u202b\u202e\u2067\u{10800}-\u{10fff}\u{1e800}-\u{1efff}]/u;
/** Characters a line may be broken after even without a space (ideographs and kana). */
const BREAKS_ANYWHERE =
  /[\u2e80-\u2fff\u3040-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff00-\uffef\u{20000}-\u{3ffff}]/u;
/** Characters of no script of their own. */
const NEUTRAL = /^[\p{Z}\p{P}\p{S}\p{N}]/u;
/** Code points that belong to the character before them: marks, joiners, variation selectors, skin tones, tags. */
const MARK = /^\p{M}$/u;
function extendsCluster(character: string): boolean {
  const code = character.codePointAt(0)!;
  if (code < 0x300) return false;
  return (
    code === 0x200c ||
    code === 0x200d ||
    (code >= 0xfe00 && code <= 0xfe0f) ||
    (code >= 0x1f3fb && code <= 0x1f3ff) ||
    (code >= 0xe0020 && code <= 0xe007f) ||
    MARK.test(character)
  );
}

let bidi: ReturnType<typeof bidiFactory> | undefined;

/** The fonts of a style, in the order they are tried, and its size in points. */
export interface TextStyle {
  fonts: readonly TrueTypeFont[];
  size: number;
}

/** A run of one font placed on its line: x from the line's left end. */
export interface PlacedRun {
  font: TrueTypeFont;
  x: number;
  run: GlyphRun;
}

export interface TextLine {
  width: number;
  runs: PlacedRun[];
  /** The line reads right to left: it is set against the right edge. */
  rightToLeft: boolean;
}

export interface LaidOutText {
  lines: TextLine[];
  /** Characters printed as the mark. */
  replaced: number;
}

/** One character as drawn (a cluster of code points, or a whole word on the plain path). */
interface Piece {
  font: number;
  drawn: string;
  meaning?: (string | undefined)[];
  width: number;
  level: number;
  space: boolean;
  /** A line may break after it without a space. */
  breakAfter: boolean;
}

function scaleOf(font: TrueTypeFont, size: number): number {
  return (size * MM_PER_POINT) / font.unitsPerEm;
}

function widthIn(font: TrueTypeFont, size: number, text: string): number {
  let units = 0;
  for (const character of text) units += font.advance(font.glyphOf(character.codePointAt(0)!));
  return units * scaleOf(font, size);
}

/** True when the first font draws every character of the line, which reads left to right. */
function plain(line: string, font: TrueTypeFont): boolean {
  if (RIGHT_TO_LEFT.test(line)) return false;
  for (let i = 0; i < line.length; i++) {
    const code = line.codePointAt(i)!;
    if (code > 0xffff) i++;
    if (code === 0x20) continue;
    if (font.glyphOf(code) === 0 || isInvisibleCode(code)) return false;
  }
  return true;
}

/** Groups code points into the characters a reader sees. */
function clusters(codePoints: readonly string[]): number[][] {
  const groups: number[][] = [];
  for (let i = 0; i < codePoints.length; i++) {
    const last = groups.at(-1);
    const joined = last && (extendsCluster(codePoints[i]!) || codePoints[i - 1] === '\u200d');
    if (joined) last.push(i);
    else groups.push([i]);
  }
  return groups;
}

class LineBuilder {
  readonly lines: Piece[][] = [];
  /** For each line: its text reads right to left. */
  readonly directions: boolean[] = [];
  replaced = 0;
  constructor(
    private readonly style: TextStyle,
    private readonly maxWidth: number,
  ) {}

  /** The pieces of one line of text (up to a line break), in reading order. */
  pieces(line: string, levels: Uint8Array | null, mirrors: Map<number, string>): Piece[] {
    const { fonts, size } = this.style;
    if (!levels && plain(line, fonts[0]!)) return this.plainPieces(line);
    const codePoints = Array.from(line);
    const unitIndex: number[] = [];
    codePoints.reduce((at, c) => (unitIndex.push(at), at + c.length), 0);
    const shaped: Shaped[] = ARABIC.test(line) ? shapeArabic(codePoints) : codePoints.map((drawn) => ({ drawn }));
    const pieces: Piece[] = [];
    let lastFont = 0;
    for (const group of clusters(codePoints)) {
      const level = levels ? levels[unitIndex[group[0]!]!]! : 0;
      const parts = group.map((i) => {
        const mirrored = level % 2 ? mirrors.get(unitIndex[i]!) : undefined;
        return mirrored ? { drawn: mirrored, meaning: codePoints[i] } : shaped[i]!;
      });
      // Only joiners or marks of direction, or the alef of a ligature: nothing to draw.
      if (parts.every((part) => part.drawn === '' || isInvisible(part.drawn))) continue;
      const original = group.map((i) => codePoints[i]!).join('');
      // Spaces, punctuation and digits keep the font of the text before them, so that a run is not split.
      const fontIndex =
        NEUTRAL.test(original) && this.draws(fonts[lastFont]!, parts) ? lastFont : this.fontFor(parts, fonts);
      if (fontIndex < 0) {
        this.replaced++;
        pieces.push(this.markPiece(level));
        continue;
      }
      lastFont = fontIndex;
      const font = fonts[fontIndex]!;
      const drawnParts = parts.filter((part) => part.drawn !== '' && !isInvisible(part.drawn));
      const drawn = drawnParts.map((part) => part.drawn).join('');
      const meaning = drawnParts.map((part) => part.meaning);
      pieces.push({
        font: fontIndex,
        drawn,
        ...(meaning.some((m) => m !== undefined) ? { meaning } : {}),
        width: widthIn(font, size, drawn),
        level,
        space: original === ' ',
        breakAfter: BREAKS_ANYWHERE.test(original),
      });
    }
    return pieces;
  }

  /** The first font that draws every visible code point of the cluster; -1 when none does. */
  private fontFor(parts: readonly Shaped[], fonts: readonly TrueTypeFont[]): number {
    return fonts.findIndex((font) => this.draws(font, parts));
  }

  private draws(font: TrueTypeFont, parts: readonly Shaped[]): boolean {
    return parts.every(
      (part) => part.drawn === '' || isInvisible(part.drawn) || font.glyphOf(part.drawn.codePointAt(0)!) !== 0,
    );
  }

  private markPiece(level: number): Piece {
    const { fonts, size } = this.style;
    const font = Math.max(
      0,
      fonts.findIndex((f) => f.glyphOf(MISSING_MARK.codePointAt(0)!) !== 0),
    );
    return {
      font,
      drawn: MISSING_MARK,
      width: widthIn(fonts[font]!, size, MISSING_MARK),
      level,
      space: false,
      breakAfter: false,
    };
  }

  /** A line the first font draws left to right: one piece per word and per space. */
  private plainPieces(line: string): Piece[] {
    const { fonts, size } = this.style;
    const spaceWidth = widthIn(fonts[0]!, size, ' ');
    const pieces: Piece[] = [];
    line.split(' ').forEach((word, i) => {
      if (i > 0) pieces.push({ font: 0, drawn: ' ', width: spaceWidth, level: 0, space: true, breakAfter: false });
      if (word) {
        pieces.push({
          font: 0,
          drawn: word,
          width: widthIn(fonts[0]!, size, word),
          level: 0,
          space: false,
          breakAfter: false,
        });
      }
    });
    return pieces;
  }

  /**
   * The lines of a line of text the first font draws left to right, when each of its words fits
   * the width: the text cut at spaces, as wrap cuts the pieces of plainPieces (the same sums in the
   * same order), without an object per word. Null when the first font lacks a character, when a
   * character is one never seen by itself, or when a word is wider than the line.
   */
  plainLines(line: string): TextLine[] | null {
    const { fonts, size } = this.style;
    const font = fonts[0]!;
    const scale = scaleOf(font, size);
    const spaceWidth = widthIn(font, size, ' ');
    const lines: TextLine[] = [];
    /** Where the current line's text starts in the line of text (-1: nothing on it yet) and ends. */
    let start = -1;
    let end = 0;
    /** Its width as wrap adds it up, and as placeRuns does. */
    let width = 0;
    let placedWidth = 0;
    /** Spaces waiting for the next word: where the first is, and how many. */
    let spacesAt = 0;
    let spaces = 0;
    const close = () => {
      const drawn = line.slice(start, end);
      lines.push({ width: placedWidth, runs: start < 0 ? [] : [{ font, x: 0, run: { drawn } }], rightToLeft: false });
      start = -1;
      width = 0;
      placedWidth = 0;
      spaces = 0;
    };
    let at = 0;
    for (const word of line.split(' ')) {
      if (at > 0 && (start >= 0 || lines.length === 0)) {
        if (spaces === 0) spacesAt = at - 1;
        spaces += 1;
      }
      if (word) {
        let units = 0;
        for (let i = 0; i < word.length; i++) {
          const code = word.codePointAt(i)!;
          if (code > 0xffff) i++;
          const glyph = font.glyphOf(code);
          if (glyph === 0 || isInvisibleCode(code)) return null;
          units += font.advance(glyph);
        }
        const wordWidth = units * scale;
        if (wordWidth > this.maxWidth) return null;
        let gap = 0;
        for (let i = 0; i < spaces; i++) gap += spaceWidth;
        if (start >= 0 && width + gap + wordWidth > this.maxWidth) close();
        else if (spaces > 0) {
          if (start < 0) start = spacesAt;
          width += gap;
          for (let i = 0; i < spaces; i++) placedWidth += spaceWidth;
        }
        spaces = 0;
        if (start < 0) start = at;
        width += wordWidth;
        placedWidth += wordWidth;
        end = at + word.length;
      }
      at += word.length + 1;
    }
    if (start >= 0 || lines.length === 0) close();
    return lines;
  }

  /** Splits a word piece of the plain path into its characters. */
  private characters(piece: Piece): Piece[] {
    const font = this.style.fonts[piece.font]!;
    const codePoints = Array.from(piece.drawn);
    return clusters(codePoints).map((group) => {
      const drawn = group.map((i) => codePoints[i]).join('');
      return { ...piece, drawn, width: widthIn(font, this.style.size, drawn), breakAfter: true };
    });
  }

  /** Breaks the pieces of one line of text into lines no wider than the maximum. */
  wrap(pieces: Piece[], rightToLeft: boolean): void {
    // Words: runs of pieces between spaces (and between characters that allow a break).
    const words: { pieces: Piece[]; width: number; space: boolean }[] = [];
    for (const piece of pieces) {
      const last = words.at(-1);
      if (piece.space || !last || last.space || last.pieces.at(-1)!.breakAfter) {
        words.push({ pieces: [piece], width: piece.width, space: piece.space });
      } else {
        last.pieces.push(piece);
        last.width += piece.width;
      }
    }
    const first = this.lines.length;
    let line: Piece[] = [];
    let width = 0;
    let spaces: Piece[] = [];
    const close = () => {
      this.lines.push(line);
      this.directions.push(rightToLeft);
      line = [];
      width = 0;
      spaces = [];
    };
    for (const word of words) {
      if (word.space) {
        if (line.length || this.lines.length === first) spaces.push(...word.pieces);
        continue;
      }
      const gap = spaces.reduce((sum, piece) => sum + piece.width, 0);
      if (line.length && width + gap + word.width > this.maxWidth) close();
      else {
        line.push(...spaces);
        width += gap;
        spaces = [];
      }
      if (word.width <= this.maxWidth) {
        line.push(...word.pieces);
        width += word.width;
        continue;
      }
      // A word wider than the line: as many characters on each line as fit.
      const characters = word.pieces.flatMap((piece) => (piece.breakAfter ? [piece] : this.characters(piece)));
      for (const character of characters) {
        if (line.length && width + character.width > this.maxWidth) close();
        line.push(character);
        width += character.width;
      }
    }
    if (line.length || this.lines.length === first) close();
  }
}

/** Puts a line's pieces in the order they are seen, left to right. */
function visualOrder(pieces: Piece[]): Piece[] {
  let highest = 0;
  let lowestOdd = 255;
  for (const piece of pieces) {
    highest = Math.max(highest, piece.level);
    if (piece.level % 2) lowestOdd = Math.min(lowestOdd, piece.level);
  }
  if (highest === 0) return pieces;
  const order = [...pieces];
  for (let level = highest; level >= lowestOdd; level--) {
    for (let i = 0; i < order.length;) {
      if (order[i]!.level < level) {
        i++;
        continue;
      }
      let end = i;
      while (end < order.length && order[end]!.level >= level) end++;
      order.splice(i, end - i, ...order.slice(i, end).reverse());
      i = end;
    }
  }
  return order;
}

function placeRuns(pieces: Piece[], fonts: readonly TrueTypeFont[], rightToLeft: boolean): TextLine {
  const runs: PlacedRun[] = [];
  let x = 0;
  // The meaning of each code point of the run so far; null while none differs from what is drawn.
  let current: { font: number; drawn: string; meaning: (string | undefined)[] | null; x: number } | null = null;
  const flush = () => {
    if (!current) return;
    const run: GlyphRun = current.meaning
      ? { drawn: current.drawn, meaning: current.meaning }
      : { drawn: current.drawn };
    runs.push({ font: fonts[current.font]!, x: current.x, run });
    current = null;
  };
  for (const piece of pieces) {
    if (!current || current.font !== piece.font) {
      flush();
      current = { font: piece.font, drawn: '', meaning: null, x };
    }
    x += piece.width;
    if (!piece.meaning && piece.level % 2 === 0) {
      // The common case: drawn as written, in the order written.
      if (current.meaning) current.meaning.push(...Array.from(piece.drawn, () => undefined));
      current.drawn += piece.drawn;
      continue;
    }
    const codePoints = Array.from(piece.drawn);
    const meaning = piece.meaning ? [...piece.meaning] : codePoints.map(() => undefined);
    // Right to left, a letter's points and marks come before it: the fonts place them over the letter that follows.
    if (piece.level % 2 && codePoints.length > 1) {
      codePoints.reverse();
      meaning.reverse();
    }
    if (piece.meaning && !current.meaning) current.meaning = Array.from(current.drawn, () => undefined);
    current.drawn += codePoints.join('');
    current.meaning?.push(...meaning);
  }
  flush();
  return { width: x, runs, rightToLeft };
}

/**
 * Lays out a paragraph (line breaks in it start new lines) within the width, in millimetres.
 * Lines of text in the first font, left to right, are cut the quick way unless `quick` is false
 * (which gives the same lines through the general way, for comparison).
 */
export function layoutText(text: string, style: TextStyle, maxWidth: number, quick = true): LaidOutText {
  const builder = new LineBuilder(style, maxWidth);
  const lines: TextLine[] = [];
  for (const line of printableText(text).split('\n')) {
    let levels: Uint8Array | null = null;
    let mirrors = new Map<number, string>();
    let rightToLeft = false;
    if (RIGHT_TO_LEFT.test(line)) {
      bidi ??= bidiFactory();
      const resolved = bidi.getEmbeddingLevels(line);
      levels = resolved.levels;
      mirrors = bidi.getMirroredCharactersMap(line, resolved.levels);
      rightToLeft = (resolved.paragraphs[0]?.level ?? 0) % 2 === 1;
    } else if (quick) {
      // Most lines of a book: one font, left to right.
      const plainLines = builder.plainLines(line);
      if (plainLines) {
        lines.push(...plainLines);
        continue;
      }
    }
    const from = builder.lines.length;
    builder.wrap(builder.pieces(line, levels, mirrors), rightToLeft);
    for (let i = from; i < builder.lines.length; i++) {
      const pieces = builder.lines[i]!;
      // Spaces at the end of a line are not seen and take no room.
      let end = pieces.length;
      while (end > 0 && pieces[end - 1]!.space) end--;
      lines.push(placeRuns(visualOrder(pieces.slice(0, end)), style.fonts, builder.directions[i]!));
    }
  }
  return { lines, replaced: builder.replaced };
}
