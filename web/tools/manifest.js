// Writes the built page's web app manifest (manifest.webmanifest), with
// the program's name and colour from the core, by the module just built:
//   node web/tools/manifest.js SITE_DIR
// The icons are app/icons', copied beside it; the page opens on its own
// like an application (display standalone) from a tablet's home screen.
"use strict";
const fs = require("fs");
const path = require("path");

const site = process.argv[2];
const Minasera = require(path.resolve(site, "js/core.js"));
Minasera.loadCore(require(path.resolve(site, "js/minasera.js"))).then((core) => {
  const facts = core.facts();
  const manifest = {
    name: facts.programName,
    short_name: facts.programName,
    lang: "ja",
    start_url: "./index.html",
    scope: "./",
    display: "standalone",
    background_color: facts.colors.plainBack,
    theme_color: facts.colors.title,
    icons: [
      { src: "minasera.svg", sizes: "any", type: "image/svg+xml" },
      { src: "minasera-48.png", sizes: "48x48", type: "image/png" },
    ],
  };
  fs.writeFileSync(path.join(site, "manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");
});
