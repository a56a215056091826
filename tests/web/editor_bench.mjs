// The editor page with a record of ten million entries (passes), in headless Chromium: how long
// opening it, going to its end and playing a move take, and the module's memory after each.
// A measurement, not a test:
//   node editor_bench.mjs SITE_DIR
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchChromium, serve } from "./browser.mjs";

const site = path.resolve(process.argv[2] ?? "");
if (!process.argv[2]) {
    console.error("usage: node editor_bench.mjs SITE_DIR");
    process.exit(2);
}
const ENTRIES = 10_000_000;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "triq-editor-bench-"));
const file = path.join(work, "ten-million.tqp");
const pass = Buffer.from([21, 0, 0, 0, 20, 0, 0, 0]);
const block = Buffer.concat(Array(10_000).fill(pass));
const out = fs.openSync(file, "w");
const head = Buffer.from([0xff, 0xff, 0, 0, 0, 0]);
head.writeUInt32LE(ENTRIES, 2);
fs.writeSync(out, head);
for (let i = 0; i < ENTRIES / 10_000; ++i) fs.writeSync(out, block);
fs.closeSync(out);

const server = await serve(site);
const browser = await launchChromium();
const page = await browser.newPage({ viewport: { width: 1000, height: 820 } });
await page.addInitScript(() => {
    window.showOpenFilePicker = undefined;
});
await page.goto(`${server.base}/index.html`);
await page.waitForFunction(() => document.body.classList.contains("ready"));
const memory = () => page.evaluate(() => Math.round(document.querySelector("triq-board").Module.HEAPU8.length / 1e6));
const timed = async (what, action) => {
    const start = performance.now();
    await action();
    console.log(`${what}: ${Math.round(performance.now() - start)} ms, module memory ${await memory()} MB`);
};
console.log(`a new record: module memory ${await memory()} MB`);
await timed("open 10,000,000 entries", async () => {
    await page.setInputFiles("#file", file);
    await page.waitForFunction(() => document.querySelector("#title").textContent === "ten-million.tqp", null, { timeout: 120000 });
});
await timed("End", async () => {
    await page.keyboard.press("End");
    await page.waitForFunction((n) => document.querySelector("triq-board").currentMove === n, ENTRIES, { timeout: 120000 });
});
const box = await page.locator("triq-board canvas").boundingBox();
await timed("a move played", () => page.mouse.click(box.x + box.width / 2, box.y + box.width / 2));
// The record kept in the browser a second after the move: the module's buffer for its bytes.
await page.waitForTimeout(1500);
console.log(`after keeping it: module memory ${await memory()} MB`);
await browser.close();
server.close();
fs.rmSync(work, { recursive: true, force: true });
