// The web viewer in headless Chromium against the desktop program:
//   node viewer_test.mjs SITE_DIR TRIQ_BINARY [DATA_DIR]
// SITE_DIR is what scripts/web.sh wrote. Records are made by `triq --batch`; each is replayed
// in the page by keys, the wheel and the buttons, and every position's dump is compared with
// the batch mode's dump after the same commands. Pictures of move 50 are compared with
// `triq --export --scale N` of the same position (TRIQ_WEB_SHOTS=DIR keeps the page's pictures
// there, to look at).
import { chromium } from "playwright-core";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { checker, chromiumOptions, desktopBatch, launchChromium, TYPES } from "./browser.mjs";

const [siteArg, triq, dataDir] = process.argv.slice(2);
const site = siteArg && path.resolve(siteArg);
if (!siteArg || !triq) {
    console.error("usage: node viewer_test.mjs SITE_DIR TRIQ_BINARY [DATA_DIR]");
    process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), "triq-web-"));
const records = path.join(work, "records");
fs.mkdirSync(records);

// ---- The desktop program ---------------------------------------------------------------------
const { env: triqEnv, batch } = desktopBatch(triq, work);

// The dumps in a batch run's output, in order, each with whether the command before it printed
// "disabled".
function dumps(output) {
    return output
        .split(/(?<=^end)\n/m)
        .filter((part) => part.trim() !== "")
        .map((part) => {
            const lines = part.split("\n").filter((line) => line !== "");
            const disabled = lines[0].startsWith("disabled ");
            return { disabled, dump: `${lines.filter((line) => !line.startsWith("disabled ")).join("\n")}\n` };
        });
}

// A small fixed pseudo-random generator, so that every run makes the same records.
function random(seed) {
    let s = seed >>> 0;
    return (n) => {
        s = (s + 0x6d2b79f5) >>> 0;
        let t = s;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return (((t ^ (t >>> 14)) >>> 0) % n);
    };
}

// A record of `moves` commands played in the batch mode: clicks inside a square of `span`
// lines from the corner (a small square crowds the stones, so that strings are captured),
// with passes and passes to the eighth move among them.
function makeRecord(name, seed, moves, span) {
    const r = random(seed);
    const lines = [];
    for (let i = 0; i < moves; ++i) {
        const k = r(40);
        if (k === 0) lines.push("command ID_PASS");
        else if (k === 1) lines.push("command ID_PASS_TO_EIGHTH");
        else lines.push(`click ${1 + r(span)} ${1 + r(span)}`);
    }
    const file = path.join(records, name);
    lines.push(`save ${file}`);
    batch(lines);
    return file;
}

const games = [
    makeRecord("open.tqp", 1, 90, 19),
    makeRecord("crowded.tqp", 2, 160, 7),
    makeRecord("passes.tqp", 3, 40, 5),
];
if (dataDir) {
    for (const name of fs.readdirSync(dataDir).filter((n) => n.endsWith(".tqp"))) {
        fs.copyFileSync(path.join(dataDir, name), path.join(records, name));
        games.push(path.join(records, name));
    }
}
// The text form of a record with star marks, comments and game information, made by the desktop
// program; it replays as its .tqp file does.
if (dataDir && fs.existsSync(path.join(records, "notes.tqp"))) {
    const text = path.join(records, "notes-text.txt");
    const run = spawnSync(triq, ["--convert", path.join(records, "notes.tqp"), text], { env: triqEnv });
    assert.equal(run.status, 0, String(run.stderr));
    games.push(text);
}
// Files that are not records, opened in both.
fs.writeFileSync(path.join(records, "short.tqp"), Buffer.from([7]));
fs.writeFileSync(path.join(records, "damaged.txt"), "Triq 文本棋谱\n\n1 黑 F六 4,4\n2 白 F六 4,5\n");
fs.copyFileSync(games[0], path.join(records, "disguised.txt"));

// ---- The page ---------------------------------------------------------------------------------
// The site is served at the root and under a deeper path, as a static host may place it; every
// request served is logged with its bytes, for the checks of what a visit transfers.
const SUB_PATH = "/deep/sub/path";
const served = [];
const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://localhost");
    let pathname = decodeURIComponent(url.pathname);
    if (pathname.startsWith(`${SUB_PATH}/`)) pathname = pathname.slice(SUB_PATH.length);
    const rel = pathname.replace(/^\/+/, "");
    const file = rel.startsWith("records/") ? path.join(work, rel) : path.join(site, rel || "index.html");
    if (!file.startsWith(work) && !file.startsWith(site)) {
        res.writeHead(403).end();
        return;
    }
    fs.readFile(file, (err, data) => {
        if (err) {
            res.writeHead(404).end();
            return;
        }
        served.push({ path: url.pathname, bytes: data.length });
        res.writeHead(200, {
            "Content-Type": TYPES[path.extname(file)] ?? "application/octet-stream",
            "Last-Modified": fs.statSync(file).mtime.toUTCString(),
        });
        res.end(data);
    });
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${server.address().port}`;

const browser = await launchChromium();
const { check, report } = checker();

async function openPage(query, options = {}) {
    // The page in Chinese, the language these checks read (a browser in English gets English).
    const page = await browser.newPage({ viewport: { width: 900, height: 800 }, locale: "zh-CN", ...options });
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    page.errors = errors;
    page.requested = [];
    page.on("request", (r) => page.requested.push(new URL(r.url()).pathname));
    await page.goto(`${base}/viewer.html?${query}&dump=1`);
    await page.waitForFunction(() => document.querySelector("#dump")?.textContent.endsWith("\n"));
    return page;
}

const shownDump = (page) => page.textContent("#dump");

// ---- Replay against the batch mode ------------------------------------------------------------
const ACTIONS = [
    ["key", "ArrowRight", "ID_FORWARD_ONE"],
    ["key", "ArrowRight", "ID_FORWARD_ONE"],
    ["key", "ArrowLeft", "ID_BACK_ONE"],
    ["key", "PageDown", "ID_FORWARD_TEN"],
    ["key", "PageUp", "ID_BACK_TEN"],
    ["key", "Home", "ID_BACK_TO_START"],
    ["key", "End", "ID_FORWARD_TO_END"],
    ["wheel", 120, "ID_FORWARD_ONE"],
    ["wheel", -120, "ID_BACK_ONE"],
    ["button", "forwardTen", "ID_FORWARD_TEN"],
    ["button", "back", "ID_BACK_ONE"],
];

// The button of each command.
const STEP_BUTTONS = {
    ID_BACK_TO_START: "start",
    ID_BACK_TEN: "backTen",
    ID_BACK_ONE: "back",
    ID_FORWARD_ONE: "forward",
    ID_FORWARD_TEN: "forwardTen",
    ID_FORWARD_TO_END: "end",
};

async function perform(page, [kind, what]) {
    if (kind === "key") {
        await page.keyboard.press(what);
    } else if (kind === "wheel") {
        const box = await page.locator("triq-board canvas").boundingBox();
        await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
        await page.mouse.wheel(0, what);
        await page.waitForTimeout(20);
    } else {
        // A disabled button takes no click, as the batch mode runs no disabled command.
        const button = page.locator(`triq-board button[data-step="${what}"]`);
        if (await button.isEnabled()) await button.click();
        await page.locator("triq-board").focus();
    }
}

for (const [g, file] of games.entries()) {
    const name = path.basename(file);
    await check(`steps through ${name} as the batch mode does`, async () => {
        const r = random(100 + g);
        const sequence = Array.from({ length: 40 }, () => ACTIONS[r(ACTIONS.length)]);
        const expected = dumps(batch([`open ${file}`, "dump", ...sequence.flatMap((a) => [`command ${a[2]}`, "dump"])]));
        assert.equal(expected.length, sequence.length + 1);
        const page = await openPage(`src=records/${encodeURIComponent(name)}&move=0`);
        await page.locator("triq-board").focus();
        assert.equal(await shownDump(page), expected[0].dump, `${name} as opened`);
        for (const [i, action] of sequence.entries()) {
            const step = `${name} after ${i + 1} steps (${action[1]})`;
            const button = page.locator(`triq-board button[data-step="${STEP_BUTTONS[action[2]]}"]`);
            assert.equal(await button.isDisabled(), expected[i + 1].disabled, `${step}: enabled state`);
            await perform(page, action);
            assert.equal(await shownDump(page), expected[i + 1].dump, step);
        }
        assert.deepEqual(page.errors, []);
        await page.close();
    });
}

// ---- Variations --------------------------------------------------------------------------------
// A record with variations of variations, made by the batch mode; the page steps into and out
// of them by Up and Down, the ▲ ▼ buttons and clicks on the letters, and after each step its
// dump must be the batch mode's after the same commands (a click on a letter is the batch
// mode's click on that point, which goes into the variation there).
const variations = path.join(records, "variations.tqp");
batch([
    ...["4 4", "5 5", "6 6", "7 7", "8 8"].map((c) => `click ${c}`),
    "command ID_BACK_TO_START",
    "command ID_FORWARD_ONE",
    ...["16 16", "15 15", "14 14"].map((c) => `click ${c}`),
    "command ID_BACK_ONE",
    "command ID_BACK_ONE",
    "click 3 16",
    "click 3 15",
    "command ID_BACK_TO_START",
    "click 10 10",
    "command ID_PREV_VARIATION",
    "command ID_FORWARD_ONE",
    "command ID_FORWARD_ONE",
    "click 12 3",
    `save ${variations}`,
]);
await check("steps into and out of variations as the batch mode does", async () => {
    const r = random(7);
    const page = await openPage("src=records/variations.tqp&move=0");
    const board = page.locator("triq-board");
    await board.focus();
    const lines = [`open ${variations}`, "dump"];
    const shown = [await shownDump(page)];
    const disabled = [];
    let letterClicks = 0;
    for (let i = 0; i < 60; ++i) {
        const letters = await page.evaluate(() => document.querySelector("triq-board").variationLetters);
        const k = r(8);
        if (k < 3 && letters.length > 0) {
            // A click on one of the letters, at its point's centre.
            const { x, y } = letters[r(letters.length)];
            const box = await page.locator("triq-board canvas").boundingBox();
            await page.mouse.click(box.x + (30 * x * box.width) / 610, box.y + (30 * y * box.width) / 610);
            lines.push(`click ${x} ${y}`);
            ++letterClicks;
        } else {
            const [key, command, button] = [
                ["ArrowRight", "ID_FORWARD_ONE"],
                ["ArrowDown", "ID_NEXT_VARIATION", "nextVariation"],
                ["ArrowUp", "ID_PREV_VARIATION", "previousVariation"],
                ["ArrowLeft", "ID_BACK_ONE"],
                ["ArrowDown", "ID_NEXT_VARIATION"],
                ["Home", "ID_BACK_TO_START"],
                ["ArrowUp", "ID_PREV_VARIATION"],
                ["ArrowRight", "ID_FORWARD_ONE"],
            ][k];
            if (button) {
                const locator = page.locator(`triq-board button[data-step="${button}"]`);
                disabled.push([lines.length, await locator.isDisabled()]);
                if (await locator.isEnabled()) await locator.click();
                await board.focus();
            } else {
                await page.keyboard.press(key);
            }
            lines.push(`command ${command}`);
        }
        lines.push("dump");
        shown.push(await shownDump(page));
    }
    const expected = dumps(batch(lines));
    assert.equal(expected.length, shown.length);
    shown.forEach((dump, i) => assert.equal(dump, expected[i].dump, `after ${i} steps: ${lines.slice(0, 2 * i + 2).join("; ")}`));
    // A button is greyed exactly where the batch mode says its command is disabled.
    for (const [at, isDisabled] of disabled) assert.equal(isDisabled, expected[at / 2].disabled, `button at line ${at}`);
    assert.ok(letterClicks >= 5, `only ${letterClicks} letters clicked`);
    // The board plays no moves: a click beside the letters leaves the record as it is.
    const before = await shownDump(page);
    const box = await page.locator("triq-board canvas").boundingBox();
    await page.mouse.click(box.x + 2, box.y + 2);
    assert.equal(await shownDump(page), before);
    assert.deepEqual(page.errors, []);
    await page.close();
});

await check("the letters are drawn on the board, in the next move's colour", async () => {
    const page = await openPage("src=records/variations.tqp&move=0");
    const pixelsAt = async () => {
        const [x, y] = [10, 10];
        return page.evaluate(([x, y]) => {
            const canvas = document.querySelector("triq-board").shadowRoot.querySelector("canvas");
            const scale = canvas.width / 610;
            const size = Math.round(20 * scale);
            const data = canvas.getContext("2d").getImageData(Math.round(30 * x * scale - size / 2), Math.round(30 * y * scale - size / 2), size, size).data;
            let dark = 0;
            for (let i = 0; i < data.length; i += 4) if (data[i] < 60 && data[i + 1] < 60 && data[i + 2] < 60) ++dark;
            return dark;
        }, [x, y]);
    };
    // At the start, black's first move has an alternative at (10, 10): a black letter there.
    assert.deepEqual(await page.evaluate(() => document.querySelector("triq-board").variationLetters), [{ x: 10, y: 10, letter: "A" }]);
    assert.ok((await pixelsAt()) > 10, "a dark letter at (10, 10)");
    assert.match(await page.locator("triq-board .where").textContent(), /变化 1\/2/);
    await page.close();
});

// The end of a record with star marks is the end that stepping there shows, the marks and what
// they captured included: opened at its end, and after End from the start.
if (dataDir && fs.existsSync(path.join(records, "notes.tqp"))) {
    await check("End shows the position that stepping to the end shows", async () => {
        const file = path.join(records, "notes.tqp");
        const count = Number(/of (\d+)/.exec(dumps(batch([`open ${file}`, "dump"]))[0].dump)[1]);
        const stepped = dumps(batch([`open ${file}`, ...Array(count).fill("command ID_FORWARD_ONE"), "dump"]))[0].dump;
        assert.match(stepped, /^[.XOFBW?]*[BW]/m, "the record's end shows a star mark");
        const page = await openPage("src=records/notes.tqp");
        assert.equal(await shownDump(page), stepped, "opened at its end");
        await page.locator("triq-board").focus();
        await page.keyboard.press("Home");
        await page.keyboard.press("End");
        assert.equal(await shownDump(page), stepped, "after Home and End");
        assert.deepEqual(page.errors, []);
        await page.close();
    });
}

await check("move=N shows the position after N moves, the record's end without it", async () => {
    const file = games[1];
    const name = path.basename(file);
    const count = Number(/of (\d+)/.exec(dumps(batch([`open ${file}`, "dump"]))[0].dump)[1]);
    for (const move of [0, 1, 9, 10, 50, count - 1, count, count + 7, null]) {
        const forward = Math.min(move ?? count, count);
        const expected = dumps(batch([`open ${file}`, ...Array(forward).fill("command ID_FORWARD_ONE"), "dump"]))[0].dump;
        const page = await openPage(`src=records/${name}${move === null ? "" : `&move=${move}`}`);
        assert.equal(await shownDump(page), expected, `move=${move}`);
        await page.close();
    }
});

await check("a record chosen or dropped opens in the page, read there", async () => {
    const file = games[1];
    const expected = dumps(batch([`open ${file}`, "dump"]))[0].dump;
    const page = await browser.newPage({ viewport: { width: 900, height: 800 }, locale: "zh-CN" });
    await page.goto(`${base}/viewer.html?move=0&dump=1`);
    await page.evaluate(() => customElements.whenDefined("triq-board").then(() => document.querySelector("triq-board").ready()));
    const requests = [];
    page.on("request", (r) => requests.push(`${r.method()} ${r.url()}`));
    await page.setInputFiles("#file", file);
    await page.waitForFunction(() => document.querySelector("#dump")?.textContent.endsWith("\n"));
    assert.equal(await page.textContent("#dump"), expected);

    // Dropped: the same bytes under another name.
    const bytes = [...fs.readFileSync(file)];
    await page.evaluate((bytes) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(bytes)], "dropped.tqp"));
        document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, bytes);
    await page.waitForFunction(() => document.querySelector("#dump").textContent.includes("title dropped.tqp"));
    assert.equal(await page.textContent("#dump"), expected.replace(`title ${path.basename(file)}`, "title dropped.tqp"));
    // Nothing went over the network: the file was read in the page.
    assert.deepEqual(requests, []);
    await page.close();
});

await check("files that are not records are refused with the desktop's messages", async () => {
    for (const name of ["short.tqp", "damaged.txt", "disguised.txt"]) {
        const expected = batch([`open ${path.join(records, name)}`]);
        assert.match(expected, /^message /);
        const page = await openPage(`src=records/${name}`);
        assert.equal(await shownDump(page), expected, name);
        assert.equal(`message ${await page.locator("triq-board .error").textContent()}\n`, expected);
        await page.close();
    }
});

await check("game information and comments stand beside the board", async () => {
    if (!dataDir) return;
    const page = await openPage("src=records/notes.tqp&move=8");
    const side = page.locator("triq-board .side");
    assert.ok(await side.isVisible());
    assert.equal(await side.locator("dl").textContent(), "黑方甲白方乙");
    assert.equal(await side.locator(".game-comment").textContent(), "对局");
    assert.equal(await side.locator(".comment").textContent(), "");
    await page.locator("triq-board").focus();
    await page.keyboard.press("ArrowRight");
    assert.equal(await side.locator(".comment").textContent(), "第 9 手星");
    await page.close();
    // A record without them has no panel, and the board takes the room.
    const plain = await openPage(`src=records/${path.basename(games[0])}`);
    assert.ok(!(await plain.locator("triq-board .side").isVisible()));
    await plain.close();
});

// ---- Hostile pages and records ------------------------------------------------------------------
// A src of another origin or a data: URL is refused with a message and never fetched; a record
// is fetched once; the count a damaged file states is shown as the desktop shows it, unsigned;
// a name with a % sign opens; a record larger than the page takes gets the desktop's message.
fs.writeFileSync(path.join(records, "100%.tqp"), fs.readFileSync(games[0]));
fs.writeFileSync(path.join(records, "claims.tqp"), Buffer.from("ffffffffffff0400000004000000", "hex"));
fs.writeFileSync(path.join(records, "huge.tqp"), fs.readFileSync(games[0]));
fs.truncateSync(path.join(records, "huge.tqp"), 129 * 1024 * 1024);
const OTHER_ORIGIN = "message 打开文档失败：只能打开本页所在网站上的棋谱。\n";
const hostile = [
    ["a src of another origin", `http://localhost:${server.address().port}/records/open.tqp`, OTHER_ORIGIN],
    ["a src that is a data: URL", "data:application/octet-stream;base64,AQAEAAAABAAAAA==", OTHER_ORIGIN],
    ["a count of 2^32 - 1", "records/claims.tqp", batch([`open ${path.join(records, "claims.tqp")}`, "dump"])],
    ["a name with a % sign", "records/100%25.tqp", batch([`open ${path.join(records, "100%.tqp")}`, "dump"])],
    ["a record of 129 MB", "records/huge.tqp", "message 打开文档失败。\n"],
];
for (const [what, src, expected] of hostile) {
    await check(`${what}: the page shows what the desktop shows, fetching it at most once`, async () => {
        const page = await browser.newPage({ viewport: { width: 900, height: 800 }, locale: "zh-CN" });
        const errors = [];
        page.on("pageerror", (e) => errors.push(e.message));
        const fetched = [];
        page.on("request", (r) => {
            if (!r.url().startsWith(`${base}/`) || r.url().includes("/records/")) fetched.push(r.url());
        });
        await page.goto(`${base}/viewer.html?src=${encodeURIComponent(src)}&move=0&dump=1`);
        await page.waitForFunction(() => document.querySelector("#dump")?.textContent.endsWith("\n"));
        // The batch mode's message, if any, stands under the board; the dump follows it when
        // the record opened, the page's dump is the message when it did not.
        const [first, ...rest] = expected.split(/(?<=\n)/);
        const message = first.startsWith("message ") ? first.slice(8, -1) : "";
        assert.equal(await page.locator("triq-board .error").textContent(), message);
        assert.equal(await shownDump(page), (message && rest.join("")) || expected);
        assert.deepEqual(errors, []);
        assert.equal(fetched.length, src.startsWith("records/") ? 1 : 0, fetched.join(", "));
        await page.close();
    });
}

// ---- The picture against the desktop's export ------------------------------------------------
// Per-pixel comparison of two PNG pictures of the same size, in the browser: the pixels that
// differ by more than 48 in some channel, on the board (the first `board` pixels of each
// direction) and elsewhere (the caption line).
async function comparePictures(page, a, b, board) {
    return page.evaluate(
        async ([a, b, board]) => {
            const load = async (data) => {
                const image = new Image();
                image.src = `data:image/png;base64,${data}`;
                await image.decode();
                const canvas = new OffscreenCanvas(image.width, image.height);
                const ctx = canvas.getContext("2d");
                ctx.drawImage(image, 0, 0);
                return ctx.getImageData(0, 0, image.width, image.height);
            };
            const [p, q] = await Promise.all([load(a), load(b)]);
            if (p.width !== q.width || p.height !== q.height)
                return { size: [p.width, p.height, q.width, q.height] };
            let onBoard = 0;
            let rest = 0;
            for (let y = 0; y < p.height; ++y) {
                for (let x = 0; x < p.width; ++x) {
                    const i = 4 * (y * p.width + x);
                    const d = Math.max(
                        Math.abs(p.data[i] - q.data[i]),
                        Math.abs(p.data[i + 1] - q.data[i + 1]),
                        Math.abs(p.data[i + 2] - q.data[i + 2]),
                    );
                    if (d > 48) {
                        if (x < board && y < board) ++onBoard;
                        else ++rest;
                    }
                }
            }
            return { board: onBoard, rest };
        },
        [a.toString("base64"), b.toString("base64"), board],
    );
}

// The page at `ratio` device pixels a CSS pixel with a box of exactly the picture's size, so
// that the canvas has `ratio` pixels a board pixel, as the desktop's export at --scale ratio.
await check("move 50 looks as the desktop's export of the same position, at 1, 2 and 3 pixels a board pixel", async () => {
    const file = games[0];
    for (const ratio of [1, 2, 3]) {
        const exported = path.join(work, `move50@${ratio}.png`);
        const run = spawnSync(
            triq,
            ["--export", exported, "--move", "50", "--numbers", "ten", "--scale", String(ratio), file],
            { env: triqEnv },
        );
        assert.equal(run.status, 0, String(run.stderr));
        const page = await openPage(`src=records/${path.basename(file)}&move=50&numbers=ten`, {
            deviceScaleFactor: ratio,
        });
        await page.evaluate(() => {
            const box = document.querySelector("triq-board").shadowRoot.querySelector(".board");
            Object.assign(box.style, { flex: "none", width: "610px", height: "630px" });
        });
        await page.waitForFunction(
            (width) => document.querySelector("triq-board").shadowRoot.querySelector("canvas").width === width,
            610 * ratio,
        );
        // The pictures drawn for this many pixels, once they are in.
        const wanted = ratio === 1 ? "/pictures/board.webp" : `/pictures/hidpi/board@${ratio}x.webp`;
        for (let i = 0; i < 50 && !page.requested.includes(wanted); ++i) await page.waitForTimeout(100);
        await page.waitForTimeout(300);
        const shot = await page.locator("triq-board canvas").screenshot();
        if (process.env.TRIQ_WEB_SHOTS) fs.writeFileSync(path.join(process.env.TRIQ_WEB_SHOTS, `web${ratio}.png`), shot);
        const diff = await comparePictures(page, shot, fs.readFileSync(exported), 600 * ratio);
        console.log(`     at ${ratio}: pixels that differ by more than 48: board ${diff.board}, caption line ${diff.rest}`);
        assert.equal(diff.size, undefined, `sizes ${diff.size}`);
        // Only the antialiased edges of the ten numbers' text may differ on the board.
        assert.ok(diff.board < 600 * ratio * ratio, `board pixels differing at ${ratio}: ${diff.board}`);
        assert.ok(diff.rest < 200 * ratio * ratio, `caption pixels differing at ${ratio}: ${diff.rest}`);
        if (ratio === 1) {
            // Another position differs: the comparison does see the stones.
            await page.keyboard.press("ArrowRight");
            const other = await page.locator("triq-board canvas").screenshot();
            assert.ok((await comparePictures(page, other, fs.readFileSync(exported), 600)).board > 0);
        }
        await page.close();
    }
});

await check("the canvas has one pixel per device pixel at any pixel ratio, with the pictures of that ratio", async () => {
    for (const ratio of [1, 1.5, 2, 3]) {
        const page = await openPage(`src=records/${path.basename(games[0])}&move=50`, { deviceScaleFactor: ratio });
        const sizes = await page.evaluate(() => {
            const canvas = document.querySelector("triq-board").shadowRoot.querySelector("canvas");
            return { width: canvas.width, cssWidth: canvas.getBoundingClientRect().width, height: canvas.height };
        });
        assert.ok(Math.abs(sizes.width - sizes.cssWidth * ratio) < 1, `ratio ${ratio}: ${JSON.stringify(sizes)}`);
        assert.equal(sizes.height, Math.round((sizes.width / 610) * 630));
        // The pictures of the screen's ratio, and no others.
        const density = ratio <= 1 ? 1 : ratio <= 2 ? 2 : 3;
        const wanted = density === 1 ? "/pictures/board.webp" : `/pictures/hidpi/board@${density}x.webp`;
        for (let i = 0; i < 50 && !page.requested.includes(wanted); ++i) await page.waitForTimeout(100);
        const boards = page.requested.filter((p) => p.includes("/board"));
        assert.deepEqual(boards, [wanted], `ratio ${ratio}`);
        await page.close();
    }
});

// ---- Installed and offline ------------------------------------------------------------------
// Waits until an async function in the page gives a true value (page.waitForFunction takes the
// promise itself for one).
async function until(page, test, arg) {
    for (let i = 0; i < 200; ++i) {
        if (await page.evaluate(test, arg)) return;
        await page.waitForTimeout(100);
    }
    throw new Error(`not so after 20 s: ${test}`);
}
// A fresh browser profile's visit, until the service worker has kept what the page loaded.
async function firstVisit(url, options = {}) {
    const context = await browser.newContext({ viewport: { width: 900, height: 800 }, ...options });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    page.errors = errors;
    await page.goto(url);
    await page.waitForFunction(() => document.querySelector("#dump")?.textContent.endsWith("\n"));
    // Kept: the page, the core, the pictures it drew with and the record.
    await until(page, async () => {
        if (!navigator.serviceWorker.controller) return false;
        const keys = await caches.keys();
        if (keys.length !== 1) return false;
        const kept = (await (await caches.open(keys[0])).keys()).map((r) => new URL(r.url).pathname);
        return ["viewer.html", "triq-core.wasm", "triq-board.js", "offline.js"].every((f) => kept.some((k) => k.endsWith(f))) &&
            kept.some((k) => k.includes("/board")) && kept.some((k) => k.includes("/records/"));
    });
    return { context, page };
}

await check("a first visit fetches each file once, and only the pictures of the screen's ratio", async () => {
    for (const ratio of [1, 2]) {
        served.length = 0;
        const { context, page } = await firstVisit(`${base}/viewer.html?src=records/${path.basename(games[0])}&dump=1`, {
            deviceScaleFactor: ratio,
        });
        await page.waitForTimeout(300); // what the worker may still fetch
        const paths = served.map((s) => s.path);
        assert.deepEqual(paths.filter((p, i) => paths.indexOf(p) !== i), [], `fetched twice at ${ratio}: ${paths}`);
        const pictures = paths.filter((p) => p.includes("/pictures/"));
        const other = ratio === 1 ? /hidpi/ : /pictures\/[^/]*$|@3x/;
        assert.deepEqual(pictures.filter((p) => other.test(p)), [], `pictures of another ratio at ${ratio}`);
        const bytes = served.reduce((sum, s) => sum + s.bytes, 0);
        console.log(`     at ${ratio}: ${served.length} files, ${Math.round(bytes / 1024)} KB`);
        assert.deepEqual(page.errors, []);
        await context.close();
    }
});

await check("after a first visit the viewer opens without a network, from a deeper path of the host", async () => {
    const file = games[1];
    const name = path.basename(file);
    const expected = dumps(batch([`open ${file}`, "command ID_BACK_TO_START", "command ID_FORWARD_TEN", "dump"]))[0].dump;
    const { context, page } = await firstVisit(`${base}${SUB_PATH}/viewer.html?src=records/${name}&move=10&dump=1`);
    const scope = await page.evaluate(async () => (await navigator.serviceWorker.ready).scope);
    assert.equal(scope, `${base}${SUB_PATH}/`);
    await context.setOffline(true);
    served.length = 0;
    await page.reload();
    await page.waitForFunction(() => document.querySelector("#dump")?.textContent.endsWith("\n"));
    assert.equal(await shownDump(page), expected, "reloaded offline");
    // Another position of the same record, in a new tab: the record was kept too.
    const other = await context.newPage();
    await other.goto(`${base}${SUB_PATH}/viewer.html?src=records/${name}&move=0&dump=1`);
    await other.waitForFunction(() => document.querySelector("#dump")?.textContent.endsWith("\n"));
    assert.match(await shownDump(other), /^move 0 of /);
    assert.deepEqual(served, [], "nothing reached the host");
    assert.deepEqual(page.errors, []);
    await context.close();
});

// In a profile of its own: a private window, as the other checks' contexts are, installs nothing.
await check("the pages install as an app", async () => {
    const context = await chromium.launchPersistentContext(path.join(work, "profile"), {
        ...chromiumOptions(),
        chromiumSandbox: browser.sandboxed,
    });
    try {
        const page = await context.newPage();
        await page.goto(`${base}/viewer.html?src=records/${path.basename(games[0])}&dump=1`);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
        const cdp = await context.newCDPSession(page);
        const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
        assert.deepEqual(installabilityErrors, []);
        const { url, errors } = await cdp.send("Page.getAppManifest");
        assert.equal(url, `${base}/manifest.webmanifest`);
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});

await check("opened from a file, the page says how to serve it", async () => {
    const page = await browser.newPage();
    await page.goto(`file://${site}/viewer.html`);
    const hint = page.locator("#serve-hint");
    await hint.waitFor();
    assert.match(await hint.textContent(), /python3 -m http\.server --bind 127\.0\.0\.1 --directory /);
    assert.ok((await hint.textContent()).includes(site), "names the folder");
    await page.close();
});

await browser.close();
server.close();
fs.rmSync(work, { recursive: true, force: true });
report("All web viewer tests passed.");
