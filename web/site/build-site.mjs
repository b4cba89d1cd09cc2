// Puts the web site together beside what emscripten wrote (index.js,
// index.wasm, index.data): the page with the build's version and file
// sizes, the service worker, the web app manifest, the icons, and a gzip
// and a brotli copy of every file that compresses.
//   node build-site.mjs SITE_DIR
import { execFile } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import { ICONS, drawIcon, encodePng } from './draw-icons.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const SITE = path.resolve(process.argv[2] || '');
const THEME = '#1d2b3a';
const GAME_FILES = ['index.js', 'index.wasm', 'index.data'];
// Served compressed; the pictures are compressed already.
const COMPRESSED = ['index.html', 'index.js', 'index.wasm', 'index.data', 'sw.js', 'manifest.webmanifest'];

if (!process.argv[2] || !GAME_FILES.every((f) => fs.existsSync(path.join(SITE, f)))) {
  console.error(`usage: node build-site.mjs SITE_DIR (with ${GAME_FILES.join(', ')} in it)`);
  process.exit(2);
}

const hash = crypto.createHash('sha256');
const sizes = {};
for (const f of GAME_FILES) {
  const bytes = fs.readFileSync(path.join(SITE, f));
  hash.update(bytes);
  sizes[f] = bytes.length;
}
// A new page or service worker is a new version too, so offline copies follow it.
for (const f of ['index.html', 'sw.js', 'draw-icons.mjs', 'build-site.mjs']) hash.update(fs.readFileSync(path.join(HERE, f)));
const version = hash.digest('hex').slice(0, 12);

// Every file's gzip and brotli copies are written at the same time: brotli
// at its best takes seconds on the .wasm alone, with a core to itself.
const run = promisify(execFile);
async function compress(files) {
  await Promise.all(files.flatMap((f) => {
    const file = path.join(SITE, f);
    return [run('gzip', ['-9', '-n', '-k', '-f', file]), run('brotli', ['-q', '11', '-k', '-f', file])];
  }));
}
// The loading bar weighs each file by what it costs over the wire.
const wireSizes = {};
await compress(GAME_FILES);
for (const f of GAME_FILES) wireSizes[f] = fs.statSync(path.join(SITE, f + '.br')).size;

for (const icon of ICONS) fs.writeFileSync(path.join(SITE, icon.name), encodePng(drawIcon(icon.size), icon.size, icon.size));

const manifest = {
  name: 'Slidehaul',
  short_name: 'Slidehaul',
  description: 'Slide the pieces, clear the way and build your town.',
  start_url: './index.html',
  scope: './',
  display: 'fullscreen',
  orientation: 'portrait',
  background_color: THEME,
  theme_color: THEME,
  icons: [
    { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
    { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
  ],
};
fs.writeFileSync(path.join(SITE, 'manifest.webmanifest'), JSON.stringify(manifest, null, 1) + '\n');

const fill = (text, values) => text.replace(/@([A-Z]+)@/g, (m, key) => (key in values ? values[key] : m));
fs.writeFileSync(path.join(SITE, 'index.html'),
  fill(fs.readFileSync(path.join(HERE, 'index.html'), 'utf8'), { THEME, BUILD: JSON.stringify({ version, files: sizes, wire: wireSizes }) }));
const cached = ['index.html', ...GAME_FILES.map((f) => `${f}?v=${version}`), 'manifest.webmanifest', ...ICONS.map((i) => i.name)];
fs.writeFileSync(path.join(SITE, 'sw.js'),
  fill(fs.readFileSync(path.join(HERE, 'sw.js'), 'utf8'), { VERSION: version, FILES: JSON.stringify(cached) }));

await compress(COMPRESSED.filter((f) => !GAME_FILES.includes(f)));
const wire = COMPRESSED.map((f) => fs.statSync(path.join(SITE, f + '.br')).size).reduce((a, b) => a + b, 0);
console.log(`web site ${version}: ${(wire / 1048576).toFixed(2)} MB over the wire with brotli`);
