// Writes to its standard output a real PNG of the width and height given as arguments
// (8-bit grey, every pixel black) without holding its pixels in memory: a few hundred
// kilobytes on disk that decode to width × height bytes or more.
// Usage: node bigPng.mjs <width> <height>
import { createDeflate } from 'node:zlib';

const [width, height] = process.argv.slice(2).map(Number);
if (!(width > 0 && height > 0)) {
  process.stderr.write('usage: bigPng.mjs <width> <height>\n');
  process.exit(2);
}

const table = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const b of bytes) c = table[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

const header = Buffer.alloc(13);
header.writeUInt32BE(width, 0);
header.writeUInt32BE(height, 4);
header[8] = 8; // bit depth
header[9] = 0; // grey

const deflate = createDeflate({ level: 9 });
const parts = [];
deflate.on('data', (part) => parts.push(part));
deflate.on('end', () => {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  process.stdout.write(
    Buffer.concat([
      signature,
      chunk('IHDR', header),
      chunk('IDAT', Buffer.concat(parts)),
      chunk('IEND', Buffer.alloc(0)),
    ]),
  );
});

const row = Buffer.alloc(1 + width); // filter byte 0, then the row's pixels
let written = 0;
const more = () => {
  while (written < height) {
    written += 1;
    if (!deflate.write(row)) return deflate.once('drain', more);
  }
  deflate.end();
};
more();
