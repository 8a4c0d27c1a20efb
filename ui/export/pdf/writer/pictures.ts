// Pictures as the PDF file holds them: a JPEG file goes in as it is; a PNG file
// is decoded to its colour samples, with its transparency as a separate mask.

import { unzlibSync } from 'fflate';

export interface PdfImage {
  width: number;
  height: number;
  colourSpace: 'DeviceGray' | 'DeviceRGB' | 'DeviceCMYK';
  /** The JPEG file itself, or the raw samples (8 bits each). */
  data: Uint8Array;
  jpeg: boolean;
  /** One opacity byte per pixel, when some pixel is not opaque. */
  alpha?: Uint8Array;
}

/** Reads the size and colours of a JPEG file from its frame header. */
export function jpegImage(bytes: Uint8Array): PdfImage {
  let at = 2;
  while (at + 9 < bytes.length) {
    if (bytes[at] !== 0xff) {
      at++;
      continue;
    }
    const marker = bytes[at + 1]!;
    const length = (bytes[at + 2]! << 8) | bytes[at + 3]!;
    const isFrame = marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc;
    if (isFrame) {
      const height = (bytes[at + 5]! << 8) | bytes[at + 6]!;
      const width = (bytes[at + 7]! << 8) | bytes[at + 8]!;
      const components = bytes[at + 9];
      const colourSpace = components === 1 ? 'DeviceGray' : components === 4 ? 'DeviceCMYK' : 'DeviceRGB';
      return { width, height, colourSpace, data: bytes, jpeg: true };
    }
    at += 2 + length;
  }
  throw new Error('the JPEG picture has no frame header');
}

const ADAM7 = [
  [0, 0, 8, 8],
  [4, 0, 8, 8],
  [0, 4, 4, 8],
  [2, 0, 4, 4],
  [0, 2, 2, 4],
  [1, 0, 2, 2],
  [0, 1, 1, 2],
] as const;

const CHANNELS: Record<number, number> = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

function paeth(a: number, b: number, c: number): number {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

/** Undoes the row filters in place; gives the rows' samples without their filter bytes. */
function unfilter(data: Uint8Array, at: number, rows: number, rowBytes: number, step: number): Uint8Array[] {
  const out: Uint8Array[] = [];
  let previous: Uint8Array = new Uint8Array(rowBytes);
  for (let y = 0; y < rows; y++) {
    const filter = data[at]!;
    const row = data.subarray(at + 1, at + 1 + rowBytes);
    for (let i = 0; i < rowBytes; i++) {
      const left = i >= step ? row[i - step]! : 0;
      const up = previous[i]!;
      const upLeft = i >= step ? previous[i - step]! : 0;
      const add =
        filter === 1
          ? left
          : filter === 2
            ? up
            : filter === 3
              ? (left + up) >> 1
              : filter === 4
                ? paeth(left, up, upLeft)
                : 0;
      row[i] = (row[i]! + add) & 0xff;
    }
    out.push(row);
    previous = row;
    at += rowBytes + 1;
  }
  return out;
}

/** Decodes a PNG file (any colour type, bit depth and interlacing). */
export function pngImage(bytes: Uint8Array): PdfImage {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let width = 0;
  let height = 0;
  let depth = 8;
  let colourType = 2;
  let interlaced = false;
  let palette: Uint8Array = new Uint8Array();
  let transparency: Uint8Array | null = null;
  const parts: Uint8Array[] = [];
  for (let at = 8; at + 8 <= bytes.length;) {
    const length = view.getUint32(at);
    const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = view.getUint32(at + 8);
      height = view.getUint32(at + 12);
      depth = body[8]!;
      colourType = body[9]!;
      interlaced = body[12] === 1;
    } else if (type === 'PLTE') palette = body;
    else if (type === 'tRNS') transparency = body;
    else if (type === 'IDAT') parts.push(body);
    else if (type === 'IEND') break;
    at += length + 12;
  }
  const channels = CHANNELS[colourType];
  if (!width || !height || !channels) throw new Error('the PNG picture cannot be read');
  const joined = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  parts.reduce((at, part) => (joined.set(part, at), at + part.length), 0);
  const data = unzlibSync(joined);

  const gray = colourType === 0 || colourType === 4;
  const outChannels = gray ? 1 : 3;
  const samples = new Uint8Array(width * height * outChannels);
  const alpha = new Uint8Array(width * height).fill(255);
  const bitsPerPixel = channels * depth;
  const step = Math.max(1, bitsPerPixel >> 3);
  const maxValue = (1 << Math.min(depth, 8)) - 1;
  const read = (row: Uint8Array, index: number): number => {
    if (depth === 8) return row[index]!;
    if (depth === 16) return row[index * 2]!;
    const bit = index * depth;
    return (row[bit >> 3]! >> (8 - depth - (bit & 7))) & maxValue;
  };
  const readWide = (row: Uint8Array, index: number): number =>
    depth === 16 ? (row[index * 2]! << 8) | row[index * 2 + 1]! : read(row, index);
  const key = transparency && colourType !== 3 ? new DataView(transparency.buffer, transparency.byteOffset) : null;
  const scale = (value: number) => (depth < 8 && colourType !== 3 ? Math.round((value * 255) / maxValue) : value);

  const passes = interlaced ? ADAM7 : ([[0, 0, 1, 1]] as const);
  let at = 0;
  for (const [x0, y0, dx, dy] of passes) {
    const passWidth = Math.ceil((width - x0) / dx);
    const passHeight = Math.ceil((height - y0) / dy);
    if (passWidth <= 0 || passHeight <= 0) continue;
    const rowBytes = Math.ceil((passWidth * bitsPerPixel) / 8);
    const rows = unfilter(data, at, passHeight, rowBytes, step);
    at += passHeight * (rowBytes + 1);
    rows.forEach((row, py) => {
      const y = y0 + py * dy;
      for (let px = 0; px < passWidth; px++) {
        const pixel = y * width + x0 + px * dx;
        const first = px * channels;
        if (colourType === 3) {
          const index = read(row, first);
          samples.set(palette.subarray(index * 3, index * 3 + 3), pixel * 3);
          if (transparency && index < transparency.length) alpha[pixel] = transparency[index]!;
          continue;
        }
        for (let c = 0; c < outChannels; c++) samples[pixel * outChannels + c] = scale(read(row, first + c));
        if (colourType === 4 || colourType === 6) alpha[pixel] = read(row, first + channels - 1);
        else if (key) {
          let same = true;
          for (let c = 0; c < outChannels && same; c++) same = readWide(row, first + c) === key.getUint16(c * 2);
          if (same) alpha[pixel] = 0;
        }
      }
    });
  }
  const opaque = alpha.every((value) => value === 255);
  return {
    width,
    height,
    colourSpace: gray ? 'DeviceGray' : 'DeviceRGB',
    data: samples,
    jpeg: false,
    ...(opaque ? {} : { alpha }),
  };
}
