// A smaller copy of a TrueType font holding only the glyphs a document draws.
// Glyph numbers stay as they are (the PDF maps its codes to glyphs one to one);
// every other glyph is left empty, which costs a few bytes each.

import type { TrueTypeFont } from './trueType';

/** Tables a PDF reader uses to draw an embedded TrueType font. */
const KEPT = ['cvt ', 'fpgm', 'head', 'hhea', 'hmtx', 'maxp', 'prep'];

const MORE_COMPONENTS = 0x20;
const ARGS_ARE_WORDS = 0x01;
const HAS_SCALE = 0x08;
const HAS_XY_SCALE = 0x40;
const HAS_TWO_BY_TWO = 0x80;

/** The glyphs a composite glyph is built from. */
function components(font: TrueTypeFont, glyph: number): number[] {
  const [start, end] = font.glyphRange(glyph);
  if (end - start < 10 || font.i16(start) >= 0) return [];
  const found: number[] = [];
  let at = start + 10;
  for (;;) {
    const flags = font.u16(at);
    found.push(font.u16(at + 2));
    at += 4 + (flags & ARGS_ARE_WORDS ? 4 : 2);
    if (flags & HAS_SCALE) at += 2;
    else if (flags & HAS_XY_SCALE) at += 4;
    else if (flags & HAS_TWO_BY_TWO) at += 8;
    if (!(flags & MORE_COMPONENTS)) return found;
  }
}

function withComponents(font: TrueTypeFont, used: Iterable<number>): number[] {
  const all = new Set<number>([0]);
  const pending = [...used];
  while (pending.length) {
    const glyph = pending.pop()!;
    if (all.has(glyph) && glyph !== 0) continue;
    all.add(glyph);
    for (const part of components(font, glyph)) if (!all.has(part)) pending.push(part);
  }
  return [...all].sort((a, b) => a - b);
}

const pad4 = (n: number) => (n + 3) & ~3;

function checksum(bytes: Uint8Array): number {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let sum = 0;
  const whole = bytes.byteLength & ~3;
  for (let i = 0; i < whole; i += 4) sum = (sum + view.getUint32(i)) >>> 0;
  if (whole < bytes.byteLength) {
    let last = 0;
    for (let i = whole; i < whole + 4; i++) last = (last << 8) | (bytes[i] ?? 0);
    sum = (sum + (last >>> 0)) >>> 0;
  }
  return sum;
}

/** The font file with only the given glyphs (and the parts they are built from). */
export function subsetFont(font: TrueTypeFont, used: Iterable<number>): Uint8Array {
  const glyphs = withComponents(font, used);
  const ranges = glyphs.map((glyph) => font.glyphRange(glyph));
  const glyfLength = ranges.reduce((sum, [start, end]) => sum + pad4(end - start), 0);
  const glyf = new Uint8Array(glyfLength);
  const loca = new Uint8Array((font.numGlyphs + 1) * 4);
  const locaView = new DataView(loca.buffer);
  let offset = 0;
  let next = 0;
  for (let glyph = 0; glyph <= font.numGlyphs; glyph++) {
    locaView.setUint32(glyph * 4, offset);
    if (glyphs[next] === glyph) {
      const [start, end] = ranges[next]!;
      glyf.set(font.bytes.subarray(start, end), offset);
      offset += pad4(end - start);
      next++;
    }
  }

  const tables = new Map<string, Uint8Array>([
    ['glyf', glyf],
    ['loca', loca],
  ]);
  for (const tag of KEPT) {
    const entry = font.tables.get(tag);
    if (entry) tables.set(tag, font.bytes.slice(entry.offset, entry.offset + entry.length));
  }
  const head = tables.get('head')!;
  const headView = new DataView(head.buffer, head.byteOffset, head.byteLength);
  headView.setUint32(8, 0);
  headView.setInt16(50, 1);

  const tags = [...tables.keys()].sort();
  const headerLength = 12 + tags.length * 16;
  const total = tags.reduce((sum, tag) => sum + pad4(tables.get(tag)!.byteLength), headerLength);
  const file = new Uint8Array(total);
  const view = new DataView(file.buffer);
  let power = 1;
  while (power * 2 <= tags.length) power *= 2;
  view.setUint32(0, 0x00010000);
  view.setUint16(4, tags.length);
  view.setUint16(6, power * 16);
  view.setUint16(8, Math.log2(power));
  view.setUint16(10, tags.length * 16 - power * 16);
  let at = headerLength;
  tags.forEach((tag, i) => {
    const data = tables.get(tag)!;
    const entry = 12 + i * 16;
    for (let c = 0; c < 4; c++) file[entry + c] = tag.charCodeAt(c);
    view.setUint32(entry + 4, checksum(data));
    view.setUint32(entry + 8, at);
    view.setUint32(entry + 12, data.byteLength);
    file.set(data, at);
    at += pad4(data.byteLength);
  });
  const headAt = view.getUint32(12 + tags.indexOf('head') * 16 + 8);
  view.setUint32(headAt + 8, (0xb1b0afba - checksum(file)) >>> 0);
  return file;
}
