// The web pages in the browser's language, as the desktop program follows the system's: English
// in a browser whose language is English (or with ?lang=en), Chinese in any other (or with
// ?lang=zh); every text the pages put through tr() has its English in the site's table.
//   node language_test.mjs SITE_DIR DATA_DIR
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { checker, launchChromium, serve } from "./browser.mjs";

const [siteArg, dataDir] = process.argv.slice(2);
if (!siteArg || !dataDir) {
    console.error("usage: node language_test.mjs SITE_DIR DATA_DIR");
    process.exit(2);
}
const site = path.resolve(siteArg);
const web = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../web");

// A Chinese character or Chinese punctuation, outside the names that stay Chinese in every
// language: the centre coordinates' numerals and the language's own name 中文.
const chinese = (texts) =>
    texts.filter((t) => /[\u2e80-\u9fff\uff00-\uffef]/.test(t.replace(/中文/g, "").replace(/[一二三四五六七八九]/g, "")));

// Every text the page shows: its title, the text of its elements and the words of their
// titles, labels and hints, in the page and in the board element's shadow tree.
function pageTexts() {
    const texts = [document.title];
    const walk = (root) => {
        for (const element of root.querySelectorAll("*")) {
            if (element.matches("script, style, pre#dump")) continue;
            for (const node of element.childNodes)
                if (node.nodeType === Node.TEXT_NODE && node.textContent.trim()) texts.push(node.textContent.trim());
            for (const name of ["title", "aria-label", "placeholder"])
                if (element.getAttribute(name)) texts.push(element.getAttribute(name));
            if (element.shadowRoot) walk(element.shadowRoot);
        }
    };
    walk(document);
    return texts;
}

const server = await serve(site, path.resolve(dataDir));
const browser = await launchChromium();
const { check, failures } = checker();

async function open(locale, url, ready) {
    const context = await browser.newContext({ locale, viewport: { width: 1000, height: 820 } });
    const page = await context.newPage();
    const problems = [];
    page.on("pageerror", (e) => problems.push(e.message));
    await page.goto(`${server.base}/${url}`);
    await page.waitForFunction(ready);
    return { page, problems, close: () => context.close() };
}
const editorReady = () => document.body.classList.contains("ready");
const viewerReady = () => document.querySelector("triq-board")?.shadowRoot?.querySelector(".where")?.textContent;

await check("every text the pages translate has its English", async () => {
    // The table is an ES module in a .js file, which node reads as one only by the name .mjs
    // (node 18 does not look inside): a copy of it under that name.
    const copy = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "triq-en-")), "triq-en.mjs");
    fs.copyFileSync(path.join(site, "triq-en.js"), copy);
    const { default: entries } = await import(pathToFileURL(copy));
    const table = new Map(entries);
    const missing = [];
    for (const file of fs.readdirSync(web).filter((f) => /\.(js|html)$/.test(f))) {
        const code = fs.readFileSync(path.join(web, file), "utf8");
        for (const [, literal] of code.matchAll(/(?<![\w$.])tr\("((?:[^"\\]|\\.)*)"\)/g))
            if (!table.has(JSON.parse(`"${literal}"`))) missing.push(`${file}: ${literal}`);
        for (const [, text] of code.matchAll(/data-tr>([^<]*)</g)) if (!table.has(text)) missing.push(`${file}: ${text}`);
    }
    assert.deepEqual(missing, []);
    // The command table's texts as the editor's menus show them.
    assert.equal(table.get("后退一手"), "Back One Move");
    assert.equal(table.get("文件"), "File");
});

await check("the editor in an English browser", async () => {
    const { page, problems, close } = await open("en-US", "index.html", editorReady);
    const texts = await page.evaluate(pageTexts);
    assert.deepEqual(chinese(texts), []);
    for (const text of ["File", "Replay", "Variations", "Back One Move"]) assert.ok(texts.includes(text), text);
    assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
    assert.deepEqual(problems, []);
    await close();
});

await check("?lang=zh keeps an English browser's editor in Chinese, ?lang=en the other way", async () => {
    let { page, close } = await open("en-US", "index.html?lang=zh", editorReady);
    assert.ok((await page.evaluate(pageTexts)).includes("文件"));
    await close();
    ({ page, close } = await open("zh-CN", "index.html?lang=en", editorReady));
    assert.deepEqual(chinese(await page.evaluate(pageTexts)), []);
    await close();
});

await check("the viewer in an English browser, a record shown", async () => {
    const { page, problems, close } = await open("en-US", "viewer.html?src=records/three-moves.tqp", viewerReady);
    const texts = await page.evaluate(pageTexts);
    assert.deepEqual(chinese(texts), []);
    assert.ok(texts.includes("Move 3 of 3"), texts.join(" | "));
    assert.deepEqual(problems, []);
    await close();
});

await check("the viewer in a Chinese browser", async () => {
    const { page, close } = await open("zh-CN", "viewer.html?src=records/three-moves.tqp", viewerReady);
    const texts = await page.evaluate(pageTexts);
    assert.ok(texts.includes("第 3 手，共 3 手"), texts.join(" | "));
    assert.ok(texts.includes("跳到"));
    await close();
});

await browser.close();
server.close();
if (failures.length) {
    console.error(`${failures.length} failed: ${failures.join(", ")}`);
    process.exit(1);
}
console.log("All web language tests passed.");
