// Keeps the game playable offline: every file of this build is kept in a
// cache named after the build's version, and answered from there. The page
// itself is asked from the network first (so a new build is found), and
// from the cache when the network is not there. Written when the site is
// built; an older build's cache goes once this one takes over.
const VERSION = '@VERSION@';
const CACHE = 'slidehaul-' + VERSION;
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The page put what it downloaded here already; only the rest is fetched.
    for (const file of FILES) if (!(await cache.match(file))) await cache.add(file);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name.startsWith('slidehaul-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith((async () => {
      try {
        const fresh = await fetch(request);
        if (fresh.ok) return fresh;
        return (await caches.match('index.html', { cacheName: CACHE })) || fresh;
      } catch (e) {
        const kept = await caches.match('index.html', { cacheName: CACHE });
        if (kept) return kept;
        throw e;
      }
    })());
    return;
  }
  event.respondWith((async () => (await caches.match(request, { cacheName: CACHE })) || fetch(request))());
});
