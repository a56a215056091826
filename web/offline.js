// Offline use of the Triq pages, the first script of each page (a classic script, so that it
// runs even where modules do not). Opened from a file, a page cannot run: it says in the page how
// to serve the folder instead. Served, it registers the service worker (sw.js, beside this file),
// once the page has loaded, which keeps what the pages load for use without a network (what the
// page loaded before it, the worker takes from the browser's cache), and sets window.triqOffline:
// a promise that settles once the worker sees the page's requests (at once on later visits; at
// most two seconds after the registration).
(function () {
    "use strict";
    if (location.protocol === "file:") {
        window.triqOffline = new Promise(function () {});
        var folder = decodeURIComponent(location.pathname.replace(/[^/]*$/, ""));
        var show = function () {
            var box = document.createElement("div");
            box.id = "serve-hint";
            box.setAttribute("role", "alert");
            box.style.cssText = "margin: 16px; padding: 12px 16px; border: 1px solid #d9a95b; background: #fff8e8; font: 15px/1.6 sans-serif; max-width: 44em;";
            var lines = [
                "这个页面要从网站上打开：浏览器不会直接从文件运行它的程序。",
                "在这个文件夹里运行下面的命令，再打开 http://127.0.0.1:8000/ 即可：",
                "python3 -m http.server --bind 127.0.0.1 --directory '" + folder.replace(/'/g, "'\\''") + "' 8000",
                "也可以把整个文件夹原样放到任何静态网站上（任意路径下都行）；打开过一次以后，没有网络也能用。",
            ];
            lines.forEach(function (text, i) {
                var line = document.createElement(i === 2 ? "pre" : "p");
                line.style.margin = "4px 0";
                if (i === 2) line.style.cssText += "white-space: pre-wrap; overflow-wrap: anywhere; background: #fff; padding: 4px 8px;";
                line.textContent = text;
                box.appendChild(line);
            });
            document.body.insertBefore(box, document.body.firstChild);
        };
        if (document.body) show();
        else document.addEventListener("DOMContentLoaded", show);
        return;
    }
    var workers = navigator.serviceWorker;
    if (!workers || !window.isSecureContext) {
        window.triqOffline = Promise.resolve(false);
        return;
    }
    // What the page loaded before the worker saw its requests, for the worker to keep.
    var keep = function () {
        if (!workers.controller) return;
        var urls = [location.href.replace(/#.*$/, "")];
        performance.getEntriesByType("resource").forEach(function (entry) {
            urls.push(entry.name);
        });
        workers.controller.postMessage({ type: "keep", urls: urls });
    };
    window.triqOffline = new Promise(function (resolve) {
        if (workers.controller) {
            resolve(true);
            return;
        }
        var settle = function () {
            resolve(!!workers.controller);
        };
        workers.addEventListener("controllerchange", settle, { once: true });
        var script = new URL("sw.js", document.currentScript.src);
        // Once the page has loaded: the worker's start does not slow the first visit's drawing.
        var register = function () {
            setTimeout(settle, 2000);
            workers.register(script).catch(settle);
        };
        if (document.readyState === "complete") register();
        else window.addEventListener("load", register, { once: true });
    });
    window.triqOffline.then(keep);
    window.addEventListener("load", function () {
        window.triqOffline.then(keep);
    });
})();
