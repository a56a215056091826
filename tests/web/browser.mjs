// What the web tests share: the site served from this machine and Debian's chromium, headless.
import { chromium } from "playwright-core";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

// The content type of each kind of file the site holds.
export const TYPES = {
    ".html": "text/html",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".css": "text/css",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".webp": "image/webp",
    ".webmanifest": "application/manifest+json",
};

// The desktop program in the batch mode, offscreen, its settings and state kept under `work`.
// Gives its environment and batch(lines), the output of a run of those lines.
export function desktopBatch(triq, work) {
    const env = {
        ...process.env,
        QT_QPA_PLATFORM: "offscreen",
        XDG_CONFIG_HOME: path.join(work, "config"),
        XDG_STATE_HOME: path.join(work, "state"),
        XDG_RUNTIME_DIR: path.join(work, "runtime"),
    };
    fs.mkdirSync(env.XDG_RUNTIME_DIR, { mode: 0o700 });
    function batch(lines) {
        const run = spawnSync(triq, ["--batch", "--no-restore"], { input: lines.join("\n") + "\n", env, encoding: "utf8" });
        assert.equal(run.status, 0, `triq --batch failed: ${run.stderr}`);
        return run.stdout;
    }
    return { env, batch };
}

// Serves `site` at the root and `extra`'s files under /records/. Resolves to the server's base
// URL and a close().
export async function serve(site, extra) {
    const server = http.createServer((req, res) => {
        const url = new URL(req.url, "http://localhost");
        let rel;
        try {
            rel = decodeURIComponent(url.pathname).replace(/^\/+/, "");
        } catch {
            res.writeHead(400).end();
            return;
        }
        const root = extra && rel.startsWith("records/") ? extra : site;
        const file = path.resolve(root, extra && rel.startsWith("records/") ? rel.slice(8) : rel || "index.html");
        if (!file.startsWith(path.resolve(root) + path.sep)) {
            res.writeHead(403).end();
            return;
        }
        fs.readFile(file, (err, data) => {
            if (err) {
                res.writeHead(404).end();
                return;
            }
            res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] ?? "application/octet-stream" });
            res.end(data);
        });
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    return { base: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

function findChromium() {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
        } catch {
            // not on PATH
        }
    }
    throw new Error("chromium is not on PATH");
}

// The system's chromium; the sandbox stays on except for root, for whom Chromium does not start
// with it, and where the system offers none (without unprivileged user namespaces, inside a
// chroot for one, and without Debian's chromium-sandbox); `sandboxed` says which. Its pages speak
// Chinese, the language the checks read, unless a context or page is given another locale (the
// pages follow the browser's language, and headless Chromium's is English).
export async function launchChromium() {
    const { browser, sandboxed } = await launchSystemChromium();
    browser.sandboxed = sandboxed;
    const newContext = browser.newContext.bind(browser);
    const newPage = browser.newPage.bind(browser);
    browser.newContext = (options = {}) => newContext({ locale: "zh-CN", ...options });
    browser.newPage = (options = {}) => newPage({ locale: "zh-CN", ...options });
    return browser;
}

// What chromium is started with, for a browser of one's own (chromium.launchPersistentContext).
export function chromiumOptions() {
    return {
        executablePath: process.env.CHROMIUM ?? findChromium(),
        args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync"],
    };
}

async function launchSystemChromium() {
    const options = chromiumOptions();
    if (process.getuid?.() === 0) return { browser: await chromium.launch({ ...options, chromiumSandbox: false }), sandboxed: false };
    try {
        return { browser: await chromium.launch({ ...options, chromiumSandbox: true }), sandboxed: true };
    } catch (e) {
        if (!/No usable sandbox|sandboxing failed/i.test(String(e?.message))) throw e;
        console.log("note chromium has no usable sandbox here: the tests run it without one");
        return { browser: await chromium.launch({ ...options, chromiumSandbox: false }), sandboxed: false };
    }
}

// Runs the named checks, each on its own, and reports them; returns the names that failed.
// TRIQ_WEB_ONLY=REGEX runs only the checks whose names match, while working on them.
export function checker() {
    const failures = [];
    const only = process.env.TRIQ_WEB_ONLY ? new RegExp(process.env.TRIQ_WEB_ONLY) : null;
    async function check(name, body) {
        if (only && !only.test(name)) return;
        try {
            await body();
            console.log(`ok   ${name}`);
        } catch (e) {
            failures.push(name);
            console.log(`FAIL ${name}\n${e.stack ?? e}`);
        }
    }
    // Ends the run: the count and names of the checks that failed and exit status 1, or `passed`.
    function report(passed) {
        if (failures.length) {
            console.log(`${failures.length} failed: ${failures.join(", ")}`);
            process.exit(1);
        }
        console.log(passed);
    }
    return { check, failures, report };
}
