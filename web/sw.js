// The service worker of the Triq pages: what a page of the folder loads is kept, so that the
// pages open without a network after the first visit. It keeps only what was asked for (the
// pictures of the screen's pixel ratio, not every set), each file once, under the folder it was
// registered from (any path of any static host). scripts/web.sh writes VERSION, a hash of the
// folder's files: a new build is a new worker, which drops what the old one kept.
const VERSION = "@VERSION@";
const CACHE = `triq-${VERSION}`;
const SCOPE = self.registration.scope;

const inScope = (url) => url.startsWith(SCOPE);
// Records and whatever else a page fetches that is not part of the build, by their names: asked
// of the network first, so that a record changed on the host is read anew; the cache answers
// when there is no network.
const BUILT = /\.(html|js|css|wasm|webmanifest|json|png|webp|svg)$|\/$/;
const isBuilt = (url) => BUILT.test(new URL(url).pathname) && !new URL(url).pathname.includes("/records/");

self.addEventListener("install", () => self.skipWaiting());

self.addEventListener("activate", (event) => {
    event.waitUntil(
        (async () => {
            for (const name of await caches.keys()) {
                if (name.startsWith("triq-") && name !== CACHE) await caches.delete(name);
            }
            await self.clients.claim();
        })(),
    );
});

// What a page loaded before the worker saw its requests: taken from the browser's own cache,
// where it still is, rather than fetched a second time.
async function keep(urls) {
    const cache = await caches.open(CACHE);
    for (const url of urls) {
        if (!inScope(url) || (await cache.match(url))) continue;
        try {
            const response = await fetch(url, { cache: "force-cache", credentials: "same-origin" });
            if (response.ok && response.type === "basic") await cache.put(url, response);
        } catch {
            // not to be had now; kept when next asked for
        }
    }
}

self.addEventListener("message", (event) => {
    if (event.data?.type === "keep" && Array.isArray(event.data.urls)) event.waitUntil(keep(event.data.urls));
});

async function answer(request) {
    const cache = await caches.open(CACHE);
    // A page is the same page whatever its query says (?src=...).
    const navigation = request.mode === "navigate";
    if (isBuilt(request.url) || navigation) {
        const kept = await cache.match(request, { ignoreSearch: navigation });
        if (kept) return kept;
    }
    try {
        const response = await fetch(request);
        if (response.ok && response.type === "basic" && response.status === 200) {
            await cache.put(request, response.clone());
        }
        return response;
    } catch (e) {
        const kept = await cache.match(request, { ignoreSearch: navigation });
        if (kept) return kept;
        throw e;
    }
}

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || !inScope(request.url) || request.headers.has("range")) return;
    event.respondWith(answer(request));
});
