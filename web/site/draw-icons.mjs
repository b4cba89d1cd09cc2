// Draws the game's icons (home screen, favicon) as PNG files: a white sheep
// on a green hill under a blue sky, the shape a child knows from the first
// level. Everything lies inside the middle 70% of the square, so launchers
// that cut the icon to a circle or a rounded square keep the whole sheep.
//   node draw-icons.mjs OUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

export const ICONS = [
  { name: 'icon-512.png', size: 512 },
  { name: 'icon-192.png', size: 192 },
  { name: 'apple-touch-icon.png', size: 180 },
  { name: 'favicon-32.png', size: 32 },
];

const SKY_TOP = [0x7c, 0xc8, 0xff];
const SKY_BOTTOM = [0xc9, 0xea, 0xff];
const HILL = [0x5c, 0xbf, 0x4a];
const WOOL = [0xff, 0xff, 0xff];
const WOOL_SHADE = [0xe3, 0xe8, 0xee];
const FACE = [0x3d, 0x3a, 0x44];
const EYE = [0xff, 0xff, 0xff];

const circle = (cx, cy, r) => (x, y) => (x - cx) ** 2 + (y - cy) ** 2 <= r * r;
const ellipse = (cx, cy, rx, ry) => (x, y) => ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1;
const box = (x0, y0, x1, y1) => (x, y) => x >= x0 && x <= x1 && y >= y0 && y <= y1;
const any = (...shapes) => (x, y) => shapes.some((s) => s(x, y));

// Layers from the back, in units of the icon's side (0..1, y down).
const PUFFS = [[0.40, 0.47], [0.52, 0.43], [0.63, 0.47], [0.35, 0.57], [0.50, 0.60], [0.64, 0.58], [0.44, 0.52], [0.58, 0.52]];
const LAYERS = [
  { colour: HILL, shape: ellipse(0.5, 1.05, 0.85, 0.36) },
  { colour: FACE, shape: any(box(0.40, 0.60, 0.45, 0.77), box(0.55, 0.60, 0.60, 0.77)) },
  { colour: WOOL_SHADE, shape: any(...PUFFS.map(([x, y]) => circle(x + 0.01, y + 0.015, 0.105))) },
  { colour: WOOL, shape: any(...PUFFS.map(([x, y]) => circle(x, y, 0.1))) },
  { colour: FACE, shape: any(ellipse(0.30, 0.48, 0.095, 0.11), ellipse(0.215, 0.43, 0.05, 0.025)) },
  { colour: WOOL, shape: circle(0.315, 0.39, 0.05) },
  { colour: EYE, shape: circle(0.28, 0.465, 0.022) },
  { colour: FACE, shape: circle(0.275, 0.468, 0.011) },
];

function pixel(x, y) {
  for (let i = LAYERS.length - 1; i >= 0; --i) if (LAYERS[i].shape(x, y)) return LAYERS[i].colour;
  return SKY_TOP.map((c, k) => c + (SKY_BOTTOM[k] - c) * y);
}

// RGBA rows, each pixel the mean of a 4x4 grid of samples.
export function drawIcon(size) {
  const rgba = Buffer.alloc(size * size * 4);
  const S = 4;
  for (let py = 0; py < size; ++py)
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < S; ++sy)
        for (let sx = 0; sx < S; ++sx) {
          const c = pixel((px + (sx + 0.5) / S) / size, (py + (sy + 0.5) / S) / size);
          for (let k = 0; k < 3; ++k) sum[k] += c[k];
        }
      const i = (py * size + px) * 4;
      for (let k = 0; k < 3; ++k) rgba[i + k] = Math.round(sum[k] / (S * S));
      rgba[i + 3] = 255;
    }
  return rgba;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([len, body, crc]);
}

export function encodePng(rgba, width, height) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;   // bits per channel
  header[9] = 6;   // RGBA
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) rgba.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const out = process.argv[2];
  if (!out) {
    console.error('usage: node draw-icons.mjs OUT_DIR');
    process.exit(2);
  }
  fs.mkdirSync(out, { recursive: true });
  for (const icon of ICONS) fs.writeFileSync(path.join(out, icon.name), encodePng(drawIcon(icon.size), icon.size, icon.size));
}
