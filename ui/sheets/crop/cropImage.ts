// Cutting a picture down to a crop area, as a JPEG data URL.

/** A crop area in pixels of the source picture. */
export interface CropArea {
  x: number;
  y: number;
  width: number;
  height: number;
}

export function loadPicture(src: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.crossOrigin = 'anonymous';
    image.addEventListener('load', () => resolve(image));
    image.addEventListener('error', (error) => reject(error));
    image.src = src;
  });
}

/**
 * The area of the picture (after the optional rotation and flips) as a JPEG
 * data URL of exactly the area's size, or null when no 2D canvas is at hand.
 */
export async function cropImage(
  imageSrc: string,
  pixelCrop: CropArea,
  rotation = 0,
  flip = { horizontal: false, vertical: false },
): Promise<string | null> {
  const image = await loadPicture(imageSrc);
  const canvas = document.createElement('canvas');
  const context = canvas.getContext('2d');
  if (!context) return null;

  const angle = (rotation * Math.PI) / 180;
  const w = image.naturalWidth;
  const h = image.naturalHeight;
  canvas.width = Math.abs(Math.cos(angle)) * w + Math.abs(Math.sin(angle)) * h;
  canvas.height = Math.abs(Math.sin(angle)) * w + Math.abs(Math.cos(angle)) * h;

  context.translate(canvas.width / 2, canvas.height / 2);
  context.rotate(angle);
  context.scale(flip.horizontal ? -1 : 1, flip.vertical ? -1 : 1);
  context.translate(-w / 2, -h / 2);
  context.drawImage(image, 0, 0);

  const pixels = context.getImageData(pixelCrop.x, pixelCrop.y, pixelCrop.width, pixelCrop.height);
  canvas.width = pixelCrop.width;
  canvas.height = pixelCrop.height;
  context.putImageData(pixels, 0, 0);
  return canvas.toDataURL('image/jpeg');
}
