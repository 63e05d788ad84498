// Keeps the page and every file of its build in a cache named after the build, so that the game starts and plays
// offline after the first visit, and a new build (a new name) replaces the old one. The build writes VERSION and FILES.
'use strict';

const VERSION = '@VERSION@';
const CACHE = 'tumblo-' + VERSION;
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  // Checked with the server rather than taken from the browser's HTTP cache as they stand, so that the new cache
  // holds this build's files and no older one's; what the page has just loaded comes back as "not modified".
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: 'no-cache'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('tumblo-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The cache first; what it does not hold comes from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  const request = event.request.mode === 'navigate' ? './' : event.request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, {ignoreSearch: true}))
    .then((cached) => cached || fetch(event.request)));
});
