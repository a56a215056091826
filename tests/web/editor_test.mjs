// The web editor page in headless Chromium against the desktop program's batch mode:
//   node editor_test.mjs SITE_DIR TRIQ_BINARY [DATA_DIR]
// Games are played in the page by clicks, keys, menus and the toolbar, and every position is
// compared with the batch mode's dump after the same commands; saved bytes are compared with the
// batch mode's save; the page is reloaded and its record offered back; it is opened at a
// phone's size; hostile records are opened without a dialog, an error or a script run.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { checker, desktopBatch, launchChromium, serve } from "./browser.mjs";

const [siteArg, triq, dataDir] = process.argv.slice(2);
if (!siteArg || !triq) {
    console.error("usage: node editor_test.mjs SITE_DIR TRIQ_BINARY [DATA_DIR]");
    process.exit(2);
}
const site = path.resolve(siteArg);
const work = fs.mkdtempSync(path.join(os.tmpdir(), "triq-editor-"));
const records = path.join(work, "records");
fs.mkdirSync(records);

// ---- The desktop program ---------------------------------------------------------------------
const { batch } = desktopBatch(triq, work);

// The batch mode's output of each line run after `setup`, with a dump after each: what the line
// printed before the dump (a message, "disabled") and the dump.
function batchSteps(setup, lines) {
    const out = batch([...setup, "dump", ...lines.flatMap((l) => [l, "dump"])]);
    return out.split(/(?<=^end)\n/m).filter((part) => part.trim() !== "").map((part) => part.endsWith("\n") ? part : `${part}\n`);
}

function savedByBatch(lines, name) {
    const file = path.join(work, `batch-${Date.now()}-${name}`);
    batch([...lines, `save ${file}`]);
    return fs.readFileSync(file);
}

// ---- The page ---------------------------------------------------------------------------------
const server = await serve(site, records);
const browser = await launchChromium();
const { check, report } = checker();

// A page of the editor in a context of its own (its own storage); the errors, console errors,
// browser dialogs and downloads are collected.
async function openEditor({ context, viewport = { width: 1000, height: 820 }, init, query = "", ...options } = {}) {
    const ctx = context ?? (await browser.newContext({ viewport, acceptDownloads: true, ...options }));
    const page = await ctx.newPage();
    await watch(page, init);
    await page.goto(`${server.base}/index.html${query}`);
    await ready(page);
    return page;
}

async function watch(page, init) {
    page.problems = [];
    page.on("pageerror", (e) => page.problems.push(`error ${e.message}`));
    page.on("console", (m) => {
        if (m.type() === "error") page.problems.push(`console ${m.text()}`);
    });
    page.on("dialog", (d) => {
        page.problems.push(`dialog ${d.message()}`);
        d.dismiss();
    });
    if (Array.isArray(init)) await page.addInitScript(init[0], init[1]);
    else if (init) await page.addInitScript(init);
}

async function ready(page) {
    await page.waitForFunction(() => document.body.classList.contains("ready"));
}

const dump = (page) => page.evaluate(() => document.querySelector("triq-board").dump());
const dialogText = (page) => page.locator(".dialog .dialog-text").textContent();
const pressButton = (page, label) => page.locator(".dialog-buttons button", { hasText: label }).click();

async function cellPoint(page, x, y) {
    const box = await page.locator("triq-board canvas").boundingBox();
    const scale = box.width / 610;
    return [box.x + 30 * x * scale, box.y + 30 * y * scale];
}

async function clickCell(page, x, y, button = "left") {
    const [px, py] = await cellPoint(page, x, y);
    await page.mouse.click(px, py, { button });
}

async function tool(page, name) {
    await page.locator(`#toolbar button[data-command="${name}"]`).click();
}

async function menu(page, title, name) {
    await page.locator("#menus .menu-title", { hasText: title }).click();
    await page.locator(`#menus button[data-command="${name}"]`).click();
}

async function answer(page, value, button = "确定") {
    await page.locator(".dialog input").fill(String(value));
    await pressButton(page, button);
}

// Saves what the page downloads on `action`, its name and bytes.
async function downloadOf(page, action) {
    const [download] = await Promise.all([page.waitForEvent("download"), action()]);
    return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

async function finish(page) {
    assert.deepEqual(page.problems, []);
    await page.context().close();
}

// ---- Playing ----------------------------------------------------------------------------------
// Each step: what the page does, and the batch mode's line for it.
const GAME = [
    [["click", 4, 4], "click 4 4"],
    [["click", 16, 16], "click 16 16"],
    [["click", 4, 4], "click 4 4"], // occupied: 禁手!
    [["key", "Control+h"], "command ID_PASS_TO_EIGHTH"],
    [["click", 5, 4], "click 5 4"], // a flower stone
    [["click", 5, 5], "click 5 5"],
    [["tool", "ID_RCLICK_BLACK_STAR"], "command ID_RCLICK_BLACK_STAR"],
    [["rclick", 5, 4], "rclick 5 4"],
    [["tool", "ID_RCLICK_WHITE_STAR"], "command ID_RCLICK_WHITE_STAR"],
    [["rclick", 5, 4], "rclick 5 4"],
    [["tool", "ID_RCLICK_RESTORE"], "command ID_RCLICK_RESTORE"],
    [["rclick", 5, 4], "rclick 5 4"],
    [["tool", "ID_RCLICK_BLACK_STAR"], "command ID_RCLICK_BLACK_STAR"],
    [["rclick", 5, 4], "rclick 5 4"],
    [["tool", "ID_CLEAR_STARS"], "command ID_CLEAR_STARS"],
    [["tool", "ID_RCLICK_DELETE_STONE"], "command ID_RCLICK_DELETE_STONE"],
    [["rclick", 16, 16], "rclick 16 16"],
    [["tool", "ID_RCLICK_DELETE_STRING"], "command ID_RCLICK_DELETE_STRING"],
    [["rclick", 5, 5], "rclick 5 5"],
    [["menu", "虚着", "ID_PASS"], "command ID_PASS"],
    [["key", "ArrowLeft"], "command ID_BACK_ONE"],
    [["key", "Control+b"], "command ID_BACK_ONE"],
    [["key", "Control+f"], "command ID_FORWARD_ONE"],
    [["click", 10, 10], "click 10 10"], // cuts the record after the position shown
    [["key", "Home"], "command ID_BACK_TO_START"],
    [["key", "PageDown"], "command ID_FORWARD_TEN"],
    [["key", "PageUp"], "command ID_BACK_TEN"],
    [["key", "End"], "command ID_FORWARD_TO_END"],
    [["key", "Control+z"], "command ID_EDIT_UNDO"],
    [["key", "Control+z"], "command ID_EDIT_UNDO"],
    [["tool", "ID_EDIT_UNDO"], "command ID_EDIT_UNDO"],
    [["key", "Control+y"], "command ID_EDIT_REDO"],
    [["tool", "ID_EDIT_REDO"], "command ID_EDIT_REDO"],
    [["key", "Control+Shift+Z"], "command ID_EDIT_REDO"],
    [["menu", "编辑", "ID_EDIT_UNDO"], "command ID_EDIT_UNDO"],
    [["click", 3, 17], "click 3 17"],
];

async function perform(page, [kind, ...args]) {
    if (kind === "click") await clickCell(page, args[0], args[1]);
    else if (kind === "rclick") await clickCell(page, args[0], args[1], "right");
    else if (kind === "key") await page.keyboard.press(args[0]);
    else if (kind === "tool") await tool(page, args[0]);
    else if (kind === "menu") await menu(page, args[0], args[1]);
}

await check("a game played with clicks, keys, menus and every tool shows the batch mode's positions", async () => {
    const expected = batchSteps([], GAME.map((s) => s[1]));
    const page = await openEditor();
    assert.equal(await dump(page), expected[0], "the new record");
    for (const [i, [action, line]] of GAME.entries()) {
        if (action[0] === "menu" || action[0] === "tool") {
            // A disabled command takes no click, as the batch mode runs no disabled one.
            const button = page.locator(`[data-command="${action.at(-1)}"]`).first();
            if (expected[i + 1].startsWith("disabled ")) {
                assert.ok(await button.isDisabled(), `${line}: disabled`);
                continue;
            }
        }
        await perform(page, action);
        const [said, shown] = expected[i + 1].startsWith("message ")
            ? [expected[i + 1].split("\n")[0].slice(8), expected[i + 1].split("\n").slice(1).join("\n")]
            : ["", expected[i + 1]];
        assert.equal(await dump(page), shown, `after step ${i + 1}: ${line}`);
        if (said) assert.equal(await page.textContent("#message"), said, `${line}: the page says it`);
    }
    // The tool picked shows pressed, in the toolbar and in the menu.
    assert.equal(await page.getAttribute('#toolbar [data-command="ID_RCLICK_DELETE_STRING"]', "aria-checked"), "true");
    assert.equal(await page.getAttribute('#toolbar [data-command="ID_RCLICK_BLACK_STAR"]', "aria-checked"), "false");
    assert.equal(await page.getAttribute('#menus [data-command="ID_RCLICK_DELETE_STRING"]', "aria-checked"), "true");
    // The keys of commands the page has not stay the browser's (copying text); those of the
    // page's commands are the page's, also while disabled (Ctrl+Y with nothing to redo).
    assert.ok(await page.locator('#toolbar [data-command="ID_EDIT_REDO"]').isDisabled());
    const prevented = await page.evaluate(() => ["c", "y"].map((key) => {
        const e = new KeyboardEvent("keydown", { key, ctrlKey: true, bubbles: true, cancelable: true });
        document.body.dispatchEvent(e);
        return e.defaultPrevented;
    }));
    assert.deepEqual(prevented, [false, true]);
    await finish(page);
});

await check("number modes, go to move and autoplay run as the desktop's commands", async () => {
    const moves = ["click 3 3", "click 4 4", "click 5 5", "click 6 6", "click 7 7", "click 8 8"];
    const page = await openEditor();
    for (const line of moves) await clickCell(page, ...line.split(" ").slice(1).map(Number));
    const board = page.locator("triq-board");
    // The fixed modes and N, each marked in the toolbar and the menu.
    await tool(page, "ID_SHOW_LAST_TEN");
    assert.equal(await board.getAttribute("numbers"), "10");
    assert.equal(await page.getAttribute('#menus [data-command="ID_SHOW_LAST_TEN"]', "aria-checked"), "true");
    await menu(page, "查看", "ID_SHOW_LAST_N");
    await answer(page, 3);
    assert.equal(await board.getAttribute("numbers"), "3");
    assert.equal(await page.getAttribute('#menus [data-command="ID_SHOW_LAST_N"]', "aria-checked"), "true");
    assert.equal(await page.getAttribute('#menus [data-command="ID_SHOW_LAST_TEN"]', "aria-checked"), "false");
    await tool(page, "ID_HIDE_NUMBERS");
    assert.equal(await board.getAttribute("numbers"), "none");
    // The menus from the keys: Down to an item, Enter runs it, Escape closes.
    await page.locator("#menus .menu-title", { hasText: "查看" }).click();
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    assert.equal(await board.getAttribute("numbers"), "1");
    await page.locator("#menus .menu-title", { hasText: "查看" }).click();
    await page.keyboard.press("Escape");
    assert.equal(await page.locator("#menus .menu.open").count(), 0);
    await tool(page, "ID_HIDE_NUMBERS");
    // Go to move: asked in the page; cancelled, nothing moves.
    await page.keyboard.press("Control+g");
    assert.match(await page.locator(".dialog label").textContent(), /0 到 6/);
    await answer(page, 2, "取消");
    assert.match(await dump(page), /^move 6 of 6/);
    await page.keyboard.press("Control+g");
    await answer(page, 2);
    const atTwo = batchSteps(moves, ["command ID_BACK_TO_START", "command ID_FORWARD_ONE", "command ID_FORWARD_ONE"]).at(-1);
    assert.equal(await dump(page), atTwo);
    // Autoplay at the shortest interval runs to the end and stops there.
    await menu(page, "打谱", "ID_AUTOPLAY_INTERVAL");
    await answer(page, 0.2);
    await page.locator("triq-board").focus();
    await page.keyboard.press("Space");
    await page.waitForFunction(() => document.querySelector('#menus [data-command="ID_AUTOPLAY"]').getAttribute("aria-checked") === "true");
    await page.waitForFunction(() => document.querySelector("triq-board").currentMove === 6, null, { timeout: 5000 });
    await page.waitForFunction(() => document.querySelector('#menus [data-command="ID_AUTOPLAY"]').getAttribute("aria-checked") === "false");
    assert.ok(await page.locator('#menus [data-command="ID_AUTOPLAY"]').isDisabled(), "nothing left to play");
    // Any key stops it, and does what it does.
    await page.keyboard.press("Home");
    await page.keyboard.press("Space");
    await page.waitForFunction(() => document.querySelector("triq-board").currentMove >= 1);
    await page.keyboard.press("ArrowLeft");
    const stoppedAt = await page.evaluate(() => document.querySelector("triq-board").currentMove);
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => document.querySelector("triq-board").currentMove), stoppedAt);
    // A press on the board only stops it: no move is played there.
    await page.keyboard.press("Space");
    await page.waitForFunction((n) => document.querySelector("triq-board").currentMove > n, stoppedAt);
    await clickCell(page, 15, 15);
    assert.match(await dump(page), / of 6\n/);
    await finish(page);
});

await check("variations: letters on the board, Up and Down, the tree as a list, delete with its question", async () => {
    const page = await openEditor();
    for (const [x, y] of [[4, 4], [16, 16], [10, 10], [11, 11]]) await clickCell(page, x, y);
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("ArrowLeft");
    await clickCell(page, 3, 3); // a second continuation at move 3, now the current line
    const branched = ["click 4 4", "click 16 16", "click 10 10", "click 11 11", "command ID_BACK_ONE", "command ID_BACK_ONE", "click 3 3"];
    assert.equal(await dump(page), batchSteps(branched, [])[0]);
    await page.keyboard.press("ArrowLeft");
    // The other continuation's letter stands on its point.
    const letters = () => page.evaluate(() => document.querySelector("triq-board").variationLetters);
    assert.deepEqual(await letters(), [{ x: 10, y: 10, letter: "A" }]);
    assert.match(await page.textContent("#variation-where"), /变化 2\/2/);
    // The tree: the run before the branch, then each continuation, as the batch mode's tree.
    assert.deepEqual(await page.locator("#variations button").allTextContents(), ["1—2 黑F六", "3—4 黑OO", "3 黑G七"]);
    const rows = await page.$$eval("#variations button", (buttons) =>
        buttons.map((b) => `${b.dataset.depth} ${b.dataset.first}${b.dataset.last === b.dataset.first ? "" : `-${b.dataset.last}`} ${b.dataset.point}${b.classList.contains("current") ? " *" : ""}`));
    assert.deepEqual(rows, batch([...branched, "tree"]).split("\n").slice(0, -2));
    // 查看 → 显示变化 switches the letters off and on; 变化窗格 hides the pane.
    await menu(page, "查看", "ID_SHOW_VARIATIONS");
    assert.deepEqual(await letters(), []);
    await menu(page, "查看", "ID_SHOW_VARIATIONS");
    assert.equal((await letters()).length, 1);
    await menu(page, "查看", "ID_VARIATION_PANE");
    await page.waitForFunction(() => document.querySelector("#variation-pane").hidden);
    assert.equal(await page.getAttribute('#menus [data-command="ID_VARIATION_PANE"]', "aria-checked"), "false");
    await menu(page, "查看", "ID_VARIATION_PANE");
    await page.waitForFunction(() => !document.querySelector("#variation-pane").hidden);
    // A click on the letter goes into that line; nothing is added.
    await clickCell(page, 10, 10);
    assert.equal(await dump(page), batchSteps(branched, ["command ID_BACK_ONE", "click 10 10"]).at(-1));
    // Down shows the next sibling, Up the previous one: the current line switches with it.
    await page.keyboard.press("ArrowDown");
    assert.equal(await dump(page), batchSteps(branched, []).at(-1));
    await page.keyboard.press("ArrowUp");
    assert.equal(await dump(page), batchSteps(branched, ["command ID_BACK_ONE", "click 10 10"]).at(-1));
    // A row of the pane: its first move; a double click, its last.
    await page.locator("#variations button", { hasText: "3—4" }).dblclick();
    assert.match(await dump(page), /^move 4 of 4/);
    await page.locator("#variations button", { hasText: "3 黑G七" }).click();
    assert.equal(await dump(page), batchSteps(branched, []).at(-1));
    assert.equal(await page.getAttribute('#variations button[aria-current="step"]', "data-first"), "3");
    // Undo takes the switch back, as one step.
    await page.keyboard.press("Control+z");
    assert.match(await dump(page), /^move \d of 4/);
    // 删除此变化 of a continuation of two moves asks first; 取消 keeps it.
    await page.keyboard.press("Home");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    await menu(page, "打谱", "ID_DELETE_VARIATION");
    assert.equal(await dialogText(page), "确实要删除此变化吗？它共有 2 手，删除后可以撤消。");
    await pressButton(page, "否");
    assert.equal(await page.locator("#variations button").count(), 3);
    await menu(page, "打谱", "ID_DELETE_VARIATION");
    await pressButton(page, "是");
    assert.deepEqual(await page.locator("#variations button").allTextContents(), ["1—3 黑F六"]);
    assert.deepEqual(await letters(), []);
    await finish(page);
});

await check("the board cursor plays from the keys: arrows move it, Enter plays, Shift+Enter applies the tool", async () => {
    const page = await openEditor();
    await clickCell(page, 4, 4);
    await page.keyboard.press("Control+k");
    await page.waitForFunction(() => !document.querySelector("#cursor").hidden);
    assert.deepEqual(await page.$eval("#cursor", (c) => [c.dataset.x, c.dataset.y]), ["4", "4"], "on the latest stone");
    assert.equal(await page.getAttribute('#menus [data-command="ID_BOARD_CURSOR"]', "aria-checked"), "true");
    await page.keyboard.press("Enter"); // occupied
    assert.equal(await page.textContent("#message"), "禁手!");
    for (const key of ["ArrowRight", "ArrowRight", "ArrowDown", "ArrowUp", "ArrowUp"]) await page.keyboard.press(key);
    await page.keyboard.press("Enter");
    for (let i = 0; i < 5; ++i) await page.keyboard.press("ArrowLeft"); // stops at the edge
    await page.keyboard.press("Enter");
    await tool(page, "ID_RCLICK_DELETE_STONE");
    await page.keyboard.press("Shift+Enter");
    const lines = ["click 4 4", "click 6 3", "click 1 3", "command ID_RCLICK_DELETE_STONE", "rclick 1 3"];
    assert.equal(await dump(page), batchSteps(lines, [])[0]);
    // Escape leaves it: Left steps again.
    await page.keyboard.press("Escape");
    assert.ok(await page.locator("#cursor").isHidden());
    await page.keyboard.press("ArrowLeft");
    assert.equal(await dump(page), batchSteps(lines, ["command ID_BACK_ONE"]).at(-1));
    await finish(page);
});

// ---- Files ----------------------------------------------------------------------------------
const SAVE_GAME = ["click 4 4", "click 16 16", "command ID_PASS_TO_EIGHTH", "click 5 4", "command ID_RCLICK_BLACK_STAR", "rclick 5 4"];

async function playLines(page, lines) {
    for (const line of lines) {
        const [word, ...args] = line.split(" ");
        if (word === "click") await clickCell(page, Number(args[0]), Number(args[1]));
        else if (word === "rclick") await clickCell(page, Number(args[0]), Number(args[1]), "right");
        else if (/RCLICK|CLEAR_STARS|HIDE|SHOW/.test(args[0])) await tool(page, args[0]);
        else await page.evaluate((name) => {
            const button = document.querySelector(`#menus button[data-command="${name}"]`);
            button.click();
        }, args[0]);
    }
}

const NO_FILE_API = () => {
    window.showSaveFilePicker = undefined;
    window.showOpenFilePicker = undefined;
};

await check("保存 downloads the bytes the batch mode saves, in either form, under the record's name", async () => {
    const page = await openEditor({ init: NO_FILE_API });
    assert.ok(await page.locator('[data-command="ID_FILE_SAVE"]').first().isDisabled(), "nothing to save yet");
    await playLines(page, SAVE_GAME);
    assert.equal(await page.textContent("#title"), "Triq *");
    // A record without a file: the name is asked for, the desktop's proposal first.
    await page.keyboard.press("Control+s");
    assert.equal(await page.locator(".dialog input").inputValue(), "Triq.tqp");
    const first = await downloadOf(page, () => pressButton(page, "确定"));
    assert.equal(first.name, "Triq.tqp");
    assert.deepEqual(first.bytes, savedByBatch(SAVE_GAME, "game.tqp"));
    assert.equal(await page.textContent("#title"), "Triq.tqp");
    assert.ok(await page.locator('[data-command="ID_FILE_SAVE"]').first().isDisabled(), "saved");
    // Once named, 保存 saves under that name without asking.
    await clickCell(page, 10, 10);
    const second = await downloadOf(page, () => page.keyboard.press("Control+s"));
    assert.equal(second.name, "Triq.tqp");
    assert.deepEqual(second.bytes, savedByBatch([...SAVE_GAME, "click 10 10"], "game.tqp"));
    // 另存为 a name ending in .txt: the text form.
    await menu(page, "文件", "ID_FILE_SAVE_AS");
    const text = await downloadOf(page, () => answer(page, "对局.txt"));
    assert.equal(text.name, "对局.txt");
    assert.deepEqual(text.bytes, savedByBatch([...SAVE_GAME, "click 10 10"], "game.txt"));
    await finish(page);
});

await check("comments and game information are edited in the page and saved as the desktop reads them", async () => {
    const page = await openEditor({ init: NO_FILE_API });
    await clickCell(page, 4, 4);
    await clickCell(page, 16, 16);
    await page.locator("#comment").fill("第二手\n<b>粗</b>");
    await page.locator("#info summary").click();
    await page.locator('#info-fields input[data-field="0"]').fill("甲");
    await page.locator('#info-fields input[data-field="1"]').fill("乙");
    await page.locator('#info-fields input[data-field="1"]').press("Tab");
    await page.locator("triq-board").focus();
    await page.keyboard.press("Home");
    assert.equal(await page.inputValue("#comment"), "");
    assert.equal(await page.textContent("#comment-title"), "注释（全局）");
    await page.keyboard.press("End");
    assert.equal(await page.inputValue("#comment"), "第二手\n<b>粗</b>");
    assert.equal(await page.textContent("#comment-title"), "注释（第2手）");
    await page.keyboard.press("Control+s");
    const saved = await downloadOf(page, () => answer(page, "notes.txt"));
    const text = saved.bytes.toString("utf8");
    assert.match(text, /黑方：甲/);
    assert.match(text, /白方：乙/);
    assert.match(text, /<b>粗<\/b>/);
    // The desktop reads it and writes the same text again.
    const file = path.join(work, "notes-saved.txt");
    fs.writeFileSync(file, saved.bytes);
    assert.deepEqual(savedByBatch([`open ${file}`], "again.txt"), saved.bytes);
    // Undo takes the game information back, as one step.
    await page.keyboard.press("Control+z");
    assert.equal(await page.inputValue('#info-fields input[data-field="0"]'), "");
    await finish(page);
});

// A picker of the File System Access API, faked: the file opened has `bytes`; what is written
// to it, and the names a save picker was asked for, are kept on the window.
function fakeFileApi([name, bytes]) {
    const handle = (fileName, content) => ({
        kind: "file",
        name: fileName,
        getFile: async () => new File([new Uint8Array(content)], fileName),
        queryPermission: async () => "granted",
        createWritable: async () => {
            const parts = [];
            return {
                write: async (data) => parts.push(...new Uint8Array(data)),
                close: async () => { window.written.push([fileName, parts]); },
            };
        },
    });
    window.written = [];
    window.asked = [];
    window.showOpenFilePicker = async () => [handle(name, bytes)];
    window.showSaveFilePicker = async ({ suggestedName }) => {
        window.asked.push(suggestedName);
        return handle(`chosen-${suggestedName}`, []);
    };
}

await check("a file opened through the browser's file interface is written back to; a cut one only under a name chosen again", async () => {
    const original = savedByBatch(["click 4 4", "click 5 5"], "open.tqp");
    const file = path.join(work, "open.tqp");
    fs.writeFileSync(file, original);
    const page = await openEditor({ init: [fakeFileApi, ["对局.tqp", [...original]]] });
    await page.keyboard.press("Control+o");
    await page.waitForFunction(() => document.querySelector("#title").textContent === "对局.tqp");
    assert.equal(await dump(page), batchSteps([`open ${file}`], [])[0].replace("title open.tqp", "title 对局.tqp"));
    await page.keyboard.press("End");
    await clickCell(page, 10, 10);
    await page.keyboard.press("Control+s");
    await page.waitForFunction(() => window.written.length === 1);
    const [name, bytes] = await page.evaluate(() => window.written[0]);
    assert.equal(name, "对局.tqp");
    assert.deepEqual(Buffer.from(bytes), savedByBatch([`open ${file}`, "command ID_FORWARD_TO_END", "click 10 10"], "x.tqp"));
    await page.context().close();

    // A record cut short: 保存 asks for a name, proposing the file's own, and writes nothing back.
    const cut = Buffer.concat([original.subarray(0, 2 + 8), Buffer.from([1, 2, 3])]);
    cut.writeUInt16LE(2, 0);
    const cutPage = await openEditor({ init: [fakeFileApi, ["cut.tqp", [...cut]]] });
    await cutPage.keyboard.press("Control+o");
    await cutPage.waitForSelector(".dialog");
    assert.equal(await dialogText(cutPage), "文件已损坏：只读出了 1 手（文件记载 2 手）。");
    await pressButton(cutPage, "确定");
    await cutPage.keyboard.press("End");
    await clickCell(cutPage, 10, 10);
    await cutPage.keyboard.press("Control+s");
    await cutPage.waitForFunction(() => window.written.length === 1);
    assert.deepEqual(await cutPage.evaluate(() => [window.asked, window.written[0][0]]), [["cut.tqp"], "chosen-cut.tqp"]);
    await finish(cutPage);
});

await check("New and Open ask before unsaved changes go, in the page", async () => {
    const page = await openEditor({ init: NO_FILE_API });
    await clickCell(page, 4, 4);
    await page.keyboard.press("Control+n");
    assert.equal(await dialogText(page), "将改动保存到 Triq？");
    await pressButton(page, "取消");
    assert.match(await dump(page), /^move 1 of 1/);
    await page.keyboard.press("Control+n");
    await pressButton(page, "否");
    assert.match(await dump(page), /^move 0 of 0/);
    // 是 saves first (here: the name asked, then the download), then opens the chooser.
    await clickCell(page, 4, 4);
    await page.keyboard.press("Control+o");
    await pressButton(page, "是");
    const [saved, chooser] = await Promise.all([
        downloadOf(page, () => pressButton(page, "确定")),
        page.waitForEvent("filechooser"),
    ]);
    assert.equal(saved.name, "Triq.tqp");
    await chooser.setFiles(path.join(work, "open.tqp"));
    await page.waitForFunction(() => document.querySelector("#title").textContent === "open.tqp");
    // Dropped: the same question first.
    await clickCell(page, 9, 9);
    const bytes = [...fs.readFileSync(path.join(work, "open.tqp"))];
    await page.evaluate((bytes) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(bytes)], "dropped.tqp"));
        document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, bytes);
    assert.equal(await dialogText(page), "将改动保存到 open.tqp？");
    await pressButton(page, "否");
    await page.waitForFunction(() => document.querySelector("#title").textContent === "dropped.tqp");
    await finish(page);
});

// ---- Nothing lost -----------------------------------------------------------------------------
await check("a reloaded or closed page offers its unsaved record back: restored, discarded or kept for later", async () => {
    const context = await browser.newContext({ viewport: { width: 1000, height: 820 }, acceptDownloads: true });
    await context.addInitScript(NO_FILE_API);
    const page = await openEditor({ context });
    await playLines(page, SAVE_GAME);
    await page.keyboard.press("ArrowLeft");
    const before = await dump(page);
    // The last change just before the page goes is kept too.
    await page.locator("#comment").fill("留着");
    await page.reload();
    await ready(page);
    assert.match(await dialogText(page), /留下了 1 份未保存的棋谱/);
    assert.match(await page.locator(".restore-name").textContent(), /^Triq（第\d+手/);
    await page.locator(".restore-list button", { hasText: "恢复" }).click();
    assert.equal(await page.locator(".dialog").count(), 0);
    assert.equal(await dump(page), before);
    assert.equal(await page.inputValue("#comment"), "留着");
    assert.equal(await page.textContent("#title"), "Triq *");
    // Recovered, the record is saved under a name chosen first.
    await page.keyboard.press("Control+s");
    assert.equal(await page.locator(".dialog input").inputValue(), "Triq.tqp");
    await pressButton(page, "取消");

    // 以后再说 keeps it for the next visit; 丢弃 drops it.
    await page.reload();
    await ready(page);
    assert.match(await dialogText(page), /留下了 1 份/);
    await pressButton(page, "以后再说");
    await page.reload();
    await ready(page);
    await page.locator(".restore-list button", { hasText: "丢弃" }).click();
    await page.waitForSelector(".dialog", { state: "detached" });
    await page.reload();
    await ready(page);
    await page.waitForTimeout(300);
    assert.equal(await page.locator(".dialog").count(), 0, "nothing left to offer");

    // Two pages with changes: the one closed is offered, the one open is not.
    const first = await openEditor({ context });
    await clickCell(first, 4, 4);
    const second = await openEditor({ context });
    await clickCell(second, 16, 16);
    await first.close();
    const third = await openEditor({ context });
    await third.waitForSelector(".restore-list");
    assert.equal(await third.locator(".restore-list li").count(), 1);
    await third.locator(".restore-list button", { hasText: "恢复" }).click();
    assert.match(await dump(third), /^move 1 of 1\nlatest 黑/);
    // Two records left: the first goes into the new page, the second into a page of its own.
    const secondDump = await dump(second);
    await second.close();
    await third.close();
    const fourth = await openEditor({ context });
    await fourth.waitForSelector(".restore-list");
    assert.equal(await fourth.locator(".restore-list li").count(), 2);
    await fourth.locator(".restore-list button", { hasText: "恢复" }).first().click();
    const [fifth] = await Promise.all([
        context.waitForEvent("page"),
        fourth.locator(".restore-list button", { hasText: "恢复" }).first().click(),
    ]);
    await watch(fifth);
    await ready(fifth);
    await fifth.waitForFunction(() => document.querySelector("#title").textContent === "Triq *");
    const restored = [await dump(fourth), await dump(fifth)];
    assert.ok(restored.includes(secondDump), "the record of the page closed last");
    assert.equal(new Set(restored).size, 2);
    for (const p of [page, fourth, fifth]) assert.deepEqual(p.problems, [], "problems");
    await context.close();
});

await check("a page that crashes leaves its record, kept as it was made", async () => {
    const context = await browser.newContext({ viewport: { width: 1000, height: 820 } });
    const page = await openEditor({ context });
    await clickCell(page, 4, 4);
    await clickCell(page, 16, 16);
    const before = await dump(page);
    // Until the change is in the browser's storage.
    await page.waitForFunction(() => new Promise((resolve) => {
        const r = indexedDB.open("triq-editor");
        r.onsuccess = () => {
            const all = r.result.transaction("records").objectStore("records").getAll();
            all.onsuccess = () => resolve(all.result.some((e) => e.move === 2));
            all.onerror = () => resolve(false);
        };
        r.onerror = () => resolve(false);
    }));
    let crashed = false;
    page.on("crash", () => { crashed = true; });
    await page.goto("chrome://crash").catch(() => {});
    for (let i = 0; i < 50 && !crashed; ++i) await new Promise((resolve) => setTimeout(resolve, 100));
    assert.ok(crashed, "the page crashed");
    const next = await openEditor({ context });
    await next.locator(".restore-list button", { hasText: "恢复" }).click();
    assert.equal(await dump(next), before);
    assert.deepEqual(next.problems, []);
    await context.close();
});

await check("storage that fails is reported once and editing goes on", async () => {
    const page = await openEditor({
        init: () => {
            IDBObjectStore.prototype.put = () => {
                throw new DOMException("full", "QuotaExceededError");
            };
        },
    });
    await clickCell(page, 4, 4);
    await page.waitForFunction(() => document.querySelector("#notice").textContent !== "");
    assert.match(await page.textContent("#notice"), /存储已满或不能使用/);
    await clickCell(page, 5, 5);
    await clickCell(page, 6, 6);
    assert.match(await dump(page), /^move 3 of 3/);
    assert.match(await page.textContent("#notice"), /存储已满或不能使用/);
    await finish(page);
    // No storage at all, as some private modes.
    const none = await openEditor({ init: () => { Object.defineProperty(window, "indexedDB", { value: undefined }); } });
    await clickCell(none, 4, 4);
    await none.waitForFunction(() => document.querySelector("#notice").textContent !== "");
    assert.match(await dump(none), /^move 1 of 1/);
    await finish(none);
});

// ---- A phone ----------------------------------------------------------------------------------
await check("at 390 × 844 the board fills the width, buttons are 40 px, nothing scrolls sideways, the panes fold below", async () => {
    const page = await openEditor({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
    const sizes = await page.evaluate(() => {
        const canvas = document.querySelector("triq-board").shadowRoot.querySelector("canvas");
        const buttons = [...document.querySelectorAll("button"), ...document.querySelector("triq-board").shadowRoot.querySelectorAll("button")]
            .filter((b) => b.offsetParent !== null)
            .map((b) => { const r = b.getBoundingClientRect(); return [b.textContent || b.title, Math.round(r.width), Math.round(r.height)]; });
        return {
            scrollWidth: document.scrollingElement.scrollWidth,
            board: canvas.getBoundingClientRect().width,
            boardBottom: canvas.getBoundingClientRect().bottom,
            panes: document.querySelector("#comment-pane").getBoundingClientRect().top,
            small: buttons.filter(([, w, h]) => w < 40 || h < 40),
            count: buttons.length,
        };
    });
    assert.ok(sizes.scrollWidth <= 390, `scroll width ${sizes.scrollWidth}`);
    assert.ok(sizes.board >= 380, `board ${sizes.board} px wide`);
    assert.ok(sizes.panes >= sizes.boardBottom, "the comment pane stands below the board");
    assert.ok(sizes.count > 20);
    assert.deepEqual(sizes.small, []);
    // An open menu and a question do not scroll sideways either.
    await page.locator("#menus .menu-title", { hasText: "打谱" }).click();
    assert.ok((await page.evaluate(() => document.scrollingElement.scrollWidth)) <= 390);
    await page.locator('#menus [data-command="ID_FORWARD_ONE"]').isVisible();
    await page.locator("#menus .menu-title", { hasText: "打谱" }).click();

    // A tap plays; a long press applies the tool chosen in the tool bar.
    const [x, y] = await cellPoint(page, 4, 4);
    await page.touchscreen.tap(x, y);
    assert.match(await dump(page), /^move 1 of 1/);
    await page.touchscreen.tap(...(await cellPoint(page, 16, 16)));
    await page.locator('#toolbar [data-command="ID_RCLICK_DELETE_STONE"]').tap();
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
    await page.waitForTimeout(800);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    const expected = batchSteps(["click 4 4", "click 16 16", "command ID_RCLICK_DELETE_STONE", "rclick 4 4"], [])[0];
    assert.equal(await dump(page), expected);
    await finish(page);
});

// ---- Hostile records --------------------------------------------------------------------------
const PASS = Buffer.from([21, 0, 0, 0, 20, 0, 0, 0]);
function tqp(entries, count = entries.length, tail = Buffer.alloc(0)) {
    const head = count >= 0xffff ? Buffer.from([0xff, 0xff, 0, 0, 0, 0]) : Buffer.alloc(2);
    if (count >= 0xffff) head.writeUInt32LE(count >>> 0, 2);
    else head.writeUInt16LE(count, 0);
    return Buffer.concat([head, ...entries, tail]);
}
const cell = (x, y) => { const b = Buffer.alloc(8); b.writeInt32LE(x, 0); b.writeInt32LE(y, 4); return b; };
const hostile = [
    ["short.tqp", Buffer.from([7])],
    ["claims.tqp", Buffer.from("ffffffffffff0400000004000000", "hex")],
    ["off-board.tqp", tqp([cell(4, 4), cell(-7, 99)])],
    ["forged-block.tqp", tqp([cell(4, 4)], 1, Buffer.from("5451525800ffffff7f0000", "hex"))],
    ["damaged.txt", Buffer.from("Triq 文本棋谱\n\n1 黑 F六 4,4\n2 白 F六 4,5\n")],
    ["bad-utf8.txt", Buffer.from([...Buffer.from("Triq 文本棋谱\n黑方："), 0xff, 0xfe, 10])],
    ["ten-million.tqp", tqp([], 10_000_000, Buffer.concat(Array(10_000_000 / 1000).fill(Buffer.concat(Array(1000).fill(PASS)))))],
];
if (dataDir) {
    for (const name of fs.readdirSync(dataDir).filter((n) => n.endsWith(".tqp")).sort()) hostile.push([name, fs.readFileSync(path.join(dataDir, name))]);
    const findings = path.join(dataDir, "..", "regression", "findings");
    for (const set of fs.existsSync(findings) ? fs.readdirSync(findings).sort() : []) {
        for (const name of fs.readdirSync(path.join(findings, set)).sort()) {
            const bytes = fs.readFileSync(path.join(findings, set, name));
            hostile.push([`${set}-${name}.tqp`, bytes], [`${set}-${name}.txt`, bytes]);
        }
    }
}

await check("hostile records get the desktop's messages, and the page goes on editing", async () => {
    const page = await openEditor({ init: NO_FILE_API });
    for (const [name, bytes] of hostile) {
        const file = path.join(records, name);
        fs.writeFileSync(file, bytes);
        const out = batch([`open ${file}`, "dump"]);
        const said = out.startsWith("message ") ? out.slice(8, out.indexOf("\nmove ") + 1).trimEnd() : "";
        const shown = out.slice(out.indexOf("move "));
        await page.setInputFiles("#file", file);
        if (said) {
            await page.waitForSelector(".dialog", { timeout: 60000 });
            assert.equal(await dialogText(page), said, name);
            await pressButton(page, "确定");
        } else {
            await page.waitForFunction((n) => document.querySelector("#title").textContent === n, name, { timeout: 60000 });
            assert.equal(await page.locator(".dialog").count(), 0, name);
        }
        assert.equal(await dump(page), shown, name);
    }
    // Still an editor. New asks first when the last record left changes (which one is last
    // depends on the folders' order): wait for the question or the new record, not a moment.
    await page.keyboard.press("Control+n");
    await page.waitForFunction(() => document.querySelector(".dialog") || document.querySelector("#title").textContent === "Triq");
    if (await page.locator(".dialog").count()) await pressButton(page, "否");
    await page.waitForFunction(() => !document.querySelector(".dialog") && document.querySelector("#title").textContent === "Triq");
    await clickCell(page, 4, 4);
    assert.match(await dump(page), /^move 1 of 1/);
    await finish(page);
});

await check("markup in a record's texts is shown as text and never runs", async () => {
    const markup = '<img src=x onerror="window.ran=1"><script>window.ran=2</script>';
    const file = path.join(records, "markup.txt");
    fs.writeFileSync(file, `Triq 文本棋谱\n黑方：${markup}\n评论：${markup}\n\n1 黑 F六 4,4 # ${markup}\n`);
    const page = await openEditor({ init: NO_FILE_API });
    await page.setInputFiles("#file", file);
    await page.waitForFunction(() => document.querySelector("#title").textContent === "markup.txt");
    assert.equal(await page.inputValue("#comment"), markup, "the comment on the whole game");
    assert.equal(await page.inputValue('#info-fields input[data-field="0"]'), markup);
    await page.keyboard.press("ArrowRight");
    assert.equal(await page.inputValue("#comment"), markup);
    // Through the recovery question too, which shows the record's name.
    await page.locator("#comment").fill(`${markup}!`);
    const named = path.join(records, `${markup.replace(/[/"]/g, "_")}.txt`);
    fs.copyFileSync(file, named);
    await page.reload();
    await ready(page);
    assert.match(await page.locator(".restore-name").textContent(), /^markup\.txt/);
    await page.locator(".restore-list button", { hasText: "恢复" }).click();
    await page.setInputFiles("#file", named);
    await page.waitForFunction(() => document.querySelector("#title").textContent.startsWith("<img"));
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => [window.ran, document.querySelectorAll("img, body script").length]).then(String), ",0");
    await finish(page);
});

await browser.close();
server.close();
fs.rmSync(work, { recursive: true, force: true });
report("All web editor tests passed.");
