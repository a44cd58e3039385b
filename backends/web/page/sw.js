// The offline copy of the site: every file of one build, cached on the first visit. The page
// is asked of the network first (so a new build reaches the next visit) and of the cache when
// the network fails or is slow; the build's other files carry its id and come from the cache.
'use strict';
const BUILD = '@BUILD@';
const CACHE = 'cardorin-' + BUILD;
const FILES = @FILES@;
const PAGE_TIMEOUT_MS = 4000;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  // The page's request goes out while the worker itself starts, not after.
  const preload = self.registration.navigationPreload
                      ? self.registration.navigationPreload.enable().catch(() => {})
                      : Promise.resolve();
  event.waitUntil(preload.then(() => caches.keys())
                      .then(keys => Promise.all(keys.filter(k => k.startsWith('cardorin-') &&
                                                                 k !== CACHE)
                                                    .map(k => caches.delete(k))))
                      .then(() => self.clients.claim()));
});

function fromCache(request) {
  return caches.open(CACHE).then(cache => cache.match(request, {ignoreSearch:
                                                                request.mode === 'navigate'}));
}

// The network's page (the one asked for as the worker started, if it was), unless it fails or
// takes too long; then the cached one.
function page(event) {
  const request = event.request;
  const asked = Promise.resolve(event.preloadResponse)
                    .catch(() => null)
                    .then(preloaded => preloaded || fetch(request));
  const network = asked.then(response => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then(cache => cache.put('./', copy));
    }
    return response;
  });
  const late = new Promise(resolve => setTimeout(resolve, PAGE_TIMEOUT_MS));
  return Promise.race([network.catch(() => null), late.then(() => null)])
      .then(response => response || fromCache('./'))
      .then(response => response || network);
}

self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(event));
    return;
  }
  event.respondWith(fromCache(request).then(hit => hit || fetch(request)));
});
