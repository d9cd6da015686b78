// The service worker: keeps every file of the game so that it starts and plays
// without a network. The network answers first when there is one, so a new
// build is picked up at once; the cache answers when there is none. The cache
// name carries the build's digest (filled in by the build).
const CACHE = "rookery-@ROOKERY_BUILD@";
const FILES = ["./", @ROOKERY_OFFLINE_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n != CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method != "GET" || new URL(request.url).origin != self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, {ignoreSearch: true}).then((r) => r || Response.error())));
});
