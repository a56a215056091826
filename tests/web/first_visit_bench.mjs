// What a visit of the viewer costs, in headless Chromium (Debian's chromium), never run by the
// tests:
//   node first_visit_bench.mjs SITE_DIR TRIQ_BINARY [ROUNDS [PAGE]]
// A record of 300 moves is made by `triq --batch`; for a device pixel ratio of 1 and of 2, each
// round opens PAGE?src=that record (viewer.html unless given; an older build's index.html, to
// compare) in a fresh profile (a first visit) and then again in
// the same profile (a later visit, answered by the service worker): the bytes the host served
// (every file, the worker's own fetches included) and the time from the start of the navigation
// to the element's first drawing of the record ("triq-shown"). Prints the figures of each round
// and their median.
import { chromium } from "playwright-core";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { chromiumOptions, TYPES } from "./browser.mjs";

const [siteArg, triq, roundsArg, pageArg] = process.argv.slice(2);
if (!siteArg || !triq) {
    console.error("usage: node first_visit_bench.mjs SITE_DIR TRIQ_BINARY [ROUNDS]");
    process.exit(2);
}
const site = path.resolve(siteArg);
const rounds = Number(roundsArg ?? 7);
const work = fs.mkdtempSync(path.join(os.tmpdir(), "triq-web-bench-"));

// 300 moves: clicks at points drawn at random (a click on an occupied point plays nothing),
// topped up with passes.
let seed = 7;
const random = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
};
const clicks = Array.from({ length: 300 }, () => `click ${1 + random(19)} ${1 + random(19)}`);
const record = path.join(work, "game300.tqp");
const batch = (script) =>
    spawnSync(triq, ["--batch", "--no-restore"], {
        input: `${script.join("\n")}\n`,
        env: { ...process.env, QT_QPA_PLATFORM: "offscreen", XDG_CONFIG_HOME: work, XDG_STATE_HOME: work },
        encoding: "utf8",
    }).stdout;
const played = Number(/move \d+ of (\d+)/.exec(batch([...clicks, "dump"]))[1]);
const passes = Array(Math.max(0, 300 - played)).fill("command ID_PASS");
const moves = /move \d+ of (\d+)/.exec(batch([...clicks, ...passes, `save ${record}`, "dump"]))[1];

let served = [];
const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, "http://localhost").pathname).replace(/^\/+/, "");
    const file = rel === "game300.tqp" ? record : path.join(site, rel || "index.html");
    if (!file.startsWith(site) && file !== record) return res.writeHead(403).end();
    fs.readFile(file, (err, data) => {
        if (err) return res.writeHead(404).end();
        served.push({ path: rel, bytes: data.length });
        res.writeHead(200, {
            "Content-Type": TYPES[path.extname(file)] ?? "application/octet-stream",
            "Last-Modified": fs.statSync(file).mtime.toUTCString(),
        });
        res.end(data);
    });
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const url = `http://127.0.0.1:${server.address().port}/${pageArg ?? "viewer.html"}?src=game300.tqp&numbers=ten`;

const browser = await chromium.launch({ ...chromiumOptions(), chromiumSandbox: false });

// The time of the first drawing, from the start of the navigation.
const FIRST_DRAWING = () => {
    document.addEventListener(
        "triq-shown",
        () => {
            if (window.firstDrawing === undefined) window.firstDrawing = performance.now();
        },
        true,
    );
};

async function visit(context) {
    const page = await context.newPage();
    await page.addInitScript(FIRST_DRAWING);
    await page.goto(url);
    await page.waitForFunction(() => window.firstDrawing !== undefined);
    const ms = await page.evaluate(() => window.firstDrawing);
    return { page, ms };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`record: ${moves} moves; ${rounds} rounds`);
for (const ratio of [1, 2]) {
    const first = [];
    const later = [];
    let bytes = 0;
    let files = "";
    for (let round = 0; round < rounds; ++round) {
        const context = await browser.newContext({ viewport: { width: 900, height: 800 }, deviceScaleFactor: ratio });
        served = [];
        const one = await visit(context);
        // Until the worker has kept the page's files: what a first visit transfers in all.
        // (Polled here: page.waitForFunction would take the promise for a true value.)
        for (let i = 0; i < 100; ++i) {
            const kept = await one.page.evaluate(async () => {
                if (!(await navigator.serviceWorker.getRegistration())) return true; // a page without one
                if (!navigator.serviceWorker.controller || (await caches.keys()).length !== 1) return false;
                const urls = (await (await caches.open((await caches.keys())[0])).keys()).map((r) => r.url);
                return urls.some((u) => u.endsWith(".tqp"));
            });
            if (kept) break;
            await one.page.waitForTimeout(100);
        }
        await one.page.waitForTimeout(500);
        bytes = served.reduce((sum, s) => sum + s.bytes, 0);
        files = served.map((s) => `${s.path} ${s.bytes}`).join(", ");
        first.push(one.ms);
        await one.page.close();
        served = [];
        const two = await visit(context);
        later.push(two.ms);
        if (served.some((s) => s.path !== "game300.tqp")) console.log(`  later visit fetched: ${served.map((s) => s.path)}`);
        await context.close();
    }
    console.log(`ratio ${ratio}: first visit ${(bytes / 1024).toFixed(1)} KB (${bytes} bytes): ${files}`);
    console.log(`  first drawing, first visit: median ${median(first).toFixed(1)} ms (${first.map((v) => v.toFixed(0)).join(" ")})`);
    console.log(`  first drawing, later visit: median ${median(later).toFixed(1)} ms (${later.map((v) => v.toFixed(0)).join(" ")})`);
}
await browser.close();
server.close();
fs.rmSync(work, { recursive: true, force: true });
