// A small PDF writer for the exported books: pages of text in embedded
// TrueType fonts (subsets, with a text map so that the words can be found and
// copied), rules and pictures. Positions are millimetres from the top-left
// corner of the page and a text's y is its baseline. Each page's drawing is
// handed to the compressor as soon as the next page starts, so that a long book
// never holds more than one page of drawing commands; the web view compresses
// the pages natively, away from the script, while the next ones are laid out.

import { deflate } from '../../common/deflate';
import { subsetFont } from './subset';
import type { TrueTypeFont } from './trueType';
import type { PdfImage } from './pictures';

const POINTS_PER_MM = 72 / 25.4;
const ENCODER = new TextEncoder();

/** Streams handed to the compressor at once. */
const COMPRESSING_AT_ONCE = 2;

/** A part of the file: bytes, or bytes still being compressed. */
type Part = Uint8Array | Promise<Uint8Array>;
/** Default rule width: 0.2 mm. */
const RULE_WIDTH = 0.567;

/** A font as the document uses it: its resource name, and the glyphs drawn with the text each stands for. */
interface DocumentFont {
  name: string;
  font: TrueTypeFont;
  text: Map<number, string>;
  /** For each glyph (1 when it is in text): quicker to ask than the map, once per character drawn. */
  seen: Uint8Array;
}

/** A run of characters to draw in one font: what is drawn, and for each code point the text it stands for when that differs. */
export interface GlyphRun {
  drawn: string;
  meaning?: readonly (string | undefined)[];
}

const num = (value: number) => {
  const rounded = Math.round(value * 100) / 100;
  return Object.is(rounded, -0) ? '0' : String(rounded);
};

const grey = (level: number) => num(level / 255);

export class PdfFile {
  readonly width: number;
  readonly height: number;
  private readonly parts: Part[] = [];
  /** For each object, the index of the part it starts with. */
  private readonly starts: number[] = [0];
  private readonly pageObjects: number[] = [];
  private readonly fonts = new Map<TrueTypeFont, DocumentFont>();
  private readonly images: { name: string; object: number }[] = [];
  private readonly pagesObject: number;
  private readonly resourcesObject: number;
  /** The drawing of the page being written (one buffer serves every page). */
  private readonly drawing = new PageDrawing();
  /** A page is being written: none before the first one, and none once the file is finished. */
  private pageOpen = false;
  private fontIndex = 0;
  /** Streams waiting for the compressor, and how many it is working on. */
  private readonly waiting: (() => void)[] = [];
  private compressing = 0;

  constructor(widthMm: number, heightMm: number) {
    this.width = widthMm;
    this.height = heightMm;
    this.put(ENCODER.encode('%PDF-1.7\n%\u00e2\u00e3\n'));
    this.pagesObject = this.reserve();
    this.resourcesObject = this.reserve();
  }

  get pageCount(): number {
    return this.pageObjects.length + (this.pageOpen ? 1 : 0);
  }

  addPage(): void {
    this.closePage();
    this.pageOpen = true;
  }

  /** Draws a run of text with its left end at x. */
  text(font: TrueTypeFont, size: number, x: number, y: number, run: GlyphRun, greyLevel = 0): void {
    const used = this.useFont(font);
    const colour = greyLevel ? `${grey(greyLevel)} g ` : '';
    const page = this.page();
    page.command(
      `BT ${colour}/${used.name} ${num(size)} Tf ${num(x * POINTS_PER_MM)} ${num((this.height - y) * POINTS_PER_MM)} Td (`,
    );
    const { drawn } = run;
    for (let at = 0, i = 0; at < drawn.length; i++) {
      const code = drawn.codePointAt(at)!;
      const next = at + (code > 0xffff ? 2 : 1);
      const glyph = font.glyphOf(code);
      if (!used.seen[glyph]) {
        used.seen[glyph] = 1;
        used.text.set(glyph, run.meaning?.[i] ?? drawn.slice(at, next));
      }
      page.glyph(glyph);
      at = next;
    }
    page.append(greyLevel ? ') Tj ET 0 g' : ') Tj ET');
  }

  line(x1: number, y1: number, x2: number, y2: number, greyLevel = 0): void {
    const k = POINTS_PER_MM;
    const h = this.height;
    this.draw(
      `q ${grey(greyLevel)} G ${RULE_WIDTH} w ${num(x1 * k)} ${num((h - y1) * k)} m ${num(x2 * k)} ${num((h - y2) * k)} l S Q`,
    );
  }

  /** Draws a picture with its top-left corner at (x, y). */
  image(picture: PdfImage, x: number, y: number, width: number, height: number): void {
    const name = `Im${this.images.length + 1}`;
    const object = this.writePicture(picture);
    this.images.push({ name, object });
    const k = POINTS_PER_MM;
    this.draw(
      `q ${num(width * k)} 0 0 ${num(height * k)} ${num(x * k)} ${num((this.height - y - height) * k)} cm /${name} Do Q`,
    );
  }

  /** The finished file. */
  async finish(): Promise<Blob> {
    if (!this.pageOpen) this.addPage();
    this.closePage();
    const fontEntries = [...this.fonts.values()].map((font) => `/${font.name} ${this.writeFont(font)} 0 R`);
    const imageEntries = this.images.map((image) => `/${image.name} ${image.object} 0 R`);
    this.writeObject(
      this.resourcesObject,
      `<</ProcSet[/PDF/Text/ImageB/ImageC]/Font<<${fontEntries.join('')}>>/XObject<<${imageEntries.join('')}>>>>`,
    );
    const kids = this.pageObjects.map((page) => `${page} 0 R`).join(' ');
    this.writeObject(this.pagesObject, `<</Type/Pages/Kids[${kids}]/Count ${this.pageObjects.length}>>`);
    const catalog = this.reserve();
    this.writeObject(catalog, `<</Type/Catalog/Pages ${this.pagesObject} 0 R>>`);
    const info = this.reserve();
    this.writeObject(info, '<</Producer(Quillmere)>>');

    const parts = await Promise.all(this.parts);
    const offsets: number[] = [];
    let length = 0;
    parts.forEach((part, i) => {
      offsets[i] = length;
      length += part.byteLength;
    });
    const rows = this.starts.map((part, i) =>
      i === 0 ? '0000000000 65535 f \n' : `${String(offsets[part]).padStart(10, '0')} 00000 n \n`,
    );
    const id = Array.from(crypto.getRandomValues(new Uint8Array(16)), (b) => b.toString(16).padStart(2, '0')).join('');
    const trailer = `xref\n0 ${this.starts.length}\n${rows.join('')}trailer\n<</Size ${this.starts.length}/Root ${catalog} 0 R/Info ${info} 0 R/ID[<${id}><${id}>]>>\nstartxref\n${length}\n%%EOF\n`;
    return new Blob([...parts, trailer] as BlobPart[], { type: 'application/pdf' });
  }

  private page(): PageDrawing {
    if (!this.pageOpen) this.addPage();
    return this.drawing;
  }

  private draw(command: string): void {
    this.page().command(command);
  }

  private useFont(font: TrueTypeFont): DocumentFont {
    let used = this.fonts.get(font);
    if (!used) {
      used = { name: `F${this.fonts.size + 1}`, font, text: new Map(), seen: new Uint8Array(0x10000) };
      this.fonts.set(font, used);
    }
    return used;
  }

  private closePage(): void {
    if (!this.pageOpen) return;
    const stream = this.writeStream('', this.drawing.take());
    const page = this.reserve();
    const size = `${num(this.width * POINTS_PER_MM)} ${num(this.height * POINTS_PER_MM)}`;
    this.writeObject(
      page,
      `<</Type/Page/Parent ${this.pagesObject} 0 R/MediaBox[0 0 ${size}]/Resources ${this.resourcesObject} 0 R/Contents ${stream} 0 R>>`,
    );
    this.pageObjects.push(page);
    this.pageOpen = false;
  }

  private writePicture(picture: PdfImage): number {
    const size = `/Width ${picture.width}/Height ${picture.height}/BitsPerComponent 8`;
    const mask = picture.alpha
      ? this.writeStream(`/Type/XObject/Subtype/Image${size}/ColorSpace/DeviceGray`, picture.alpha)
      : 0;
    const colour = picture.colourSpace;
    const filter = picture.jpeg ? '/Filter/DCTDecode' : '';
    const dictionary = `/Type/XObject/Subtype/Image${size}/ColorSpace/${colour}${mask ? `/SMask ${mask} 0 R` : ''}${filter}`;
    return picture.jpeg ? this.writeRawStream(dictionary, picture.data) : this.writeStream(dictionary, picture.data);
  }

  private writeFont(used: DocumentFont): number {
    const { font } = used;
    const scale = 1000 / font.unitsPerEm;
    const glyphs = [...used.text.keys()].sort((a, b) => a - b);
    const subset = subsetFont(font, glyphs);
    const file = this.writeStream('', subset, `/Length1 ${subset.byteLength}`);
    // A subset's name starts with six capital letters of its own.
    const baseName = `QMPDF${String.fromCharCode(65 + (this.fontIndex++ % 26))}+${font.postScriptName}`;
    const descriptor = this.reserve();
    const bbox = font.bbox.map((v) => Math.round(v * scale)).join(' ');
    this.writeObject(
      descriptor,
      `<</Type/FontDescriptor/FontName/${baseName}/Flags 32/FontBBox[${bbox}]/ItalicAngle ${num(font.italicAngle)}/Ascent ${Math.round(font.ascender * scale)}/Descent ${Math.round(font.descender * scale)}/CapHeight ${Math.round(font.capHeight * scale)}/StemV 80/FontFile2 ${file} 0 R>>`,
    );
    const widths: string[] = [];
    for (let i = 0; i < glyphs.length;) {
      const first = glyphs[i]!;
      const run: number[] = [];
      while (i < glyphs.length && glyphs[i] === first + run.length) {
        run.push(Math.round(font.advance(glyphs[i]!) * scale));
        i++;
      }
      widths.push(`${first}[${run.join(' ')}]`);
    }
    const cid = this.reserve();
    this.writeObject(
      cid,
      `<</Type/Font/Subtype/CIDFontType2/BaseFont/${baseName}/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ${descriptor} 0 R/DW 1000/W[${widths.join('')}]/CIDToGIDMap/Identity>>`,
    );
    const toUnicode = this.writeStream('', ENCODER.encode(unicodeMap(used.text)));
    const object = this.reserve();
    this.writeObject(
      object,
      `<</Type/Font/Subtype/Type0/BaseFont/${baseName}/Encoding/Identity-H/DescendantFonts[${cid} 0 R]/ToUnicode ${toUnicode} 0 R>>`,
    );
    return object;
  }

  private reserve(): number {
    this.starts.push(0);
    return this.starts.length - 1;
  }

  private put(bytes: Part): void {
    this.parts.push(bytes);
  }

  private writeObject(object: number, body: string): void {
    this.starts[object] = this.parts.length;
    this.put(ENCODER.encode(`${object} 0 obj\n${body}\nendobj\n`));
  }

  /** A compressed stream object; gives its number. */
  private writeStream(dictionary: string, data: Uint8Array, extra = ''): number {
    return this.writeRawStream(`${dictionary}${extra}/Filter/FlateDecode`, this.compress(data));
  }

  /** A few streams are compressed at a time: thousands at once would only compete. */
  private compress(data: Uint8Array): Promise<Uint8Array> {
    return new Promise<Uint8Array>((resolve, reject) => {
      const start = () => {
        this.compressing++;
        deflate([data], 'zlib')
          .then(resolve, reject)
          .finally(() => {
            this.compressing--;
            this.waiting.shift()?.();
          });
      };
      if (this.compressing < COMPRESSING_AT_ONCE) start();
      else this.waiting.push(start);
    });
  }

  private writeRawStream(dictionary: string, data: Part): number {
    const object = this.reserve();
    this.starts[object] = this.parts.length;
    this.put(
      Promise.resolve(data).then((bytes) => {
        const head = ENCODER.encode(`${object} 0 obj\n<<${dictionary}/Length ${bytes.byteLength}>>\nstream\n`);
        const tail = ENCODER.encode('\nendstream\nendobj\n');
        const whole = new Uint8Array(head.byteLength + bytes.byteLength + tail.byteLength);
        whole.set(head);
        whole.set(bytes, head.byteLength);
        whole.set(tail, head.byteLength + bytes.byteLength);
        return whole;
      }),
    );
    return object;
  }
}

const BACKSLASH = 0x5c;
/**
 * For each byte, what follows a backslash when a literal string holds it escaped (0: held as it
 * is): its delimiters, the backslash itself and the line ends, which a reader may otherwise change.
 */
const ESCAPES = new Uint8Array(256);
ESCAPES[0x0a] = 0x6e; // n
ESCAPES[0x0d] = 0x72; // r
ESCAPES[0x28] = 0x28;
ESCAPES[0x29] = 0x29;
ESCAPES[BACKSLASH] = BACKSLASH;

/** Room for the drawing of many pages: each page's bytes are handed out as a view of it. */
const ARENA_BYTES = 1 << 20;

/**
 * The drawing commands of the pages, written straight into bytes. Pages follow one another in
 * one large buffer, and a new buffer starts when one is full: a page's bytes are never written
 * again once handed out, and thousands of pages make only a few allocations.
 */
class PageDrawing {
  private buffer = new Uint8Array(ARENA_BYTES);
  /** Where the current page starts in the buffer, and where its bytes end. */
  private start = 0;
  private end = 0;

  /** Starts a new command. */
  command(text: string): void {
    if (this.end > this.start) this.append('\n');
    this.append(text);
  }

  /** Appends plain ASCII text to the current command. */
  append(text: string): void {
    this.room(text.length);
    for (let i = 0; i < text.length; i++) this.buffer[this.end++] = text.charCodeAt(i);
  }

  /** Appends a glyph number inside a literal string: two bytes (the fonts are encoded Identity-H). */
  glyph(glyph: number): void {
    this.room(4);
    this.byteInString(glyph >> 8);
    this.byteInString(glyph & 0xff);
  }

  /** The current page's bytes; the next page starts after them. */
  take(): Uint8Array {
    const bytes = this.buffer.subarray(this.start, this.end);
    this.start = this.end;
    return bytes;
  }

  private byteInString(byte: number): void {
    const escaped = ESCAPES[byte]!;
    if (escaped) {
      this.buffer[this.end++] = BACKSLASH;
      this.buffer[this.end++] = escaped;
    } else {
      this.buffer[this.end++] = byte;
    }
  }

  private room(more: number): void {
    if (this.end + more <= this.buffer.length) return;
    const page = this.buffer.subarray(this.start, this.end);
    this.buffer = new Uint8Array(Math.max(ARENA_BYTES, (page.length + more) * 2));
    this.buffer.set(page);
    this.start = 0;
    this.end = page.length;
  }
}

function utf16Hex(text: string): string {
  let hex = '';
  for (let i = 0; i < text.length; i++) hex += text.charCodeAt(i).toString(16).padStart(4, '0');
  return hex;
}

/** The map from glyphs back to the text they stand for. */
function unicodeMap(text: Map<number, string>): string {
  const entries = [...text].sort((a, b) => a[0] - b[0]);
  const blocks: string[] = [];
  for (let i = 0; i < entries.length; i += 100) {
    const block = entries.slice(i, i + 100);
    blocks.push(
      `${block.length} beginbfchar\n${block.map(([glyph, t]) => `<${glyph.toString(16).padStart(4, '0')}><${utf16Hex(t)}>`).join('\n')}\nendbfchar`,
    );
  }
  return [
    '/CIDInit/ProcSet findresource begin',
    '12 dict begin',
    'begincmap',
    '/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def',
    '/CMapName/Adobe-Identity-UCS def',
    '/CMapType 2 def',
    '1 begincodespacerange\n<0000><ffff>\nendcodespacerange',
    ...blocks,
    'endcmap',
    'CMapName currentdict/CMap defineresource pop',
    'end',
    'end',
  ].join('\n');
}
