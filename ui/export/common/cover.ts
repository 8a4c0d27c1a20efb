// The one cover reader of the PDF, DOCX and EPUB files. A cover is read from its
// file (or data URL), typed by its bytes, and kept as it is when it is a PNG or
// a JPEG; any other picture the page can show is drawn to a PNG. A cover that
// cannot be read gives null and the export goes on without it.

import { readFile } from '../../data/host/files';
import type { ImageRef } from '../../data/types';
import { logFailure } from '../../data/failure';
import { MAX_DECODED_PIXELS } from '../../shared/images/pickedPicture';
import { pictureKind, pictureMime, pictureSize } from '../../shared/images/pictureHeader';
import { bytesToBase64, dataUrlToBytes } from './pictureBytes';

export interface CoverPicture {
  bytes: Uint8Array;
  type: 'png' | 'jpeg';
  /** "png" or "jpg", for file names. */
  extension: 'png' | 'jpg';
  mime: 'image/png' | 'image/jpeg';
  width: number;
  height: number;
}

/** Converted pictures are drawn at most this many pixels on their longer side. */
const MAX_DRAWN_SIDE = 2400;
/** Pictures without their own size (some SVG files) are drawn at this width. */
const DEFAULT_DRAWN_WIDTH = 1200;

async function coverBytes(ref: string): Promise<Uint8Array> {
  if (/^data:/i.test(ref)) return dataUrlToBytes(ref);
  if (/^[a-z][a-z0-9+.-]*:\/\//i.test(ref) && !/^file:/i.test(ref)) {
    throw new Error(`a cover at ${ref} is not a local picture`);
  }
  return readFile(ref);
}

function loadImage(url: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error('the picture cannot be shown'));
    image.src = url;
  });
}

async function withImage<T>(
  bytes: Uint8Array,
  mime: string,
  read: (image: HTMLImageElement) => Promise<T> | T,
): Promise<T> {
  const url = URL.createObjectURL(new Blob([bytes as BlobPart], { type: mime }));
  try {
    return await read(await loadImage(url));
  } finally {
    URL.revokeObjectURL(url);
  }
}

async function drawToPng(image: HTMLImageElement): Promise<{ bytes: Uint8Array; width: number; height: number }> {
  let width = image.naturalWidth;
  let height = image.naturalHeight;
  if (!width || !height) {
    width = DEFAULT_DRAWN_WIDTH;
    height = Math.round(DEFAULT_DRAWN_WIDTH * 1.5);
  }
  const scale = Math.min(1, MAX_DRAWN_SIDE / Math.max(width, height));
  width = Math.max(1, Math.round(width * scale));
  height = Math.max(1, Math.round(height * scale));
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('no drawing surface');
  context.drawImage(image, 0, 0, width, height);
  const blob = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, 'image/png'));
  if (!blob) throw new Error('the picture could not be drawn');
  return { bytes: new Uint8Array(await blob.arrayBuffer()), width, height };
}

/** The cover as a PNG or JPEG picture, or null (logged) when it cannot be read. */
export async function readCover(ref: ImageRef | null | undefined): Promise<CoverPicture | null> {
  if (!ref) return null;
  try {
    const bytes = await coverBytes(ref);
    const kind = pictureKind(bytes);
    if (kind === 'unknown') throw new Error('the file is not a picture');
    // Told by its header, before anything is decoded: a cover stored before pictures were checked
    // on upload may be too big to draw.
    const size = pictureSize(bytes, kind);
    if (size && size.width * size.height > MAX_DECODED_PIXELS) {
      throw new Error(`the picture is too large to draw (${size.width} × ${size.height} px)`);
    }
    return await withImage(bytes, pictureMime(kind), async (image) => {
      if (kind === 'png' || kind === 'jpeg') {
        if (!image.naturalWidth || !image.naturalHeight) throw new Error('the picture has no size');
        return {
          bytes,
          type: kind,
          extension: kind === 'png' ? 'png' : 'jpg',
          mime: kind === 'png' ? 'image/png' : 'image/jpeg',
          width: image.naturalWidth,
          height: image.naturalHeight,
        };
      }
      const drawn = await drawToPng(image);
      return { ...drawn, type: 'png', extension: 'png', mime: 'image/png' };
    });
  } catch (error) {
    logFailure('Scale image error:', error);
    return null;
  }
}

export function coverDataUrl(cover: CoverPicture): string {
  return `data:${cover.mime};base64,${bytesToBase64(cover.bytes)}`;
}

/** The cover as a base64 data URL, or null when there is none or it cannot be read. */
export async function imagePathToDataUrl(value: ImageRef | null | undefined): Promise<string | null> {
  const cover = await readCover(value);
  return cover ? coverDataUrl(cover) : null;
}
