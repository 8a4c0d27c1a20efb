// @vitest-environment node
// Picked files told apart by their bytes: real pictures made by ImageMagick (and a
// 20000 × 20000 PNG written without holding its pixels), files that only claim to be
// pictures, and the size budget that decides what is scaled down or refused.
import { execFile } from 'node:child_process';
import path from 'node:path';
import { promisify } from 'node:util';
import { beforeAll, describe, expect, it } from 'vitest';
import {
  budgetSize,
  checkPicture,
  fitsBudget,
  MAX_DECODED_PIXELS,
  NOT_A_PICTURE,
  PICTURE_BUDGET,
  pictureFailureText,
  PictureRejected,
} from './pickedPicture';
import { pictureKind, pictureSize } from './pictureHeader';

const run = promisify(execFile);
const BIG_PNG = path.resolve(__dirname, '../../../tests/e2e/support/bigPng.mjs');

async function magick(size: string, output: string, ...options: string[]): Promise<Uint8Array> {
  const { stdout } = await run('convert', ['-size', size, ...options, output], {
    encoding: 'buffer',
    maxBuffer: 64 * 1024 * 1024,
  });
  return new Uint8Array(stdout);
}

const text = (value: string) => new TextEncoder().encode(value);
const SCRIPTED_SVG =
  '<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="120" height="90px">' +
  '<script>parent.ran = true</script><rect width="120" height="90" fill="teal"/></svg>';

const files: Record<string, Uint8Array> = {};

beforeAll(async () => {
  const small = (output: string, ...options: string[]) => magick('37x23', output, 'gradient:red-blue', ...options);
  [
    files.png,
    files.jpeg,
    files.progressive,
    files.gif,
    files.webpLossy,
    files.webpLossless,
    files.webpAlpha,
    files.bmp,
    files.avif,
    files.photo,
    files.panorama,
  ] = await Promise.all([
    small('png:-'),
    small('jpg:-'),
    small('jpg:-', '-interlace', 'Plane'),
    small('gif:-'),
    small('webp:-'),
    small('webp:-', '-define', 'webp:lossless=true'),
    magick('37x23', 'webp:-', 'xc:#ff000080'),
    small('bmp:-'),
    small('avif:-'),
    magick('6000x4000', 'jpg:-', 'gradient:steelblue-darkgreen'),
    magick('10000x3000', 'png:-', 'xc:navy'),
  ]);
  const { stdout } = await run('node', [BIG_PNG, '20000', '20000'], { encoding: 'buffer', maxBuffer: 8 << 20 });
  files.bomb = new Uint8Array(stdout);
}, 300_000);

describe('the header reader', () => {
  it.each([
    ['png', 'png', 37, 23],
    ['jpeg', 'jpeg', 37, 23],
    ['progressive', 'jpeg', 37, 23],
    ['gif', 'gif', 37, 23],
    ['webpLossy', 'webp', 37, 23],
    ['webpLossless', 'webp', 37, 23],
    ['webpAlpha', 'webp', 37, 23],
    ['bmp', 'bmp', 37, 23],
    ['avif', 'avif', 37, 23],
    ['photo', 'jpeg', 6000, 4000],
    ['bomb', 'png', 20000, 20000],
  ])('reads a %s file as %s of %i × %i', (name, kind, width, height) => {
    const bytes = files[name]!;
    expect(pictureKind(bytes)).toBe(kind);
    expect(pictureSize(bytes)).toEqual({ width, height });
  });

  it('reads an SVG by its own width and height, and none when it has no fixed size', () => {
    expect(pictureSize(text(SCRIPTED_SVG))).toEqual({ width: 120, height: 90 });
    expect(pictureSize(text('<svg viewBox="0 0 10 10" width="100%"/>'))).toBeNull();
  });
});

describe('a picked file', () => {
  const rejected = (bytes: Uint8Array) => {
    try {
      checkPicture(bytes);
    } catch (error) {
      return error instanceof PictureRejected ? error.reason : `other: ${String(error)}`;
    }
    return 'kept';
  };

  it.each<[string, () => Uint8Array, string]>([
    ['a text file named .png', () => text('Capítulo 1. Érase una vez…\n'), 'notPicture'],
    ['an empty file', () => new Uint8Array(0), 'notPicture'],
    ['a PNG cut off halfway', () => files.png!.subarray(0, files.png!.length >> 1), 'notPicture'],
    ['a PNG cut off inside its header', () => files.png!.subarray(0, 20), 'notPicture'],
    ['a JPEG cut off halfway', () => files.photo!.subarray(0, files.photo!.length >> 1), 'notPicture'],
    ['an HTML page', () => text('<!doctype html><html><body>hola</body></html>'), 'notPicture'],
    ['the 20000 × 20000 PNG', () => files.bomb!, 'tooLarge'],
    ['an SVG declaring 20000 × 20000 px', () => text('<svg width="20000" height="20000"/>'), 'tooLarge'],
    ['an SVG with a script (shown only as a picture)', () => text(SCRIPTED_SVG), 'kept'],
    ['the 6000 × 4000 JPEG', () => files.photo!, 'kept'],
    ['a 10000 × 3000 PNG (scaled down on upload)', () => files.panorama!, 'kept'],
    ['a GIF', () => files.gif!, 'kept'],
    ['an AVIF', () => files.avif!, 'kept'],
  ])('%s is %s', (_name, bytes, outcome) => {
    expect(rejected(bytes())).toBe(outcome);
  });

  it('is typed by its bytes, not by its name', () => {
    expect(checkPicture(files.png!)).toEqual({ kind: 'png', mime: 'image/png', size: { width: 37, height: 23 } });
    expect(checkPicture(text(SCRIPTED_SVG)).mime).toBe('image/svg+xml');
  });
});

describe('the size budget', () => {
  it.each([
    [6000, 4000, 6000, 4000],
    [8192, 4882, 8192, 4882],
    [10000, 3000, 8192, 2457],
    [9000, 6000, 7745, 5163],
    [3000, 20000, 1228, 8192],
    [10000, 10000, 6324, 6324],
  ])('keeps %i × %i within the budget as %i × %i', (width, height, outWidth, outHeight) => {
    const size = budgetSize({ width, height });
    expect(size).toEqual({ width: outWidth, height: outHeight });
    expect(fitsBudget(size)).toBe(true);
    expect(fitsBudget({ width, height })).toBe(width === outWidth && height === outHeight);
  });

  it('refuses beyond what can be decoded, and says by how much', () => {
    expect(PICTURE_BUDGET.pixels).toBeLessThan(MAX_DECODED_PIXELS);
    expect(() => checkPicture(files.bomb!)).toThrow('La imagen es demasiado grande (20000 × 20000 px)');
  });
});

describe('the message a picker shows', () => {
  const notPicture = new PictureRejected('notPicture', NOT_A_PICTURE);
  const tooLarge = new PictureRejected('tooLarge', 'La imagen es demasiado grande (1 × 1 px).');
  it.each<[string, unknown, string | undefined, string]>([
    ['its own text for a file that is not a picture', notPicture, 'Error al subir imagen.', 'Error al subir imagen.'],
    ['the reason when it has no text of its own', notPicture, undefined, NOT_A_PICTURE],
    ['the size whatever its own text', tooLarge, 'Error al subir imagen.', tooLarge.message],
    ['its own text for a store failure', new Error('disk full'), 'Error al subir imagen.', 'Error al subir imagen.'],
  ])('is %s', (_name, error, pickerText, shown) => {
    expect(pictureFailureText(error, pickerText)).toBe(shown);
  });
});
