// The page's service worker: keeps this version's files so that the game loads, and plays with
// its saved progress, without a network. The page itself is asked of the network first (so that
// a new version is seen on the next visit) and taken from the copy when there is none; the
// other files have their content's hash in their names and are taken from the copy. A new
// version (a new sw.js, which the browser looks for at every visit) keeps its own files, takes
// over at once and drops the old version's. StageSite.py fills in the version and the files.
const VERSION = '';
const FILES = [];
const CACHE = 'gemisles-' + VERSION;
// How long the page waits for the network before it plays from the copy.
const NETWORK_WAIT_MS = 4000;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('gemisles-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

function fromNetworkOrCopy(request) {
  return new Promise((resolve, reject) => {
    let settled = false;
    const copy = () => caches.match('./', { cacheName: CACHE }).then((kept) => {
      if (!settled && kept) {
        settled = true;
        resolve(kept);
      }
      return kept;
    });
    const timer = setTimeout(copy, NETWORK_WAIT_MS);
    fetch(request).then((response) => {
      clearTimeout(timer);
      if (!settled) {
        settled = true;
        resolve(response);
      }
    }, () => {
      clearTimeout(timer);
      copy().then((kept) => {
        if (!kept && !settled) reject(new Error('offline, and no copy of the page'));
      });
    });
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  if (request.mode === 'navigate') {
    event.respondWith(fromNetworkOrCopy(request));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE }).then((kept) => kept || fetch(request)));
});
