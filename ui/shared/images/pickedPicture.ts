// The one door for a picture the author picks from disk (cover, avatar, portrait,
// gallery, world map, encyclopedia pictures). The file's bytes must be a picture
// the web view can show, and its size is read from its header before anything
// is decoded: pictures too big for a page are scaled down once here, and a
// picture too big to decode at all is refused, so no page ever decodes a bomb.

import {
  pictureComplete,
  pictureKind,
  pictureMime,
  pictureSize,
  type PictureKind,
  type PictureSize,
} from './pictureHeader';

/** The largest picture kept as it is: no side over 8,192 px and no more than 40 megapixels. */
export const PICTURE_BUDGET = { side: 8192, pixels: 40_000_000 } as const;
/** Pictures over this many pixels are refused: decoding them would freeze the page. */
export const MAX_DECODED_PIXELS = 100_000_000;

export type PictureProblem = 'notPicture' | 'tooLarge';

export const NOT_A_PICTURE = 'El archivo no es una imagen válida (PNG, JPEG, GIF, WebP, AVIF, BMP o SVG).';

const megapixels = (pixels: number) => Math.round(pixels / 1_000_000);

/** A picked file that is not used, with the reason told to the author. */
export class PictureRejected extends Error {
  constructor(
    readonly reason: PictureProblem,
    message: string,
  ) {
    super(message);
    this.name = 'PictureRejected';
  }
}

function tooLarge(size: PictureSize): PictureRejected {
  return new PictureRejected(
    'tooLarge',
    `La imagen es demasiado grande (${size.width} × ${size.height} px). ` +
      `El máximo es de ${megapixels(MAX_DECODED_PIXELS)} megapíxeles.`,
  );
}

export interface CheckedPicture {
  kind: Exclude<PictureKind, 'unknown'>;
  mime: string;
  /** Null for an SVG without a fixed size of its own. */
  size: PictureSize | null;
}

/**
 * What a picked file holds, from its bytes alone; throws PictureRejected when it
 * is not a whole picture of a kind the web view shows, or too big to decode.
 */
export function checkPicture(bytes: Uint8Array): CheckedPicture {
  const kind = pictureKind(bytes);
  if (kind === 'unknown') throw new PictureRejected('notPicture', NOT_A_PICTURE);
  const size = pictureSize(bytes, kind);
  if (kind === 'svg') {
    // Drawn from its description at the size it is shown, except where it is cropped.
    if (size && !fitsBudget(size)) throw tooLarge(size);
    return { kind, mime: pictureMime(kind), size };
  }
  if (!size || size.width < 1 || size.height < 1 || !pictureComplete(bytes, kind)) {
    throw new PictureRejected('notPicture', NOT_A_PICTURE);
  }
  if (size.width * size.height > MAX_DECODED_PIXELS) throw tooLarge(size);
  return { kind, mime: pictureMime(kind), size };
}

export function fitsBudget({ width, height }: PictureSize): boolean {
  return Math.max(width, height) <= PICTURE_BUDGET.side && width * height <= PICTURE_BUDGET.pixels;
}

/** The size a picture is scaled down to so that it fits the budget, keeping its proportions. */
export function budgetSize({ width, height }: PictureSize): PictureSize {
  const scale = Math.min(
    1,
    PICTURE_BUDGET.side / Math.max(width, height),
    Math.sqrt(PICTURE_BUDGET.pixels / (width * height)),
  );
  return { width: Math.max(1, Math.floor(width * scale)), height: Math.max(1, Math.floor(height * scale)) };
}

/**
 * What to tell the author when a picked picture could not be used: the picker's
 * own text when it has one, and the reason otherwise; a picture refused for its
 * size always says so.
 */
export function pictureFailureText(error: unknown, pickerText?: string): string {
  if (error instanceof PictureRejected && (error.reason === 'tooLarge' || !pickerText)) return error.message;
  return pickerText ?? NOT_A_PICTURE;
}

function blobAsDataUrl(blob: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error('the file could not be read'));
    reader.readAsDataURL(blob);
  });
}

async function decoded(blob: Blob): Promise<{ image: HTMLImageElement; release: () => void }> {
  const url = URL.createObjectURL(blob);
  const image = new Image();
  image.src = url;
  try {
    await image.decode();
  } catch {
    URL.revokeObjectURL(url);
    throw new PictureRejected('notPicture', NOT_A_PICTURE);
  }
  return { image, release: () => URL.revokeObjectURL(url) };
}

async function scaledDown(image: HTMLImageElement, kind: PictureKind, size: PictureSize): Promise<Blob> {
  const canvas = document.createElement('canvas');
  canvas.width = size.width;
  canvas.height = size.height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('no drawing surface to scale the picture');
  context.imageSmoothingQuality = 'high';
  context.drawImage(image, 0, 0, size.width, size.height);
  // A photograph stays a JPEG; anything that may be transparent becomes a PNG.
  const type = kind === 'jpeg' ? 'image/jpeg' : 'image/png';
  const blob = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, type, 0.92));
  canvas.width = 0;
  canvas.height = 0;
  if (!blob) throw new Error('the picture could not be scaled down');
  return blob;
}

/**
 * A picked file as a data URL a page can show and store: typed by its bytes,
 * decoded once to be sure it shows, and scaled down when it is over the
 * budget. Rejects with PictureRejected when the file is not used.
 */
export async function readPickedPicture(file: Blob): Promise<string> {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const checked = checkPicture(bytes);
  const blob = new Blob([bytes], { type: checked.mime });
  const { image, release } = await decoded(blob);
  try {
    if (checked.kind === 'svg' || !checked.size || fitsBudget(checked.size)) return await blobAsDataUrl(blob);
    return await blobAsDataUrl(await scaledDown(image, checked.kind, budgetSize(checked.size)));
  } finally {
    release();
  }
}
