// What a picture file is and how large it is, told by its first bytes rather
// than by its name, and without decoding a single pixel.

export type PictureKind = 'png' | 'jpeg' | 'gif' | 'webp' | 'bmp' | 'avif' | 'svg' | 'unknown';

export interface PictureSize {
  width: number;
  height: number;
}

const startsWith = (bytes: Uint8Array, signature: readonly number[], offset = 0) =>
  signature.every((value, i) => bytes[offset + i] === value);

const ascii = (bytes: Uint8Array, from: number, to: number) => String.fromCharCode(...bytes.subarray(from, to));

const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a] as const;

function svgHead(bytes: Uint8Array): string | null {
  const head = new TextDecoder()
    .decode(bytes.subarray(0, 1024))
    .replace(/^\uFEFF/, '')
    .trimStart();
  if (!head.startsWith('<')) return null;
  const text = new TextDecoder().decode(bytes.subarray(0, 64 * 1024));
  const at = text.search(/<svg[\s>]/i);
  return at < 0 ? null : text.slice(at, text.indexOf('>', at) + 1 || undefined);
}

export function pictureKind(bytes: Uint8Array): PictureKind {
  if (startsWith(bytes, PNG_SIGNATURE)) return 'png';
  if (startsWith(bytes, [0xff, 0xd8, 0xff])) return 'jpeg';
  if (ascii(bytes, 0, 4) === 'GIF8') return 'gif';
  if (ascii(bytes, 0, 4) === 'RIFF' && ascii(bytes, 8, 12) === 'WEBP') return 'webp';
  if (ascii(bytes, 0, 2) === 'BM') return 'bmp';
  if (ascii(bytes, 4, 8) === 'ftyp' && /^avi[fs]$/.test(ascii(bytes, 8, 12))) return 'avif';
  if (svgHead(bytes) !== null) return 'svg';
  return 'unknown';
}

const MIME: Record<PictureKind, string> = {
  png: 'image/png',
  jpeg: 'image/jpeg',
  gif: 'image/gif',
  webp: 'image/webp',
  bmp: 'image/bmp',
  avif: 'image/avif',
  svg: 'image/svg+xml',
  unknown: 'application/octet-stream',
};

export function pictureMime(kind: PictureKind): string {
  return MIME[kind];
}

const u16be = (b: Uint8Array, at: number) => ((b[at] ?? 0) << 8) | (b[at + 1] ?? 0);
const u16le = (b: Uint8Array, at: number) => (b[at] ?? 0) | ((b[at + 1] ?? 0) << 8);
const u24le = (b: Uint8Array, at: number) => u16le(b, at) | ((b[at + 2] ?? 0) << 16);
const u32be = (b: Uint8Array, at: number) => u16be(b, at) * 0x10000 + u16be(b, at + 2);
const i32le = (b: Uint8Array, at: number) => u16le(b, at) | (u16le(b, at + 2) << 16) | 0;

function pngSize(b: Uint8Array): PictureSize | null {
  if (b.length < 24 || ascii(b, 12, 16) !== 'IHDR') return null;
  return { width: u32be(b, 16), height: u32be(b, 20) };
}

/** JPEG markers that start a frame and carry its size (every SOFn but DHT, JPG and DAC). */
const isStartOfFrame = (marker: number) =>
  marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc;

function jpegSize(b: Uint8Array): PictureSize | null {
  let at = 2;
  while (at + 3 < b.length) {
    if (b[at] !== 0xff) return null;
    const marker = b[at + 1]!;
    if (marker === 0xff) {
      at += 1; // fill byte
      continue;
    }
    if (marker === 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
      at += 2;
      continue;
    }
    if (isStartOfFrame(marker)) {
      if (at + 8 >= b.length) return null;
      return { width: u16be(b, at + 7), height: u16be(b, at + 5) };
    }
    if (marker === 0xda || marker === 0xd9) return null; // scan data or the end before any frame
    at += 2 + u16be(b, at + 2);
  }
  return null;
}

function webpSize(b: Uint8Array): PictureSize | null {
  const chunk = ascii(b, 12, 16);
  if (chunk === 'VP8 ' && b.length >= 30 && startsWith(b, [0x9d, 0x01, 0x2a], 23)) {
    return { width: u16le(b, 26) & 0x3fff, height: u16le(b, 28) & 0x3fff };
  }
  if (chunk === 'VP8L' && b.length >= 25 && b[20] === 0x2f) {
    const bits = u16le(b, 21) | (u16le(b, 23) << 16);
    return { width: (bits & 0x3fff) + 1, height: ((bits >>> 14) & 0x3fff) + 1 };
  }
  if (chunk === 'VP8X' && b.length >= 30) return { width: u24le(b, 24) + 1, height: u24le(b, 27) + 1 };
  return null;
}

function bmpSize(b: Uint8Array): PictureSize | null {
  if (b.length < 26) return null;
  if (u16le(b, 14) === 12) return { width: u16le(b, 18), height: u16le(b, 20) };
  return { width: Math.abs(i32le(b, 18)), height: Math.abs(i32le(b, 22)) };
}

/** The largest image extent ("ispe") an AVIF file declares: its full size when made of tiles. */
function avifSize(b: Uint8Array): PictureSize | null {
  let best: PictureSize | null = null;
  const end = Math.min(b.length, 256 * 1024) - 16;
  for (let at = 4; at <= end; at += 1) {
    if (b[at] !== 0x69 || ascii(b, at, at + 4) !== 'ispe') continue;
    const size = { width: u32be(b, at + 8), height: u32be(b, at + 12) };
    if (!best || size.width * size.height > best.width * best.height) best = size;
  }
  return best;
}

/** An SVG's own width and height when both are plain numbers or pixels; null otherwise (it has no fixed size). */
function svgSize(b: Uint8Array): PictureSize | null {
  const tag = svgHead(b);
  if (!tag) return null;
  const attribute = (name: string) => {
    const match = new RegExp(`\\s${name}\\s*=\\s*["']\\s*([0-9.]+(?:e[0-9]+)?)\\s*(px)?\\s*["']`, 'i').exec(tag);
    return match ? Number(match[1]) : NaN;
  };
  const width = attribute('width');
  const height = attribute('height');
  return Number.isFinite(width) && Number.isFinite(height) ? { width, height } : null;
}

/** The picture's size in pixels as its header declares it, or null when the header cannot be read. */
export function pictureSize(bytes: Uint8Array, kind: PictureKind = pictureKind(bytes)): PictureSize | null {
  switch (kind) {
    case 'png':
      return pngSize(bytes);
    case 'jpeg':
      return jpegSize(bytes);
    case 'gif':
      return bytes.length >= 10 ? { width: u16le(bytes, 6), height: u16le(bytes, 8) } : null;
    case 'webp':
      return webpSize(bytes);
    case 'bmp':
      return bmpSize(bytes);
    case 'avif':
      return avifSize(bytes);
    case 'svg':
      return svgSize(bytes);
    default:
      return null;
  }
}

/** A PNG whose chunks run whole from the header to the end chunk. */
function pngComplete(b: Uint8Array): boolean {
  let at = 8;
  while (at + 12 <= b.length) {
    const length = u32be(b, at);
    const type = ascii(b, at + 4, at + 8);
    at += 12 + length;
    if (type === 'IEND') return at <= b.length;
  }
  return false;
}

/**
 * Whether a file of this kind holds all of its picture data: a PNG must reach
 * its end chunk and a JPEG its end marker (cut-off files, such as an
 * interrupted download, fail). Other kinds are left to the decoder.
 */
export function pictureComplete(bytes: Uint8Array, kind: PictureKind = pictureKind(bytes)): boolean {
  if (kind === 'png') return pngComplete(bytes);
  if (kind === 'jpeg') {
    // The end marker may be followed by padding or trailing data some cameras add.
    for (let at = bytes.length - 2; at >= 2; at -= 1) if (bytes[at] === 0xff && bytes[at + 1] === 0xd9) return true;
    return false;
  }
  return true;
}
