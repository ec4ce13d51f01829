// The service worker: the game's files from its own cache first, so the game starts
// without a network once it has been loaded. Each build has its own cache (its version is
// written in below when the site is built), and the caches of older builds are removed.
//
// A new build reaches the player at the latest on the second launch after it is put up: the
// page asks for this file anew at every start (never from the browser's HTTP cache), a changed
// version installs the new build's files beside the old ones, and it takes over at once; the
// page that is running says that a new version is ready, and the next start runs it.
const VERSION = '@VERSION@';
const CACHE = 'quorvell-' + VERSION;
const FILES = @FILES@;

// A file of this build as the site has it now: the browser's HTTP cache may answer only after
// the site has said its copy is current (behind a host that lets files be kept for minutes, a
// new build's cache was once filled with the old build's files). A copy the page has just
// loaded is then confirmed rather than downloaded a second time.
async function fetchFromSite(file) {
  const response = await fetch(new Request(file, { cache: 'no-cache' }));
  if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
  return response;
}

self.addEventListener('install', (event) => {
  // All or nothing: a file that cannot be had leaves the old build in place, and the next
  // start tries again.
  event.waitUntil((async () => {
    const responses = await Promise.all(FILES.map(fetchFromSite));
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map((file, i) => cache.put(file, responses[i])));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('quorvell-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
