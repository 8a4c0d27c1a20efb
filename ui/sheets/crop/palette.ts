import { loadPicture } from './cropImage';
import { dominantColors, toHex } from './dominantColors';

/** Pictures are sampled at this many pixels on their longer side at most. */
const SAMPLE_SIZE = 120;

/** Three representative colours of a picture as lower-case #rrggbb texts; null when it cannot be read. */
export async function extractPortraitPalette(dataUrl: string): Promise<string[] | null> {
  let image: HTMLImageElement;
  try {
    image = await loadPicture(dataUrl);
  } catch {
    return null;
  }
  const scale = Math.min(1, SAMPLE_SIZE / Math.max(image.naturalWidth, image.naturalHeight, 1));
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.round(image.naturalWidth * scale));
  canvas.height = Math.max(1, Math.round(image.naturalHeight * scale));
  const context = canvas.getContext('2d');
  if (!context) return null;
  context.drawImage(image, 0, 0, canvas.width, canvas.height);
  const colors = dominantColors(context.getImageData(0, 0, canvas.width, canvas.height).data, 3);
  return colors.length > 0 ? colors.map(toHex) : null;
}
