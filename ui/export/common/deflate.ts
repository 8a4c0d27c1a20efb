// Deflate for the files the exports write (PDF streams, DOCX entries), by the
// web view's own compressor where it has one: native, and fed piece by piece
// so that the page keeps drawing while a large text is compressed.

import { deflateSync, zlibSync } from 'fflate';

/** The zlib form's head (two bytes) and tail (the four-byte Adler-32), around the raw deflate data. */
const ZLIB_HEAD = 2;
const ZLIB_TAIL = 4;

function joined(chunks: readonly Uint8Array[]): Uint8Array {
  if (chunks.length === 1) return chunks[0]!;
  const whole = new Uint8Array(chunks.reduce((sum, chunk) => sum + chunk.byteLength, 0));
  let at = 0;
  for (const chunk of chunks) {
    whole.set(chunk, at);
    at += chunk.byteLength;
  }
  return whole;
}

/**
 * The pieces compressed as one: in zlib form (what a PDF reader inflates), or raw (what a ZIP
 * entry holds).
 */
export async function deflate(pieces: readonly Uint8Array[], form: 'zlib' | 'raw'): Promise<Uint8Array> {
  if (typeof CompressionStream !== 'function') {
    const whole = joined(pieces);
    return form === 'zlib' ? zlibSync(whole, { level: 6 }) : deflateSync(whole, { level: 6 });
  }
  // Written and read directly: wrapping the bytes in a response costs more than compressing them.
  const stream = new CompressionStream('deflate');
  const writer = stream.writable.getWriter();
  const written = (async () => {
    for (const piece of pieces) await writer.write(piece as Uint8Array<ArrayBuffer>);
    await writer.close();
  })();
  // A failure of the writes also fails the reads, where it is reported.
  written.catch(() => {});
  const reader = stream.readable.getReader();
  const chunks: Uint8Array[] = [];
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
  }
  const zlib = joined(chunks);
  return form === 'zlib' ? zlib : zlib.subarray(ZLIB_HEAD, zlib.byteLength - ZLIB_TAIL);
}
