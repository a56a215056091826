// The editor page: a record played, marked, commented, stepped through and saved in the browser
// as the desktop program does it. The board is a <triq-board> element; what a click, a key or a
// menu item does is the desktop's command table in the game core (web/editorcore.cpp), whose
// texts, enabling and check marks the menus and buttons show. What the commands ask of a host
// (files, questions, autoplay, the panes) is done here. Every change is kept in the browser's
// storage as it is made and offered back after the page went away unsaved (editor-store.js).
import "./triq-board.js";
import { tr } from "./i18n.js";
import { ask, isAsking, message } from "./editor-dialog.js";
import { RecordStore } from "./editor-store.js";

const board = document.querySelector("triq-board");
const $ = (selector) => document.querySelector(selector);

// Change bits of the document (record/clientdoc.h).
const DOC_POSITION = 1;

// The menus of the page, as the desktop's menu bar groups the commands; 0 is a separator.
const MENUS = [
    ["文件", ["ID_FILE_NEW", "ID_FILE_OPEN", "ID_FILE_SAVE", "ID_FILE_SAVE_AS", "ID_FILE_GAME_INFO", "ID_FILE_EXPORT_TEXT"]],
    ["编辑", ["ID_EDIT_UNDO", "ID_EDIT_REDO"]],
    ["虚着", ["ID_PASS"]],
    ["打谱", ["ID_BACK_ONE", "ID_FORWARD_ONE", "ID_BACK_TEN", "ID_FORWARD_TEN", "ID_BACK_TO_START",
              "ID_FORWARD_TO_END", 0, "ID_GO_TO_MOVE", "ID_NEXT_COMMENT", "ID_PREV_COMMENT", 0, "ID_AUTOPLAY",
              "ID_AUTOPLAY_INTERVAL", 0, "ID_BOARD_CURSOR", 0, "ID_PREV_VARIATION", "ID_NEXT_VARIATION", "ID_DELETE_VARIATION",
              "ID_VARIATION_FIRST", 0, "ID_RCLICK_DELETE_STRING", "ID_RCLICK_DELETE_STONE",
              "ID_RCLICK_BLACK_STAR", "ID_RCLICK_WHITE_STAR", "ID_RCLICK_RESTORE", "ID_CLEAR_STARS"]],
    ["摆花子", ["ID_PASS_TO_EIGHTH"]],
    // 显示变化 and 变化窗格 show once the command table has their rows.
    ["查看", ["ID_HIDE_NUMBERS", "ID_SHOW_LAST_ONE", "ID_SHOW_LAST_TEN", "ID_SHOW_LAST_N", "ID_SHOW_ALL_NUMBERS", 0,
              "ID_SHOW_VARIATIONS", 0, "ID_VIEW_COMMENT_PANE", "ID_VARIATION_PANE"]],
];
// The desktop's toolbar: each button takes the picture of its place in toolbar.png; those of
// commands the page has not (the clipboard, the capture mode) are left out. Undo and redo,
// which have no picture there, follow as text.
const TOOLBAR = [
    [["ID_FILE_NEW", 0], ["ID_FILE_OPEN", 1], ["ID_FILE_SAVE", 2]],
    [["ID_EDIT_UNDO", -1], ["ID_EDIT_REDO", -1]],
    [["ID_HIDE_NUMBERS", 12], ["ID_SHOW_LAST_ONE", 13], ["ID_SHOW_LAST_TEN", 14], ["ID_SHOW_ALL_NUMBERS", 15]],
    [["ID_PASS", 16], ["ID_PASS_TO_EIGHTH", 17]],
    [["ID_RCLICK_DELETE_STRING", 18], ["ID_RCLICK_BLACK_STAR", 19], ["ID_RCLICK_WHITE_STAR", 20],
     ["ID_RCLICK_RESTORE", 21], ["ID_CLEAR_STARS", 22], ["ID_RCLICK_DELETE_STONE", 23]],
];
// The host's commands the page does.
const OFFERED = ["ID_FILE_NEW", "ID_FILE_OPEN", "ID_FILE_SAVE", "ID_FILE_SAVE_AS", "ID_FILE_GAME_INFO",
    "ID_FILE_EXPORT_TEXT", "ID_GO_TO_MOVE", "ID_SHOW_LAST_N", "ID_AUTOPLAY", "ID_AUTOPLAY_INTERVAL",
    "ID_VIEW_COMMENT_PANE", "ID_VARIATION_PANE", "ID_DELETE_VARIATION", "ID_BOARD_CURSOR"];

// The variation tree's pane lists this many rows at most.
const TREE_ROWS_SHOWN = 2000;

const LONG_PRESS_MS = 500;
const AUTOPLAY_DEFAULT_MS = 1000;
const AUTOPLAY_MIN_MS = 200;
const AUTOPLAY_MAX_MS = 10000;

let M = null; // the core
let h = 0; // the board's document
const ID = {}; // command ids by name
const controls = new Map(); // id -> the menu items and buttons of the command

// ---- The file the record came from -----------------------------------------------------------
const file = {
    handle: null, // a FileSystemFileHandle to write back to, where the browser offers one
    mustName: false, // read only in part, or recovered: the first save asks for a name
};

function text(pointer) {
    return M.UTF8ToString(pointer);
}
function withText(value, call) {
    const size = M.lengthBytesUTF8(value) + 1;
    const pointer = M._malloc(size);
    M.stringToUTF8(value, pointer, size);
    try {
        return call(pointer);
    } finally {
        M._free(pointer);
    }
}

function commandText(id, which = 0) {
    return tr(text(M._triq_command_text(id, which)));
}
function commandKeys(id) {
    return text(M._triq_ed_command_keys(id));
}
function commandState(id) {
    return M._triq_ed_command_state(h, id);
}

// ---- Running commands ------------------------------------------------------------------------
function run(id) {
    if (!id) return 2;
    if (autoplay.timer && id !== ID.ID_AUTOPLAY) stopAutoplay();
    commitInfo();
    const result = M._triq_ed_command(h, id);
    changed();
    return result;
}

// After anything that may have changed the document: the board, the page and the storage.
function changed() {
    board.setAttribute("numbers", numbersAttribute());
    board.showDocument();
}

function numbersAttribute() {
    const n = M._triq_number_count(h);
    return n < 0 ? "all" : n === 0 ? "none" : String(n);
}

// What the commands ask of the page; run after the command returned.
const HOST = {
    new: () => newRecord(),
    open: () => chooseFile(),
    save: () => save(),
    saveAs: () => saveAs(),
    exportText: () => exportText(),
    gameInfo: () => editGameInfo(),
    commentPane: () => toggleCommentPane(),
    autoplay: () => (autoplay.timer ? stopAutoplay() : startAutoplay()),
    autoplayInterval: () => askAutoplayInterval(),
    askMoveNumber: () => askMoveNumber(),
    askLastNumberCount: () => askLastNumberCount(),
    askDeleteVariation: () => askDeleteVariation(),
    boardCursor: () => setBoardCursor(!cursor.on),
    variationPane: () => togglePane("#variation-pane", 3),
};

// ---- The page's state shown ------------------------------------------------------------------
let shownMove = -1;
function refresh() {
    for (const [id, elements] of controls) {
        const state = commandState(id);
        for (const element of elements) {
            element.disabled = !(state & 1);
            if (element.getAttribute("role") === "menuitemcheckbox" || element.dataset.checkable) {
                element.setAttribute("aria-checked", String(Boolean(state & 2)));
                element.classList.toggle("checked", Boolean(state & 2));
            }
        }
    }
    const modified = M._triq_ed_modified(h) === 1;
    const title = text(M._triq_ed_title(h));
    $("#title").textContent = `${title}${modified ? " *" : ""}`;
    document.title = `${title}${modified ? " *" : ""} - ${tr("Triq 打谱")}`;
    const current = M._triq_cur_move(h);
    const comment = $("#comment");
    if (current !== shownMove || document.activeElement !== comment) {
        comment.value = text(M._triq_comment(h, current));
        $("#comment-title").textContent = current === 0 ? tr("注释（全局）") : tr("注释（第%1手）").replace("%1", String(current));
        shownMove = current;
    }
    if (!$("#info").contains(document.activeElement)) {
        for (const [i, input] of infoInputs.entries()) input.value = text(M._triq_info(h, i));
    }
}

// ---- Menus and the toolbar -------------------------------------------------------------------
function addControl(id, element) {
    if (!controls.has(id)) controls.set(id, []);
    controls.get(id).push(element);
    element.addEventListener("click", () => {
        closeMenus();
        run(id);
    });
    const prompt = commandText(id, 1);
    element.addEventListener("pointerenter", () => { $("#prompt").textContent = prompt; });
    element.addEventListener("pointerleave", () => { $("#prompt").textContent = ""; });
}

// Up and Down move through the open menu's items that are enabled, Left and Right to the next
// menu, Escape closes it; true when the key was the menu's.
function menuKey(menu, e) {
    const items = [...menu.querySelectorAll(".menu-items button:not(:disabled)")];
    const at = items.indexOf(document.activeElement);
    if (e.key === "Escape") {
        closeMenus();
        menu.querySelector(".menu-title").focus();
    } else if (e.key === "ArrowDown" || e.key === "ArrowUp") {
        const step = e.key === "ArrowDown" ? 1 : -1;
        items[(at + step + items.length + (at < 0 && step < 0 ? 1 : 0)) % items.length]?.focus();
    } else if (e.key === "ArrowLeft" || e.key === "ArrowRight") {
        const menus = [...document.querySelectorAll("#menus .menu")];
        const next = menus[(menus.indexOf(menu) + (e.key === "ArrowRight" ? 1 : -1) + menus.length) % menus.length];
        next.querySelector(".menu-title").click();
        next.querySelector(".menu-items button:not(:disabled)")?.focus();
    } else if (e.key === "Enter" || e.key === " ") {
        return false; // the focused item's own click
    } else {
        return false;
    }
    e.preventDefault();
    e.stopPropagation();
    return true;
}

function closeMenus() {
    for (const menu of document.querySelectorAll("#menus .menu.open")) {
        menu.classList.remove("open");
        menu.querySelector(".menu-title").setAttribute("aria-expanded", "false");
    }
}

function buildMenus() {
    const bar = $("#menus");
    for (const [title, items] of MENUS) {
        const menu = document.createElement("div");
        menu.className = "menu";
        const head = document.createElement("button");
        head.type = "button";
        head.className = "menu-title";
        head.textContent = tr(title);
        head.setAttribute("aria-haspopup", "menu");
        head.setAttribute("aria-expanded", "false");
        const list = document.createElement("div");
        list.className = "menu-items";
        list.setAttribute("role", "menu");
        for (const name of items) {
            if (name === 0) {
                list.append(Object.assign(document.createElement("hr"), { role: "separator" }));
                continue;
            }
            const id = ID[name];
            const item = document.createElement("button");
            item.type = "button";
            item.dataset.command = name;
            if (!id) continue;
            item.setAttribute("role", isCheckable(name) ? "menuitemcheckbox" : "menuitem");
            item.textContent = commandText(id);
            const keys = commandKeys(id).split(";")[0];
            if (keys) {
                const hint = document.createElement("span");
                hint.className = "keys";
                hint.textContent = keys;
                item.append(hint);
            }
            addControl(id, item);
            list.append(item);
        }
        head.addEventListener("click", (e) => {
            e.stopPropagation();
            const wasOpen = menu.classList.contains("open");
            closeMenus();
            if (!wasOpen) {
                menu.classList.add("open");
                head.setAttribute("aria-expanded", "true");
            }
        });
        menu.append(head, list);
        bar.append(menu);
    }
    document.addEventListener("click", (e) => {
        if (!e.target.closest?.("#menus")) closeMenus();
    });
}

// The commands that show a check mark: those whose rule gives one (number modes, tools,
// autoplay, the comment pane).
function isCheckable(name) {
    return /^ID_(SHOW_|HIDE_NUMBERS|RCLICK_|AUTOPLAY$|VIEW_COMMENT_PANE|VARIATION_PANE|BOARD_CURSOR)/.test(name);
}

function buildToolbar() {
    const bar = $("#toolbar");
    for (const group of TOOLBAR) {
        const box = document.createElement("div");
        box.className = "tool-group";
        for (const [name, picture] of group) {
            const id = ID[name];
            const button = document.createElement("button");
            button.type = "button";
            button.dataset.command = name;
            const tip = commandText(id, 2) || commandText(id);
            button.title = tip;
            button.setAttribute("aria-label", tip);
            if (isCheckable(name)) button.dataset.checkable = "1";
            if (picture >= 0) {
                const icon = document.createElement("span");
                icon.className = "icon";
                icon.style.setProperty("--index", String(picture));
                button.append(icon);
            } else {
                button.textContent = commandText(id);
            }
            // A press leaves the focus where it was (the board), as a toolbar does.
            button.addEventListener("mousedown", (e) => e.preventDefault());
            addControl(id, button);
            box.append(button);
        }
        bar.append(box);
    }
}

// ---- Keys ------------------------------------------------------------------------------------
// The table's keys ("Ctrl+B;Left", "PgUp", "Space") as the browser names them.
const KEY_NAMES = { Left: "ArrowLeft", Right: "ArrowRight", Up: "ArrowUp", Down: "ArrowDown", PgUp: "PageUp",
    PgDown: "PageDown", Space: " ", Del: "Delete", Ins: "Insert" };
const keyMap = new Map();

function keyOf(ctrl, alt, shift, key) {
    const k = key.length === 1 ? key.toUpperCase() : key;
    return `${ctrl ? "C" : ""}${alt ? "A" : ""}${shift ? "S" : ""}+${k}`;
}

function buildKeys() {
    for (const [name, id] of Object.entries(ID)) {
        for (const sequence of commandKeys(id).split(";").filter(Boolean)) {
            const parts = sequence.split("+");
            const key = parts.pop();
            keyMap.set(keyOf(parts.includes("Ctrl"), parts.includes("Alt"), parts.includes("Shift"), KEY_NAMES[key] ?? key), name);
        }
    }
}

// Keys a text field keeps for itself.
function fieldKeeps(e) {
    if (!e.ctrlKey && !e.metaKey) return true;
    return ["z", "y", "c", "v", "x", "a", "arrowleft", "arrowright", "home", "end", "backspace", "delete", "insert"]
        .includes(e.key.toLowerCase());
}

function onKey(e) {
    if (isAsking() || e.isComposing) return;
    // An open menu takes the arrows, Enter and Escape.
    const open = document.querySelector("#menus .menu.open");
    if (open && menuKey(open, e)) return;
    const name = keyMap.get(keyOf(e.ctrlKey || e.metaKey, e.altKey, e.shiftKey, e.key));
    const target = e.composedPath()[0];
    const inField = target.closest?.("input, textarea, select");
    if (inField && fieldKeeps(e)) return;
    // Any key stops autoplay; Space, its own key, only stops it.
    if (autoplay.timer && name !== "ID_AUTOPLAY") stopAutoplay();
    if (cursor.on && !inField && cursorKey(e)) {
        e.preventDefault();
        e.stopPropagation();
        return;
    }
    // The keys of commands the page has not (the clipboard, printing) stay the browser's.
    if (!name || !M._triq_ed_command_known(h, ID[name])) return;
    if (target.closest?.("button") && (e.key === " " || e.key === "Enter")) return;
    e.preventDefault();
    e.stopPropagation();
    run(ID[name]);
}

// ---- The board cursor: playing from the keys -------------------------------------------------
// Ctrl+K: a frame on a point, moved with the arrow keys; Enter plays there as a left click,
// Shift+Enter applies the right-click tool as a right click, Escape leaves.
const cursor = { on: false, x: 0, y: 0 };
const CURSOR_STEPS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

function setBoardCursor(on) {
    if (on && !cursor.x) {
        // The latest stone shown, the centre the first time.
        const at = M._triq_view(h, 0) >> 2;
        const square = M.HEAP32[at + 2] === 1;
        [cursor.x, cursor.y] = square ? [M.HEAP32[at + 3], M.HEAP32[at + 4]] : [10, 10];
    }
    cursor.on = on;
    M._triq_ed_set_flag(h, 2, on ? 1 : 0);
    if (on) board.focus();
    changed();
}

// Whether the key was the cursor's (and done).
function cursorKey(e) {
    if (e.ctrlKey || e.metaKey || e.altKey) return false;
    const step = CURSOR_STEPS[e.key];
    if (step && !e.shiftKey) {
        cursor.x = Math.min(19, Math.max(1, cursor.x + step[0]));
        cursor.y = Math.min(19, Math.max(1, cursor.y + step[1]));
        showCursor();
        return true;
    }
    if (e.key === "Enter") {
        const point = cellPoint(cursor.x, cursor.y);
        if (e.shiftKey) rightClick(point);
        else leftClick(point);
        return true;
    }
    if (e.key === "Escape") {
        setBoardCursor(false);
        return true;
    }
    return false;
}

// The page point of a cell's centre.
function cellPoint(x, y) {
    const box = board.shadowRoot.querySelector("canvas").getBoundingClientRect();
    const scale = box.width / board.look.width;
    return { clientX: box.left + x * board.look.cell * scale, clientY: box.top + y * board.look.cell * scale };
}

function showCursor() {
    const frame = $("#cursor");
    frame.hidden = !cursor.on;
    if (!cursor.on) return;
    const canvas = board.shadowRoot.querySelector("canvas").getBoundingClientRect();
    const origin = $("#board-box").getBoundingClientRect();
    const { clientX, clientY } = cellPoint(cursor.x, cursor.y);
    const size = (canvas.width / board.look.width) * board.look.cell;
    Object.assign(frame.style, {
        left: `${clientX - origin.left - size / 2}px`,
        top: `${clientY - origin.top - size / 2}px`,
        width: `${size}px`,
        height: `${size}px`,
    });
    frame.dataset.x = String(cursor.x);
    frame.dataset.y = String(cursor.y);
}

// ---- The board: clicks, the right button, taps and long presses ------------------------------
function cellAt(event) {
    const canvas = board.shadowRoot.querySelector("canvas");
    const box = canvas.getBoundingClientRect();
    const look = board.look;
    const scale = box.width / look.width;
    const x = Math.round((event.clientX - box.left) / scale / look.cell);
    const y = Math.round((event.clientY - box.top) / scale / look.cell);
    return [x, y];
}

function leftClick(event) {
    const [x, y] = cellAt(event);
    const result = M._triq_click(h, x, y);
    if (result === 1) say(tr(text(M._triq_ed_message(0))));
    else if (result === 0) say("");
    changed();
}

function rightClick(event) {
    const [x, y] = cellAt(event);
    M._triq_right_click(h, x, y);
    changed();
}

function watchBoard() {
    const canvas = board.shadowRoot.querySelector("canvas");
    canvas.style.touchAction = "manipulation";
    let press = null;
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    // The board's own click (going into a lettered variation) is the left click's here.
    board.shadowRoot.addEventListener("click", (e) => {
        if (e.target === canvas) e.stopPropagation();
    }, true);
    canvas.addEventListener("pointerdown", (e) => {
        board.focus();
        // A press on the board while autoplay runs only stops it.
        if (autoplay.timer) {
            stopAutoplay();
            e.preventDefault();
            return;
        }
        if (e.pointerType === "mouse") {
            if (e.button === 0) leftClick(e);
            else if (e.button === 2) rightClick(e);
            return;
        }
        // Touch and pen: a tap plays, a long press applies the tool of the tool bar.
        const start = { clientX: e.clientX, clientY: e.clientY };
        press = {
            id: e.pointerId,
            start,
            timer: setTimeout(() => {
                press = null;
                rightClick(start);
            }, LONG_PRESS_MS),
        };
    });
    const end = (e, tap) => {
        if (!press || press.id !== e.pointerId) return;
        clearTimeout(press.timer);
        const start = press.start;
        press = null;
        if (tap) leftClick(start);
    };
    canvas.addEventListener("pointerup", (e) => end(e, true));
    canvas.addEventListener("pointercancel", (e) => end(e, false));
    canvas.addEventListener("pointermove", (e) => {
        if (press && press.id === e.pointerId &&
            Math.hypot(e.clientX - press.start.clientX, e.clientY - press.start.clientY) > 10) end(e, false);
    });
}

function say(words) {
    $("#message").textContent = words;
}

// ---- Autoplay --------------------------------------------------------------------------------
const autoplay = { timer: 0 };
function autoplayInterval() {
    const stored = Number(localStorage.getItem("triq.autoplayInterval"));
    return Number.isFinite(stored) && stored >= AUTOPLAY_MIN_MS && stored <= AUTOPLAY_MAX_MS ? stored : AUTOPLAY_DEFAULT_MS;
}
function startAutoplay() {
    if (!(M._triq_ed_command_state(h, ID.ID_FORWARD_ONE) & 1)) return;
    autoplay.timer = setInterval(() => {
        M._triq_ed_command(h, ID.ID_FORWARD_ONE);
        if (!(M._triq_ed_command_state(h, ID.ID_FORWARD_ONE) & 1)) stopAutoplay();
        else changed();
    }, autoplayInterval());
    M._triq_ed_set_flag(h, 0, 1);
    changed();
}
function stopAutoplay() {
    clearInterval(autoplay.timer);
    autoplay.timer = 0;
    M._triq_ed_set_flag(h, 0, 0);
    changed();
}
async function askAutoplayInterval() {
    const { button, value } = await ask({
        title: tr("自动打谱间隔"),
        field: { label: tr("每一手之间的秒数（0.2 到 10）："), type: "number", min: 0.2, max: 10, step: 0.1,
                 value: autoplayInterval() / 1000 },
    });
    const seconds = Number(value);
    if (button !== 0 || !Number.isFinite(seconds)) return;
    const ms = Math.min(AUTOPLAY_MAX_MS, Math.max(AUTOPLAY_MIN_MS, Math.round(seconds * 1000)));
    localStorage.setItem("triq.autoplayInterval", String(ms));
    if (autoplay.timer) {
        stopAutoplay();
        startAutoplay();
    }
}

// ---- Questions of the commands ---------------------------------------------------------------
async function askMoveNumber() {
    const count = M._triq_move_count(h);
    const { button, value } = await ask({
        title: tr("跳到指定手数"),
        field: { label: tr("显示第几手时的局面（0 到 %1，0 为开局）：").replace("%1", String(count)), type: "number",
                 min: 0, max: count, value: M._triq_cur_move(h) },
    });
    const n = Number(value);
    if (button !== 0 || !Number.isInteger(n)) return;
    M._triq_ed_answer(h, Math.min(count, Math.max(0, n)));
    run(ID.ID_GO_TO_MOVE);
}
async function askLastNumberCount() {
    const stored = Number(localStorage.getItem("triq.lastNumberCount")) || 10;
    const { button, value } = await ask({
        title: tr("显示最后N手手数"),
        field: { label: tr("显示最后几手的手数（%1 到 %2）：").replace("%1", "1").replace("%2", "99"), type: "number",
                 min: 1, max: 99, value: stored },
    });
    const n = Number(value);
    if (button !== 0 || !Number.isInteger(n)) return;
    const count = Math.min(99, Math.max(1, n));
    localStorage.setItem("triq.lastNumberCount", String(count));
    M._triq_ed_answer(h, count);
    run(ID.ID_SHOW_LAST_N);
}

// ---- The comment and the game information ----------------------------------------------------
const infoInputs = [];
function buildPanes() {
    const comment = $("#comment");
    comment.placeholder = tr("在此输入注释");
    comment.addEventListener("input", () => {
        withText(comment.value, (t) => M._triq_ed_set_comment(h, shownMove, t));
        changed();
    });
    const list = $("#info-fields");
    board.look.infoLabels.forEach((label, i) => {
        const row = document.createElement("label");
        const name = document.createElement("span");
        name.textContent = tr(label);
        const input = document.createElement("input");
        input.type = "text";
        input.dataset.field = String(i);
        input.addEventListener("keydown", (e) => {
            if (e.key === "Enter") commitInfo();
        });
        row.append(name, input);
        list.append(row);
        infoInputs.push(input);
    });
    // The fields are one edit, put into the record when the focus leaves them.
    list.addEventListener("focusout", (e) => {
        if (!list.contains(e.relatedTarget)) commitInfo();
    });
    M._triq_ed_set_flag(h, 1, 1);
}
// The fields as one change of the game information, when they differ from the record's.
function commitInfo() {
    if (infoInputs.every((input, i) => input.value === text(M._triq_info(h, i)))) return;
    M._triq_ed_info_begin(h);
    infoInputs.forEach((input, i) => withText(input.value, (t) => M._triq_ed_info_field(h, i, t)));
    M._triq_ed_info_commit(h);
    changed();
}
function editGameInfo() {
    const pane = $("#info");
    pane.open = true;
    infoInputs[0]?.focus();
}
function toggleCommentPane() {
    togglePane("#comment-pane", 1);
}
// Shows or hides a pane; the core hears of it through flag `flag` (its check mark).
function togglePane(selector, flag) {
    const pane = $(selector);
    pane.hidden = !pane.hidden;
    M._triq_ed_set_flag(h, flag, pane.hidden ? 0 : 1);
    changed();
}

// ---- Files -----------------------------------------------------------------------------------
function recordName() {
    const path = text(M._triq_ed_path(h));
    return path || text(M._triq_ed_title(h));
}

// Asks before the unsaved changes go: saves them, drops them, or keeps the record (false).
async function maybeSave() {
    if (M._triq_ed_modified(h) !== 1) return true;
    const { button } = await ask({
        title: "Triq",
        text: tr("将改动保存到 %1？").replace("%1", recordName()),
        buttons: [tr("是"), tr("否"), tr("取消")],
    });
    if (button === 0) return save();
    return button === 1;
}

async function newRecord() {
    if (!(await maybeSave())) return;
    M._triq_ed_new(h);
    file.handle = null;
    file.mustName = false;
    say("");
    changed();
}

async function chooseFile() {
    if (!(await maybeSave())) return;
    if (window.showOpenFilePicker) {
        let handle;
        try {
            [handle] = await window.showOpenFilePicker({ types: FILE_TYPES, excludeAcceptAllOption: false });
        } catch {
            return; // cancelled
        }
        await openFile(await handle.getFile(), handle);
        return;
    }
    $("#file").click();
}

const FILE_TYPES = [
    { description: tr("Triq 棋谱"), accept: { "application/octet-stream": [".tqp"] } },
    { description: tr("文本棋谱"), accept: { "text/plain": [".txt"] } },
];

// Opens a file chosen or dropped, as the desktop opens one: a file that is not a record leaves a
// new record and says why; one read only in part opens, saved only under a name chosen again.
async function openFile(chosen, handle = null) {
    let bytes;
    try {
        bytes = new Uint8Array(await chosen.arrayBuffer());
    } catch {
        await message(tr(text(M._triq_open_failed_message())));
        return;
    }
    stopAutoplay();
    const opened = board.openBytes(bytes, chosen.name);
    const words = text(M._triq_message(h));
    if (opened) {
        file.handle = handle;
        file.mustName = M._triq_kept(h) >>> 0 < M._triq_claimed(h) >>> 0;
    } else if (words) {
        // Not a record: a new one stands in its place.
        M._triq_ed_new(h);
        file.handle = null;
        file.mustName = false;
    }
    say("");
    changed();
    const shown = opened ? words : words || text(M._triq_open_failed_message());
    if (shown) await message(tr(shown));
}

// The record's bytes for a file named `name`: the text form for a name ending in ".txt".
function recordBytes(name) {
    const pointer = M._triq_ed_bytes(h, /\.txt$/i.test(name) ? 1 : 0);
    if (!pointer) return null;
    const bytes = M.HEAPU8.slice(pointer, pointer + M._triq_ed_bytes_size(h));
    M._triq_ed_bytes_free(h);
    return bytes;
}

function download(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
}

async function write(handle, bytes) {
    if (handle.queryPermission && (await handle.queryPermission({ mode: "readwrite" })) !== "granted") {
        if ((await handle.requestPermission({ mode: "readwrite" })) !== "granted") throw new Error("refused");
    }
    const out = await handle.createWritable();
    await out.write(bytes);
    await out.close();
}

// Saves under `name`: written back through `handle`, or downloaded.
async function saveTo(name, handle) {
    const bytes = recordBytes(name);
    try {
        if (!bytes) throw new Error("not written");
        if (handle) await write(handle, bytes);
        else download(bytes, name);
    } catch {
        await message(tr(text(M._triq_ed_message(1))));
        return false;
    }
    withText(name, (t) => M._triq_ed_set_path(h, t));
    M._triq_ed_set_modified(h, 0);
    file.handle = handle;
    file.mustName = false;
    changed();
    return true;
}

async function save() {
    const path = text(M._triq_ed_path(h));
    if (!path || file.mustName) return saveAs();
    return saveTo(path, file.handle);
}

async function saveAs() {
    const path = text(M._triq_ed_path(h));
    const proposed = path || text(M._triq_ed_proposed_name(h));
    if (window.showSaveFilePicker) {
        let handle;
        try {
            handle = await window.showSaveFilePicker({ suggestedName: proposed, types: FILE_TYPES });
        } catch {
            return false; // cancelled
        }
        return saveTo(handle.name, handle);
    }
    const { button, value } = await ask({
        title: tr("另存为"),
        field: { label: tr("文件名："), value: proposed },
    });
    const name = (value ?? "").trim().replace(/[\\/]/g, "_");
    if (button !== 0 || !name) return false;
    return saveTo(/\.(tqp|txt)$/i.test(name) ? name : `${name}.tqp`, null);
}

function exportText() {
    const name = recordName().replace(/\.[^.]*$/, "") || "Triq";
    const bytes = recordBytes(".txt");
    if (bytes) download(bytes, `${name}.txt`);
    else message(tr(text(M._triq_ed_message(1))));
}

function watchFiles() {
    const chooser = $("#file");
    chooser.addEventListener("change", () => {
        const chosen = chooser.files[0];
        chooser.value = "";
        if (chosen) openFile(chosen);
    });
    document.addEventListener("dragover", (e) => {
        e.preventDefault();
        document.body.classList.add("dragging");
    });
    document.addEventListener("dragleave", (e) => {
        if (e.target === document.documentElement || e.relatedTarget === null) document.body.classList.remove("dragging");
    });
    document.addEventListener("drop", async (e) => {
        e.preventDefault();
        document.body.classList.remove("dragging");
        const files = e.dataTransfer.files;
        if (files.length > 1) {
            say(tr("一次只能打开一个棋谱文件。"));
            return;
        }
        if (files.length !== 1) return;
        const item = e.dataTransfer.items?.[0];
        const handle = item?.getAsFileSystemHandle ? item.getAsFileSystemHandle().catch(() => null) : null;
        const chosen = files[0];
        if (!(await maybeSave())) return;
        const h2 = await handle;
        await openFile(chosen, h2?.kind === "file" ? h2 : null);
    });
}

// ---- Kept in the browser ---------------------------------------------------------------------
const pageId = crypto.randomUUID?.() ?? `${Date.now()}-${Math.random()}`;
const store = new RecordStore(pageId, () => {
    $("#notice").textContent = (tr("浏览器的存储已满或不能使用（例如隐私模式）：改动不会自动保留，请及时保存。"));
});

// Keeps the record as it is now when it has unsaved changes; drops the kept one when not. `now`
// as the page goes.
function keep(now = false) {
    const put = (entry) => (now ? store.keepNow(entry) : store.keep(entry));
    if (M._triq_ed_modified(h) !== 1) {
        put(null);
        return;
    }
    const bytes = recordBytes(".tqp");
    if (!bytes) return;
    put({
        title: text(M._triq_ed_title(h)),
        path: text(M._triq_ed_path(h)),
        mustName: file.mustName,
        move: M._triq_cur_move(h),
        bytes,
    });
}

// A record this long is kept a moment after its changes stop, not at each: writing its bytes
// takes longer than a click should (10 million moves: about 80 MB, a third of a second).
const LARGE_RECORD_MOVES = 200000;
const LARGE_RECORD_DELAY_MS = 1000;
let keepTimer = 0;
function keepSoon() {
    clearTimeout(keepTimer);
    if (M._triq_move_count(h) <= LARGE_RECORD_MOVES) keep();
    else keepTimer = setTimeout(keep, LARGE_RECORD_DELAY_MS);
}

// Puts a kept record in this page: unsaved, its first save asking for a name, as the desktop
// recovers one.
function restore(entry) {
    if (!board.openBytes(entry.bytes, "recovered.tqp")) return false;
    withText(entry.path, (t) => M._triq_ed_set_path(h, t));
    if (!entry.path) withText(entry.title, (t) => M._triq_ed_set_title(h, t));
    M._triq_ed_set_modified(h, 1);
    M._triq_go_to(h, entry.move);
    file.handle = null;
    file.mustName = true;
    changed();
    store.remove(entry.id);
    return true;
}

function isUntouched() {
    return M._triq_ed_modified(h) !== 1 && !text(M._triq_ed_path(h)) && M._triq_move_count(h) === 0;
}

async function offerLeftRecords() {
    const wanted = new URLSearchParams(location.search).get("restore");
    if (wanted) {
        const entry = (await store.left()).find((e) => e.id === wanted);
        if (entry) restore(entry);
        history.replaceState(null, "", location.pathname);
    }
    const left = await store.left();
    if (!left.length) return;
    const rows = document.createElement("ul");
    rows.className = "restore-list";
    let done = 0;
    const question = ask({
        title: tr("恢复"),
        text: tr("Triq 上次没有正常退出，留下了 %1 份未保存的棋谱。\n\n恢复的棋谱作为未保存的新棋谱打开，第一次保存时可选择文件名；选“丢弃”将删除其恢复记录，选“以后再说”则下次启动时再问。").replace("%1", String(left.length)),
        rows: [rows],
        buttons: [tr("以后再说")],
        cancel: 0,
    });
    for (const entry of left) {
        const row = document.createElement("li");
        const name = document.createElement("span");
        name.className = "restore-name";
        name.textContent = `${entry.path || entry.title}（${tr("第%1手").replace("%1", String(entry.move))}，${new Date(entry.time).toLocaleString()}）`;
        const take = document.createElement("button");
        take.type = "button";
        take.textContent = tr("恢复");
        const drop = document.createElement("button");
        drop.type = "button";
        drop.textContent = tr("丢弃");
        const finish = () => {
            row.remove();
            if (++done === left.length) document.querySelector(".dialog-buttons button")?.click();
        };
        take.addEventListener("click", () => {
            // Into this page while it holds nothing; into a page of its own otherwise.
            if (isUntouched()) restore(entry);
            else window.open(`${location.pathname}?restore=${encodeURIComponent(entry.id)}`, "_blank");
            finish();
        });
        drop.addEventListener("click", async () => {
            drop.disabled = true;
            await store.remove(entry.id);
            finish();
        });
        row.append(name, take, drop);
        rows.append(row);
    }
    await question;
}

// ---- Variations --------------------------------------------------------------------------------
function nextMoves() {
    const at = M._triq_ed_next_moves(h) >> 2;
    const heap = M.HEAP32;
    return Array.from({ length: heap[at] }, (_, i) => ({
        x: heap[at + 1 + 3 * i],
        y: heap[at + 2 + 3 * i],
        current: heap[at + 3 + 3 * i] === 1,
    }));
}

let treeShownFor = -1;
// The pane: where the move shown stands among its siblings, and the tree as a list of runs, read
// again only when the tree or the record changed.
function showVariations(changes) {
    showCursor();
    const count = M._triq_ed_sibling_count(h);
    const index = M._triq_ed_sibling_index(h);
    const next = nextMoves();
    const current = next.findIndex((m) => m.current);
    const where = [];
    if (count > 1) where.push(tr("本手 %1/%2").replace("%1", String(index + 1)).replace("%2", String(count)));
    if (next.length > 1) where.push(tr("变化 %1/%2").replace("%1", String(current + 1)).replace("%2", String(next.length)));
    $("#variation-where").textContent = where.join(" · ");
    const DOC_RECORD = 2;
    const DOC_TREE = 32;
    if (treeShownFor >= 0 && !(changes & (DOC_RECORD | DOC_TREE))) {
        markTreePosition();
        return;
    }
    treeShownFor = 1;
    const at = M._triq_ed_tree(h) >> 2;
    const heap = M.HEAP32;
    const rows = heap[at];
    const list = $("#variations");
    list.replaceChildren();
    for (let r = 0; r < Math.min(rows, TREE_ROWS_SHOWN); ++r) {
        const [depth, first, moves, , currentLine, node, x, y] = heap.subarray(at + 1 + 8 * r, at + 9 + 8 * r);
        const item = document.createElement("li");
        const button = document.createElement("button");
        button.type = "button";
        button.dataset.node = String(node);
        button.dataset.depth = String(depth);
        button.dataset.first = String(first);
        button.dataset.last = String(first + moves - 1);
        button.classList.toggle("current", currentLine === 1);
        button.textContent = tr(text(M._triq_ed_tree_row_text(h, first, moves, x, y)));
        button.dataset.point = `${x},${y}`;
        button.style.marginLeft = `${depth}em`;
        button.addEventListener("click", () => {
            M._triq_ed_go_tree(h, node, 0);
            changed();
        });
        button.addEventListener("dblclick", () => {
            M._triq_ed_go_tree(h, node, moves - 1);
            changed();
        });
        item.append(button);
        list.append(item);
    }
    if (rows > TREE_ROWS_SHOWN) {
        const more = document.createElement("li");
        more.textContent = tr("……（共 %1 行）").replace("%1", String(rows));
        list.append(more);
    }
    $("#variation-pane").classList.toggle("branched", rows > 1);
    markTreePosition();
}

// The row of the current line that holds the position shown.
function markTreePosition() {
    const move = M._triq_cur_move(h);
    for (const button of document.querySelectorAll("#variations button")) {
        const holds = button.classList.contains("current") && Number(button.dataset.first) <= move && move <= Number(button.dataset.last);
        button.classList.toggle("shown", holds);
        if (holds) button.setAttribute("aria-current", "step");
        else button.removeAttribute("aria-current");
    }
}

// 删除此变化 of more than one move: asked first, as the desktop asks.
async function askDeleteVariation() {
    const moves = M._triq_ed_continuation_moves(h);
    const { button } = await ask({
        title: "Triq",
        text: tr("确实要删除此变化吗？它共有 %1 手，删除后可以撤消。").replace("%1", String(moves)),
        buttons: [tr("是"), tr("否")],
    });
    if (button !== 0) return;
    M._triq_ed_answer(h, 1);
    run(ID.ID_DELETE_VARIATION);
}

// ---- Start -----------------------------------------------------------------------------------
function translatePage() {
    for (const element of document.querySelectorAll("[data-tr]")) element.textContent = tr(element.textContent);
    for (const element of document.querySelectorAll("[data-tr-label]")) element.setAttribute("aria-label", tr(element.getAttribute("aria-label")));
}

async function start() {
    translatePage();
    await board.ready();
    M = board.Module;
    h = board.handle;
    M._triq_ed_attach(h);
    Module_host();
    for (let i = 0, id; (id = M._triq_ed_command_at(i)); ++i) ID[text(M._triq_ed_command_name(id))] = id;
    for (const name of OFFERED) if (ID[name]) M._triq_ed_offer(h, ID[name]);
    buildMenus();
    buildToolbar();
    buildPanes();
    buildKeys();
    watchBoard();
    watchFiles();
    board.addEventListener("triq-shown", () => {
        refresh();
        const changes = M._triq_ed_changes(h);
        showVariations(changes);
        if (changes & ~DOC_POSITION) keepSoon();
    });
    new ResizeObserver(() => showCursor()).observe($("#board-box"));
    window.addEventListener("keydown", onKey, true);
    document.addEventListener("pointerdown", (e) => {
        const target = e.composedPath()[0];
        if (autoplay.timer && target.tagName !== "CANVAS" && !target.closest?.("[data-command=ID_AUTOPLAY]")) stopAutoplay();
    }, true);
    window.addEventListener("pagehide", () => {
        commitInfo();
        clearTimeout(keepTimer);
        keep(true);
    });
    changed();
    document.body.classList.add("ready");
    await offerLeftRecords();
}

function Module_host() {
    M.editorHost = (handle, what) => {
        if (handle !== h || !HOST[what]) return;
        // Never inside the core's call: after it returned.
        setTimeout(() => HOST[what](), 0);
    };
}

start();
