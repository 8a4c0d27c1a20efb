// What a picture's data URL says about the file it becomes.

const IMAGE_HEADER = /^data:image\/([A-Za-z+]+);base64,/;

/** File extension for a picture's data URL: jpg, png, webp, avif, or the subtype itself (gif, svg+xml). */
export function dataUrlExtension(dataUrl: string): string {
  const subtype = IMAGE_HEADER.exec(dataUrl)?.[1]?.toLowerCase();
  if (!subtype) return 'jpg';
  return subtype === 'jpeg' ? 'jpg' : subtype;
}

/** The bytes of a data URL's base64 payload (the text after the first comma, or all of it). */
export function dataUrlBytes(dataUrl: string): Uint8Array {
  const comma = dataUrl.indexOf(',');
  const binary = atob(comma < 0 ? dataUrl : dataUrl.slice(comma + 1));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

const MIME_TYPES: Record<string, string> = {
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  png: 'image/png',
  webp: 'image/webp',
  avif: 'image/avif',
  gif: 'image/gif',
  svg: 'image/svg+xml',
  'svg+xml': 'image/svg+xml',
  bmp: 'image/bmp',
  ico: 'image/x-icon',
  'x-icon': 'image/x-icon',
  tif: 'image/tiff',
  tiff: 'image/tiff',
};

/**
 * MIME type of a picture file from its extension ('' when unknown, which lets the
 * browser sniff raster formats). An SVG only shows with its proper type.
 */
export function pictureMimeType(path: string): string {
  const name = path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
  const dot = name.lastIndexOf('.');
  return dot < 0 ? '' : (MIME_TYPES[name.slice(dot + 1).toLowerCase()] ?? '');
}
