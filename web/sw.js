// The page's service worker, for a page served over HTTP(S) (js/offline.js
// registers it; from file:// there is none). It keeps every file of one
// build — the page, its module and its face — in a cache named after the
// build, and answers from it, so that the page opens with no network. A
// new build has a new name (tools/service_worker.cmake writes the two
// lines below from the built files): the browser, which looks at this file
// at each opening online, installs it, fills its cache whole, drops the
// old one, takes the page over, and the page opens anew on the new build.
"use strict";
const kBuild = "@MINASERA_WEB_BUILD@";
const kFiles = [@MINASERA_WEB_FILES@];
const kCache = "minasera-" + kBuild;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

// Taking over from an older build, the worker tells the pages that older
// build drew, which open once more on this one (js/offline.js); a page
// whose scripts have not yet run gets the word when they do.
self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const older = (await caches.keys()).filter((n) => n.startsWith("minasera-") && n !== kCache);
    await Promise.all(older.map((n) => caches.delete(n)));
    await self.clients.claim();
    if (older.length > 0) {
      for (const page of await self.clients.matchAll({ type: "window" })) {
        page.postMessage("minasera-new-build");
      }
    }
  })());
});

// The page's own files from the cache, whatever the address's query
// (?station=RJTT&year=2026 is index.html), the folder itself as index.html;
// anything else from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) {
    return;
  }
  const scope = new URL(self.registration.scope);
  const key = url.pathname === scope.pathname ? new URL("index.html", scope).href : url.origin + url.pathname;
  event.respondWith(caches.open(kCache).then((cache) => cache.match(key))
    .then((kept) => kept || fetch(request)));
});
