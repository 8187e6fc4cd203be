// Writes the page's sample pictures as GIF files into the folder given: drawn here,
// so that the page needs nothing it would have to download. The encoder serves the
// page's tests too.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

// GIF's LZW: codes grow from 9 to 12 bits, and the table starts again once full.
function lzwData(pixels) {
  const clear = 256;
  const end = 257;
  const bytes = [];
  let accumulator = 0;
  let bits = 0;
  let width = 9;
  const put = (code) => {
    accumulator |= code << bits;
    bits += width;
    while (bits >= 8) {
      bytes.push(accumulator & 0xff);
      accumulator >>>= 8;
      bits -= 8;
    }
  };
  let table = new Map();
  let next = 258;
  put(clear);
  let prefix = pixels[0];
  for (let i = 1; i < pixels.length; i++) {
    const key = prefix * 256 + pixels[i];
    const known = table.get(key);
    if (known !== undefined) {
      prefix = known;
      continue;
    }
    put(prefix);
    if (next === 4096) {
      put(clear);
      table = new Map();
      next = 258;
      width = 9;
    } else {
      table.set(key, next++);
      if (next > 1 << width && width < 12) width++;
    }
    prefix = pixels[i];
  }
  put(prefix);
  put(end);
  if (bits > 0) bytes.push(accumulator & 0xff);
  const blocks = [8]; // minimum code size
  for (let i = 0; i < bytes.length; i += 255) {
    const block = bytes.slice(i, i + 255);
    blocks.push(block.length, ...block);
  }
  blocks.push(0);
  return blocks;
}

export function gif(width, height, palette, pixelAt) {
  const pixels = new Uint8Array(width * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) pixels[y * width + x] = pixelAt(x, y);
  }
  const word = (value) => [value & 0xff, value >> 8];
  const header = [...Buffer.from('GIF87a'), ...word(width), ...word(height), 0xf7, 0, 0];
  const colours = [];
  for (let i = 0; i < 256; i++) colours.push(...palette(i));
  const image = [0x2c, ...word(0), ...word(0), ...word(width), ...word(height), 0];
  return Buffer.from([...header, ...colours, ...image, ...lzwData(pixels), 0x3b]);
}

export function writeSamples(folder) {
mkdirSync(folder, { recursive: true });

// An evening sky over hills.
writeFileSync(
  join(folder, 'SUNSET.GIF'),
  gif(
    320,
    200,
    (i) => (i < 128 ? [255, 80 + i, 40 + i] : [20, (i - 128) + 40, 30]),
    (x, y) => {
      const hill = 150 + Math.round(18 * Math.sin(x / 30) + 8 * Math.sin(x / 11));
      if (y > hill) return 128 + Math.min(127, (y - hill) * 3);
      const sun = Math.hypot(x - 200, y - 110);
      return sun < 28 ? 127 : Math.min(126, Math.floor(y * 0.7));
    },
  ),
);

// Rings of every colour of a rainbow palette.
writeFileSync(
  join(folder, 'RINGS.GIF'),
  gif(
    640,
    480,
    (i) => {
      const h = (i / 256) * 6;
      const f = h - Math.floor(h);
      const rgb = [
        [1, f, 0],
        [1 - f, 1, 0],
        [0, 1, f],
        [0, 1 - f, 1],
        [f, 0, 1],
        [1, 0, 1 - f],
      ][Math.floor(h) % 6];
      return rgb.map((c) => Math.round(c * 255));
    },
    (x, y) => Math.floor(Math.hypot(x - 320, y - 240) / 2) & 0xff,
  ),
);

// A checkerboard of grey steps, for the fat bits editor.
writeFileSync(
  join(folder, 'CHECKS.GIF'),
  gif(
    64,
    64,
    (i) => [i, i, i],
    (x, y) => (((x >> 3) + (y >> 3)) & 1 ? 40 + 4 * x : 220 - 2 * y),
  ),
);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) writeSamples(process.argv[2]);
