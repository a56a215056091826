// What the web tests share: the site served from this machine and Debian's chromium, headless.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const TYPES = {
    ".html": "text/html",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".css": "text/css",
    ".wasm": "application/wasm",
    ".png": "image/png",
};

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
// with it, and where the system offers none. Its pages speak Chinese, the language the checks
// read, unless a context or page is given another locale (the pages follow the browser's
// language, and headless Chromium's is English).
export async function launchChromium() {
    const browser = await launchSystemChromium();
    const newContext = browser.newContext.bind(browser);
    const newPage = browser.newPage.bind(browser);
    browser.newContext = (options = {}) => newContext({ locale: "zh-CN", ...options });
    browser.newPage = (options = {}) => newPage({ locale: "zh-CN", ...options });
    return browser;
}

async function launchSystemChromium() {
    const options = {
        executablePath: process.env.CHROMIUM ?? findChromium(),
        args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync"],
    };
    if (process.getuid?.() === 0) return chromium.launch({ ...options, chromiumSandbox: false });
    try {
        return await chromium.launch({ ...options, chromiumSandbox: true });
    } catch (e) {
        if (!/No usable sandbox|sandboxing failed/i.test(String(e?.message))) throw e;
        return chromium.launch({ ...options, chromiumSandbox: false });
    }
}

// Runs the named checks, each on its own, and reports them; returns the names that failed.
export function checker() {
    const failures = [];
    async function check(name, body) {
        try {
            await body();
            console.log(`ok   ${name}`);
        } catch (e) {
            failures.push(name);
            console.log(`FAIL ${name}\n${e.stack ?? e}`);
        }
    }
    return { check, failures };
}
