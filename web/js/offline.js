// The page as an application where it is served over HTTP(S), as from an
// intranet server: its manifest (manifest.webmanifest), so that a tablet
// can put it on its home screen, and its service worker (sw.js), which
// keeps the page, its module and its face for an opening with no network.
// From file:// neither applies, and the page stays as it is.
(function (global) {
  "use strict";
  const doc = global.document;
  if (!/^https?:$/.test(global.location.protocol)) {
    return;
  }
  const link = doc.createElement("link");
  link.rel = "manifest";
  link.href = "manifest.webmanifest";
  doc.head.appendChild(link);

  const workers = global.navigator.serviceWorker;
  if (!workers) {
    return;
  }
  // A page an older build drew opens once more on the new one, which a
  // new worker has just taken over from it (sw.js).
  workers.addEventListener("message", (event) => {
    if (event.data === "minasera-new-build") {
      global.location.reload();
    }
  });
  workers.startMessages();
  workers.register("sw.js").catch(() => {
    // Refused (a private window, a browser that keeps no workers): the
    // page works as before, with the network.
  });
})(window);
