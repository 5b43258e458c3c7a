// The page's own words for a module that does not load: with no module
// there is no core to ask for them. The page built without it (web/index.html
// opened as it is in the source tree) says how to build it.
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});

  // The message for a failed start, with its reason.
  function failureText(error) {
    let reason;
    if (typeof global.createMinaseraModule !== "function") {
      reason = "js/minasera.js がありません。これは組み立てる前のページです: bash scripts/web.sh で" +
        "組み立てて、build-web/site/index.html を開いてください";
    } else if (typeof global.WebAssembly !== "object") {
      reason = "このブラウザーでは WebAssembly が使えません";
    } else {
      reason = String((error && error.message) || error);
    }
    return "計算部を読み込めませんでした（" + reason + "）";
  }

  Minasera.loading = { failureText };
})(window);
