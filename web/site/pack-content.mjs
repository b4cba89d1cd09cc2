// Copies the content folder for the web package: JSON files lose the
// whitespace between their tokens (strings and numbers are kept exactly as
// written, so every reader sees the same values), everything else is copied
// as it is. Files whose copy is already up to date are left alone.
//   node pack-content.mjs CONTENT_DIR OUT_DIR
import fs from 'node:fs';
import path from 'node:path';

// Whitespace outside strings goes; a JSON text that is not well formed as
// far as strings go (an unclosed one) is copied unchanged.
export function squeezeJson(text) {
  let out = '';
  let start = 0;
  let i = 0;
  const n = text.length;
  while (i < n) {
    const c = text[i];
    if (c === '"') {
      let j = i + 1;
      while (j < n && text[j] !== '"') j += text[j] === '\\' ? 2 : 1;
      if (j >= n) return text;
      i = j + 1;
    } else if (c === ' ' || c === '\n' || c === '\r' || c === '\t') {
      out += text.slice(start, i);
      while (i < n && (text[i] === ' ' || text[i] === '\n' || text[i] === '\r' || text[i] === '\t')) ++i;
      start = i;
    } else {
      ++i;
    }
  }
  return out + text.slice(start);
}

function copyTree(from, to) {
  fs.mkdirSync(to, { recursive: true });
  const wanted = new Set();
  for (const entry of fs.readdirSync(from, { withFileTypes: true })) {
    wanted.add(entry.name);
    const src = path.join(from, entry.name);
    const dest = path.join(to, entry.name);
    if (entry.isDirectory()) {
      copyTree(src, dest);
      continue;
    }
    const srcTime = fs.statSync(src).mtimeMs;
    if (fs.existsSync(dest) && fs.statSync(dest).mtimeMs >= srcTime) continue;
    if (entry.name.endsWith('.json')) fs.writeFileSync(dest, squeezeJson(fs.readFileSync(src, 'utf8')));
    else fs.copyFileSync(src, dest);
  }
  // A file removed from the content leaves the package too.
  for (const name of fs.readdirSync(to))
    if (!wanted.has(name)) fs.rmSync(path.join(to, name), { recursive: true, force: true });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [from, to] = process.argv.slice(2);
  if (!from || !to) {
    console.error('usage: node pack-content.mjs CONTENT_DIR OUT_DIR');
    process.exit(2);
  }
  copyTree(path.resolve(from), path.resolve(to));
}
