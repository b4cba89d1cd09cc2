// The web site served on 127.0.0.1 as any server should serve it: a file's
// brotli (.br) or gzip (.gz) copy when the browser accepts that encoding,
// with Content-Encoding and Vary: Accept-Encoding; versioned files (asked
// with ?v=) kept by caches for a year, everything else checked each time.
// Counts the bytes it sends, and can cut every connection at once.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// The copy to send for an Accept-Encoding header: [suffix, encoding].
export function pickEncoding(accept) {
  const offered = new Map();
  for (const part of String(accept || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    offered.set(name, q ? Number(q.slice(2)) : 1);
  }
  const ok = (name) => (offered.get(name) ?? offered.get('*') ?? 0) > 0;
  if (ok('br')) return ['.br', 'br'];
  if (ok('gzip')) return ['.gz', 'gzip'];
  return ['', null];
}

// options.plain: never send a compressed copy (to measure what compression saves).
export function serve(root, options = {}) {
  const sockets = new Set();
  const stats = { requests: 0, bytes: 0, byFile: {} };
  const server = http.createServer((req, res) => {
    const address = new URL(req.url, 'http://127.0.0.1');
    const name = decodeURIComponent(address.pathname);
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': address.searchParams.has('v') ? 'public, max-age=31536000, immutable' : 'no-cache',
      Vary: 'Accept-Encoding',
    };
    let send = file;
    const [suffix, encoding] = pickEncoding(req.headers['accept-encoding']);
    if (encoding && !options.plain && fs.existsSync(file + suffix)) {
      send = file + suffix;
      headers['Content-Encoding'] = encoding;
    }
    const size = fs.statSync(send).size;
    headers['Content-Length'] = size;
    ++stats.requests;
    stats.bytes += size;
    stats.byFile[name] = (stats.byFile[name] || 0) + size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else fs.createReadStream(send).pipe(res);
  });
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    port: server.address().port,
    stats,
    // No more connections, and the open ones end now: the network is gone.
    cut: () => new Promise((done) => {
      server.close(() => done());
      for (const s of sockets) s.destroy();
    }),
  })));
}
