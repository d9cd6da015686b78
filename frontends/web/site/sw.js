// The service worker: keeps every file of the game so that it starts and plays
// without a network, like an installed app. Each file is kept under a name
// that carries its content digest (the build fills in the table), so the cache
// answers first and a file that has not changed is never downloaded again.
// The page registers it at each start under the name of the build the server
// has (sw.js?build=...); a new build installs in the background by fetching
// only the files whose digest changed, takes over at once and the next start
// runs it. A kept file is checked against its digest before it is first
// served; a damaged one is fetched anew and replaced.
const BUILD = "@ROOKERY_BUILD@";
const FILES = {@ROOKERY_FILE_DIGESTS@
};
const CACHE = "rookery-files";

const scope = new URL(self.registration.scope);
const keyOf = (name) => new URL(`${name}?v=${FILES[name]}`, scope).href;

// The game file a request asks for (the page for the scope itself), if any.
function fileOf(request) {
  const url = new URL(request.url);
  if (request.method != "GET" || url.origin != scope.origin) return undefined;
  if (!url.pathname.startsWith(scope.pathname)) return undefined;
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  return Object.hasOwn(FILES, name) ? name : undefined;
}

async function digestOf(response) {
  const body = await response.clone().arrayBuffer();
  const bytes = new Uint8Array(await crypto.subtle.digest("SHA-256", body));
  return Array.from(bytes.slice(0, 8), (b) => b.toString(16).padStart(2, "0")).join("");
}

// Keeps the response when it is the version this build names.
async function keepIfCurrent(cache, name, response) {
  if (response.ok && (await digestOf(response)) == FILES[name]) {
    await cache.put(keyOf(name), response.clone());
  }
}

// Fetches a file this build needs unless its version is kept already. The
// server answers "no-cache" with validators, so what the page has just loaded
// comes from the browser's own cache after a 304: the first visit downloads
// each file once.
async function keep(cache, name) {
  if (await cache.match(keyOf(name))) return;
  const response = await fetch(new URL(name, scope));
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  await keepIfCurrent(cache, name, response);
  if (!(await cache.match(keyOf(name)))) {
    throw new Error(`${name} is not the version of build ${BUILD}`);
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => Promise.all(Object.keys(FILES).map((name) => keep(cache, name))))
      .then(() => self.skipWaiting()));
});

// Drops what no file of this build names: other versions and older caches.
async function dropOldVersions() {
  for (const name of await caches.keys()) {
    if (name != CACHE) await caches.delete(name);
  }
  const wanted = new Set(Object.keys(FILES).map(keyOf));
  const cache = await caches.open(CACHE);
  for (const request of await cache.keys()) {
    if (!wanted.has(request.url)) await cache.delete(request);
  }
}

self.addEventListener("activate", (event) => {
  event.waitUntil(dropOldVersions().then(() => self.clients.claim()));
});

// What this worker has served from the cache and found to be the version
// its build names: each kept file is checked once a run, at its first use.
const checked = new Set();

// A kept copy is served only when it is the version the build names (a disk
// fault or a tool may have damaged it); otherwise the network answers and its
// copy takes the damaged one's place.
async function answer(name, request) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(keyOf(name));
  if (kept && (checked.has(name) || (await digestOf(kept)) == FILES[name])) {
    checked.add(name);
    return kept;
  }
  if (kept) {
    console.warn(`${name}: the kept copy is damaged; fetching it anew`);
    await cache.delete(keyOf(name));
  }
  const response = await fetch(request);
  await keepIfCurrent(cache, name, response);
  return response;
}

self.addEventListener("fetch", (event) => {
  const name = fileOf(event.request);
  if (name) event.respondWith(answer(name, event.request));
});
