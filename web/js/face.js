// The page's Japanese face where the system has none. The page ships
// IPAGothic for its printed table (fonts/ipag.ttf, 6 MB), fetched only when
// a table is printed; a system without any Japanese face would show the
// page's Japanese as boxes, so there the page takes the shipped face for
// the screen too (html.web-face in style.css), and the browser fetches it.
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});

  // Drawn in the page's own face, a character no face has (a
  // noncharacter) comes out as the box a missing glyph gets; a Japanese
  // character drawn the same is missing too.
  const kMissing = "\uFFFF";
  const kJapanese = ["日", "の", "ミ"];

  function picture(ctx, text) {
    ctx.clearRect(0, 0, 48, 48);
    ctx.fillText(text, 4, 40);
    return ctx.getImageData(0, 0, 48, 48).data.join(",");
  }

  // Whether every one of kJapanese draws as a glyph of its own in the
  // faces the page names; true where it cannot tell (no canvas).
  function systemHasJapanese(doc) {
    const ctx = doc.createElement("canvas").getContext("2d", { willReadFrequently: true });
    if (!ctx) {
      return true;
    }
    ctx.canvas.width = 48;
    ctx.canvas.height = 48;
    ctx.font = "36px " + global.getComputedStyle(doc.body).fontFamily;
    const box = picture(ctx, kMissing);
    return kJapanese.every((c) => picture(ctx, c) !== box);
  }

  function choose(doc) {
    if (!systemHasJapanese(doc)) {
      doc.documentElement.classList.add("web-face");
    }
  }

  Minasera.face = { choose, systemHasJapanese };
})(window);
