// A TrueType font file read for the PDF writer: which glyph draws a character,
// how wide each glyph is, the figures a PDF font description asks for, and the
// glyph outlines that a subset keeps.

interface TableEntry {
  offset: number;
  length: number;
}

/** A character-to-glyph table: segments (format 4) or groups (format 12), sorted by their first character. */
interface CharacterMap {
  starts: Uint32Array;
  ends: Uint32Array;
  glyphAt: (segment: number, codePoint: number) => number;
}

export class TrueTypeFont {
  readonly bytes: Uint8Array;
  readonly tables = new Map<string, TableEntry>();
  readonly unitsPerEm: number;
  readonly numGlyphs: number;
  readonly ascender: number;
  readonly descender: number;
  readonly capHeight: number;
  readonly bbox: [number, number, number, number];
  readonly italicAngle: number;
  readonly postScriptName: string;
  private readonly view: DataView;
  private readonly advances: Uint16Array;
  private readonly longLoca: boolean;
  private readonly cmap: CharacterMap;
  /** Glyphs of the characters looked up so far: an array for the common plane (-1 not yet known), a map beyond. */
  private readonly commonGlyphs = new Int32Array(0x10000).fill(-1);
  private readonly glyphCache = new Map<number, number>();

  constructor(bytes: Uint8Array) {
    this.bytes = bytes;
    this.view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const count = this.u16(4);
    for (let i = 0; i < count; i++) {
      const at = 12 + i * 16;
      const tag = String.fromCharCode(bytes[at]!, bytes[at + 1]!, bytes[at + 2]!, bytes[at + 3]!);
      this.tables.set(tag, { offset: this.u32(at + 8), length: this.u32(at + 12) });
    }
    const head = this.table('head');
    this.unitsPerEm = this.u16(head + 18);
    this.bbox = [this.i16(head + 36), this.i16(head + 38), this.i16(head + 40), this.i16(head + 42)];
    this.longLoca = this.i16(head + 50) === 1;
    this.numGlyphs = this.u16(this.table('maxp') + 4);
    const hhea = this.table('hhea');
    this.ascender = this.i16(hhea + 4);
    this.descender = this.i16(hhea + 6);
    const os2 = this.tables.get('OS/2');
    this.capHeight = os2 && this.u16(os2.offset) >= 2 ? this.i16(os2.offset + 88) : this.ascender;
    const post = this.tables.get('post');
    this.italicAngle = post ? this.i32(post.offset + 4) / 65536 : 0;
    this.advances = this.readAdvances(this.u16(hhea + 34));
    this.cmap = this.readCharacterMap();
    this.postScriptName = this.readPostScriptName();
  }

  /** The glyph that draws the character; 0 (the missing glyph) when the font has none. */
  glyphOf(codePoint: number): number {
    if (codePoint < 0x10000) {
      let glyph = this.commonGlyphs[codePoint]!;
      if (glyph < 0) {
        glyph = this.lookUp(codePoint);
        this.commonGlyphs[codePoint] = glyph;
      }
      return glyph;
    }
    let glyph = this.glyphCache.get(codePoint);
    if (glyph === undefined) {
      glyph = this.lookUp(codePoint);
      this.glyphCache.set(codePoint, glyph);
    }
    return glyph;
  }

  /** Advance width of a glyph in font units. */
  advance(glyph: number): number {
    return this.advances[glyph] ?? 0;
  }

  /** The glyph's outline bytes inside the file: start and end offsets. */
  glyphRange(glyph: number): [number, number] {
    const loca = this.table('loca');
    const glyf = this.table('glyf');
    const start = this.longLoca ? this.u32(loca + glyph * 4) : this.u16(loca + glyph * 2) * 2;
    const end = this.longLoca ? this.u32(loca + glyph * 4 + 4) : this.u16(loca + glyph * 2 + 2) * 2;
    return [glyf + start, glyf + Math.max(start, end)];
  }

  table(tag: string): number {
    const entry = this.tables.get(tag);
    if (!entry) throw new Error(`the font has no ${tag} table`);
    return entry.offset;
  }

  u16(at: number): number {
    return this.view.getUint16(at);
  }

  i16(at: number): number {
    return this.view.getInt16(at);
  }

  u32(at: number): number {
    return this.view.getUint32(at);
  }

  private i32(at: number): number {
    return this.view.getInt32(at);
  }

  private readAdvances(longMetrics: number): Uint16Array {
    const hmtx = this.table('hmtx');
    const advances = new Uint16Array(this.numGlyphs);
    let last = 0;
    for (let glyph = 0; glyph < this.numGlyphs; glyph++) {
      if (glyph < longMetrics) last = this.u16(hmtx + glyph * 4);
      advances[glyph] = last;
    }
    return advances;
  }

  private readCharacterMap(): CharacterMap {
    const cmap = this.table('cmap');
    const count = this.u16(cmap + 2);
    let format4 = -1;
    let format12 = -1;
    for (let i = 0; i < count; i++) {
      const platform = this.u16(cmap + 4 + i * 8);
      const encoding = this.u16(cmap + 6 + i * 8);
      const at = cmap + this.u32(cmap + 8 + i * 8);
      const format = this.u16(at);
      const unicode = platform === 0 || (platform === 3 && (encoding === 1 || encoding === 10));
      if (!unicode) continue;
      if (format === 12 && format12 < 0) format12 = at;
      if (format === 4 && format4 < 0) format4 = at;
    }
    if (format12 >= 0) return this.readGroups(format12);
    if (format4 >= 0) return this.readSegments(format4);
    throw new Error('the font has no Unicode character map');
  }

  private readGroups(at: number): CharacterMap {
    const count = this.u32(at + 12);
    const starts = new Uint32Array(count);
    const ends = new Uint32Array(count);
    const firstGlyphs = new Uint32Array(count);
    for (let i = 0; i < count; i++) {
      starts[i] = this.u32(at + 16 + i * 12);
      ends[i] = this.u32(at + 20 + i * 12);
      firstGlyphs[i] = this.u32(at + 24 + i * 12);
    }
    return { starts, ends, glyphAt: (i, codePoint) => firstGlyphs[i]! + codePoint - starts[i]! };
  }

  private readSegments(at: number): CharacterMap {
    const count = this.u16(at + 6) / 2;
    const endsAt = at + 14;
    const startsAt = endsAt + count * 2 + 2;
    const deltasAt = startsAt + count * 2;
    const rangesAt = deltasAt + count * 2;
    const starts = new Uint32Array(count);
    const ends = new Uint32Array(count);
    for (let i = 0; i < count; i++) {
      ends[i] = this.u16(endsAt + i * 2);
      starts[i] = this.u16(startsAt + i * 2);
    }
    const glyphAt = (i: number, codePoint: number) => {
      const delta = this.u16(deltasAt + i * 2);
      const rangeOffset = this.u16(rangesAt + i * 2);
      if (rangeOffset === 0) return (codePoint + delta) & 0xffff;
      const glyph = this.u16(rangesAt + i * 2 + rangeOffset + (codePoint - starts[i]!) * 2);
      return glyph === 0 ? 0 : (glyph + delta) & 0xffff;
    };
    return { starts, ends, glyphAt };
  }

  private lookUp(codePoint: number): number {
    const { starts, ends, glyphAt } = this.cmap;
    let low = 0;
    let high = ends.length - 1;
    while (low <= high) {
      const mid = (low + high) >> 1;
      if (ends[mid]! < codePoint) low = mid + 1;
      else if (starts[mid]! > codePoint) high = mid - 1;
      else {
        const glyph = glyphAt(mid, codePoint);
        return glyph < this.numGlyphs ? glyph : 0;
      }
    }
    return 0;
  }

  private readPostScriptName(): string {
    const name = this.tables.get('name');
    let found = '';
    if (name) {
      const count = this.u16(name.offset + 2);
      const strings = name.offset + this.u16(name.offset + 4);
      for (let i = 0; i < count && !found; i++) {
        const record = name.offset + 6 + i * 12;
        if (this.u16(record + 6) !== 6) continue;
        const platform = this.u16(record);
        const length = this.u16(record + 8);
        const start = strings + this.u16(record + 10);
        const units: number[] = [];
        if (platform === 3 || platform === 0) for (let j = 0; j < length; j += 2) units.push(this.u16(start + j));
        else for (let j = 0; j < length; j++) units.push(this.bytes[start + j]!);
        found = String.fromCharCode(...units);
      }
    }
    // A PDF name keeps only plain printable characters.
    return found.replace(/[^A-Za-z0-9_.-]/g, '') || 'Font';
  }
}
