// <triq-board src="game.tqp" move="50" numbers="ten">: a Triq record shown in the browser as
// the desktop program shows it. The record is read and replayed by the program's own game core,
// compiled to WebAssembly (triq-core.js), and stepped by its commands; the board is drawn with
// the desktop's pictures, geometry, colours and texts, all of which the core hands out (cell
// (x, y) centred at (30x, 30y) of a 610 x 630 picture, the caption at (20, 610)).
//
// Attributes: src (a record file to fetch), move (the position shown first; the end of the
// record when absent), numbers (none, last, ten or all, as the desktop's --numbers, or a count
// N for the latest N moves).
// The record may be a .tqp file or its text form; its game information and comments (the one
// on the whole game, and the one on the move shown) stand beside the board when it has them.
// Up and Down (and the ▲ ▼ buttons) go to the previous and the next variation of the move shown;
// the other variations' next moves carry letters (A, B, ...), and a click on one goes into it.
// Methods: openBytes(bytes, name), showDocument(), step(name), goTo(n), dump(); variationLetters
// lists the letters shown. Events: "triq-shown" after every drawing of a record's position,
// "triq-error" with detail.message when a record cannot be read.
// src is fetched only from the page's own origin; a record larger than MAX_RECORD_BYTES, or one
// the page's memory cannot hold, is refused with the desktop's "打开文档失败。".
import createTriqCore from "./triq-core.js";
import { tr } from "./i18n.js";

// The desktop's text: its default font, 12 pixels, ascent 11 and line height 14.
const TEXT_PIXELS = 12;
const TEXT_ASCENT = 11;
const TEXT_HEIGHT = 14;
const TEXT_FONT = '"DejaVu Sans", "WenQuanYi Micro Hei", "Noto Sans CJK SC", sans-serif';

// The six stepping commands of the desktop's table and the two that go to the previous and the
// next variation, by the names of their ids.
const STEPS = {
    start: { command: "ID_BACK_TO_START", label: "|‹" },
    backTen: { command: "ID_BACK_TEN", label: "«" },
    back: { command: "ID_BACK_ONE", label: "‹" },
    forward: { command: "ID_FORWARD_ONE", label: "›" },
    forwardTen: { command: "ID_FORWARD_TEN", label: "»" },
    end: { command: "ID_FORWARD_TO_END", label: "›|" },
    previousVariation: { command: "ID_PREV_VARIATION", label: "▲" },
    nextVariation: { command: "ID_NEXT_VARIATION", label: "▼" },
};
const KEYS = {
    ArrowLeft: "back",
    ArrowRight: "forward",
    PageUp: "backTen",
    PageDown: "forwardTen",
    Home: "start",
    End: "end",
    ArrowUp: "previousVariation",
    ArrowDown: "nextVariation",
};
function utf8(Module, text) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    Module.stringToUTF8(text, pointer, size);
    return pointer;
}

// The largest record the page opens: its bytes and its moves must fit the core's memory (at
// most 2 GB) together, and a tab should not be asked for more.
const MAX_RECORD_BYTES = 128 * 1024 * 1024;
// The one message of the page's own: the desktop opens files, not addresses.
const OTHER_ORIGIN = "打开文档失败：只能打开本页所在网站上的棋谱。";

// The file's name from the last part of a URL's path, decoded where it is encoded ("100%.tqp"
// is not).
function fileName(url) {
    const last = url.pathname.split("/").pop() || "";
    try {
        return decodeURIComponent(last);
    } catch {
        return last;
    }
}

// What the core says of the board's look, once: the geometry and colours, the pictures of the
// stone values, the labels of the game information and the stepping commands' ids and texts.
function lookOf(M) {
    const at = M._triq_look() >> 2;
    const v = (i) => M.HEAP32[at + i];
    const colour = (i) => `#${(v(i) >>> 0).toString(16).padStart(6, "0")}`;
    const stones = {};
    for (let i = 1; i <= v(14); ++i) stones[M._triq_picture_value(i)] = M.UTF8ToString(M._triq_picture_name(i));
    const steps = {};
    for (const [name, step] of Object.entries(STEPS)) {
        const command = utf8(M, step.command);
        const id = M._triq_command_id(command);
        M._free(command);
        steps[name] = { id, text: tr(M.UTF8ToString(M._triq_command_text(id, 0))) };
    }
    return {
        cell: v(0),
        board: v(1),
        width: v(2),
        height: v(3),
        captionX: v(4),
        captionY: v(5),
        stoneTextWidth: v(6),
        stoneTextLeastPixels: v(7),
        letterPixels: v(15),
        shadowOffset: v(8),
        square: colour(9),
        shadow: colour(10),
        even: colour(11),
        odd: colour(12),
        lines: v(13),
        boardPicture: M.UTF8ToString(M._triq_picture_name(0)),
        stones,
        infoLabels: Array.from({ length: M._triq_info_count() }, (_, i) => M.UTF8ToString(M._triq_info_label(i))),
        steps,
    };
}

let corePromise = null;
function core() {
    if (!corePromise) {
        // The module's bytes are fetched here and handed over whole: compiled from them, the core
        // starts sooner than from the stream emscripten would fetch itself.
        corePromise = fetch(new URL("triq-core.wasm", import.meta.url), { credentials: "same-origin" })
            .then((response) => {
                if (!response.ok) throw new Error(`triq-core.wasm: ${response.status}`);
                return response.arrayBuffer();
            })
            .then((wasmBinary) =>
                createTriqCore({ wasmBinary, locateFile: (file) => new URL(file, import.meta.url).href }),
            )
            .then((Module) => {
                Module.look = lookOf(Module);
                return Module;
            });
    }
    return corePromise;
}

// The board's pictures at 1, 2 or 3 image pixels per board pixel, each set loaded when first
// wanted; the desktop's own are the first. The board's wood is WebP, the stones PNG.
const pictureSets = new Map();
function pictures(look, density) {
    if (!pictureSets.has(density)) {
        const names = [look.boardPicture, ...Object.values(look.stones)];
        const type = (name) => (name === look.boardPicture ? "webp" : "png");
        const file = (name) =>
            density === 1 ? `pictures/${name}.${type(name)}` : `pictures/hidpi/${name}@${density}x.${type(name)}`;
        pictureSets.set(
            density,
            Promise.all(
                names.map(async (name) => {
                    const image = new Image();
                    image.src = new URL(file(name), import.meta.url).href;
                    await image.decode();
                    return [name, image];
                }),
            ).then((entries) => Object.fromEntries(entries)),
        );
    }
    return pictureSets.get(density);
}

// The set a screen of this many device pixels per CSS pixel draws with: the board is as sharp
// as the screen shows it, and no denser set is ever loaded for it.
function screenDensity() {
    const ratio = window.devicePixelRatio || 1;
    return ratio <= 1 ? 1 : ratio <= 2 ? 2 : 3;
}

const STYLE = `
:host { display: block; outline: none; font: 14px "WenQuanYi Micro Hei", "Noto Sans CJK SC", sans-serif;
        color: #222; background: #fff; contain: content; }
/* The focus shows on the bar of buttons, never over the board. */
:host(:focus-visible) .controls { outline: 2px solid #4a90d9; outline-offset: -1px; }
.frame { display: flex; flex-direction: column; width: 100%; height: 100%; min-height: 0; }
.main { display: flex; flex: 1 1 auto; min-height: 0; gap: 8px; }
.board { flex: 1 1 auto; min-width: 0; min-height: 0; position: relative; overflow: hidden; }
canvas { position: absolute; left: 0; top: 0; display: block; }
.side { flex: 0 0 14em; overflow: auto; display: none; font-size: 13px; }
.side.shown { display: block; }
.side dl { margin: 0 0 8px; display: grid; grid-template-columns: auto 1fr; gap: 2px 8px; }
.side dt { color: #666; }
.side dd { margin: 0; }
.game-comment, .comment { white-space: pre-wrap; overflow-wrap: anywhere; }
.game-comment:not(:empty) { margin-bottom: 8px; }
.comment:not(:empty) { border-top: 1px solid #ddd; padding-top: 6px; }
.comment-head { color: #666; margin-bottom: 2px; }
.controls { flex: 0 0 auto; display: flex; flex-wrap: wrap; align-items: center; gap: 4px;
            padding: 4px 0; }
button { min-width: 2.2em; font: inherit; }
input { width: 4.5em; font: inherit; }
.where { margin-left: 6px; color: #444; }
.error { color: #b00; margin-left: 6px; }
`;

class TriqBoard extends HTMLElement {
    static get observedAttributes() {
        return ["src", "move", "numbers"];
    }

    constructor() {
        super();
        this.handle = 0;
        this.loaded = false;
        this.started = false;
        this.loads = 0; // the latest load wins; an earlier one still fetching is dropped
        this.wheelRest = 0;
        const root = this.attachShadow({ mode: "open" });
        root.innerHTML = `<style>${STYLE}</style>
<div class="frame">
  <div class="main">
    <div class="board"><canvas part="canvas" role="img" aria-label="${tr("棋盘")}"></canvas></div>
    <div class="side" part="side"><dl class="info"></dl><div class="game-comment"></div><div class="comment" aria-live="polite"></div></div>
  </div>
  <div class="controls" part="controls">
    ${Object.entries(STEPS)
        .map(([name, s]) => `<button part="button" data-step="${name}">${s.label}</button>`)
        .join("")}
    <input part="input" type="number" min="0" value="0" aria-label="${tr("手数")}" title="${tr("跳到指定手数")}">
    <button part="button" data-goto title="${tr("跳到指定手数")}">${tr("跳到")}</button>
    <span class="where"></span><span class="error" role="alert"></span>
  </div>
</div>`;
        this.canvas = root.querySelector("canvas");
        this.boardBox = root.querySelector(".board");
        this.side = root.querySelector(".side");
        this.moveInput = root.querySelector("input");
        this.where = root.querySelector(".where");
        this.errorLine = root.querySelector(".error");
        for (const button of root.querySelectorAll("button[data-step]"))
            button.addEventListener("click", () => this.step(button.dataset.step));
        root.querySelector("button[data-goto]").addEventListener("click", () =>
            this.goTo(Number(this.moveInput.value)),
        );
        this.moveInput.addEventListener("keydown", (e) => {
            if (e.key === "Enter") this.goTo(Number(this.moveInput.value));
            e.stopPropagation();
        });
        this.addEventListener("keydown", (e) => this.onKey(e));
        this.canvas.addEventListener("click", (e) => this.onClick(e));
        this.addEventListener("wheel", (e) => this.onWheel(e), { passive: false });
        new ResizeObserver(() => this.render()).observe(this.boardBox);
        if (matchMedia) {
            // A change of the device pixel ratio (zoom, another screen) redraws at the new one.
            const watch = () => {
                const query = matchMedia(`(resolution: ${devicePixelRatio}dppx)`);
                query.addEventListener("change", () => {
                    this.render();
                    watch();
                }, { once: true });
            };
            watch();
        }
    }

    connectedCallback() {
        if (!this.hasAttribute("tabindex")) this.tabIndex = 0;
        this.start();
    }

    attributeChangedCallback(name, oldValue, value) {
        if (oldValue === value || !this.isConnected) return;
        // Until start() has run, it opens the src it finds: the record is fetched once.
        if (name === "src") {
            if (this.started) this.load(value);
        }
        else if (name === "move" && this.loaded) this.goTo(Number(value));
        else if (name === "numbers") this.render();
    }

    // The number mode from the attribute: the latest how many moves are numbered.
    numberCount(current) {
        const mode = this.getAttribute("numbers") ?? "none";
        switch (mode) {
            case "last": return 1;
            case "ten": return 10;
            case "all": return current;
            default: return /^[1-9][0-9]{0,8}$/.test(mode) ? Number(mode) : 0;
        }
    }

    // Loads the core and the pictures once and gives the element its document.
    ready() {
        if (!this.readyPromise) {
            this.readyPromise = core()
                .then((Module) => Promise.all([Module, screenDensity(), pictures(Module.look, screenDensity())]))
                .then(([Module, density, pics]) => {
                    this.Module = Module;
                    this.look = Module.look;
                    this.pictureSets = { [density]: pics };
                    if (!this.handle) this.handle = Module._triq_new();
                    for (const button of this.shadowRoot.querySelectorAll("button[data-step]")) {
                        const text = this.look.steps[button.dataset.step].text;
                        button.title = text;
                        button.setAttribute("aria-label", text);
                    }
                });
        }
        return this.readyPromise;
    }

    async start() {
        if (this.started) return;
        this.started = true;
        if (this.hasAttribute("src")) await this.load(this.getAttribute("src"));
        else {
            await this.ready();
            this.render();
        }
    }

    // Fetches a record file of the page's own origin and opens it; the record is fetched while
    // the core and the pictures load.
    async load(src) {
        const load = ++this.loads;
        let url;
        try {
            url = new URL(src, location.href);
        } catch {
            await this.ready();
            this.fail(this.openFailed());
            return;
        }
        if (url.origin !== location.origin) {
            await this.ready();
            this.fail(OTHER_ORIGIN);
            return;
        }
        const fetched = (async () => {
            const response = await fetch(url, { credentials: "same-origin" });
            if (!response.ok) throw new Error(String(response.status));
            const length = Number(response.headers.get("Content-Length"));
            if (length > MAX_RECORD_BYTES) throw new Error("too large");
            return new Uint8Array(await response.arrayBuffer());
        })();
        fetched.catch(() => {}); // answered below, once the core is there
        await this.ready();
        let bytes;
        try {
            bytes = await fetched;
        } catch {
            if (load === this.loads) this.fail(this.openFailed());
            return;
        }
        if (load === this.loads) this.openBytes(bytes, fileName(url));
    }

    // Opens the bytes of a record file named `name`, as the desktop program opens a file, and
    // shows the position of the move attribute (the end of the record without it).
    openBytes(bytes, name) {
        const M = this.Module;
        if (!M) throw new Error("triq-board: the core is not loaded yet");
        if (bytes.length > MAX_RECORD_BYTES) {
            this.fail(this.openFailed());
            return false;
        }
        let status;
        try {
            const data = M._malloc(Math.max(1, bytes.length));
            if (!data) throw new Error("out of memory");
            try {
                M.HEAPU8.set(bytes, data);
                const title = utf8(M, name);
                status = M._triq_open(this.handle, data, bytes.length, title);
                M._free(title);
            } finally {
                M._free(data);
            }
        } catch {
            this.fail(this.openFailed());
            return false;
        }
        const message = M.UTF8ToString(M._triq_message(this.handle));
        this.errorLine.textContent = "";
        if (status === 1) {
            this.fail(message);
            return false;
        }
        // A record cut short or with its extra block damaged opens, with the word why.
        this.errorLine.textContent = tr(message);
        this.loaded = true;
        this.showInfo();
        const move = this.getAttribute("move");
        const count = M._triq_move_count(this.handle);
        M._triq_go_to(this.handle, move === null || move === "" ? count : Math.max(0, Number(move) | 0));
        this.render();
        return true;
    }

    // Shows the element's document as it stands as an open record: a new record the editor page
    // made, or one it changed. The controls, the side panel and the picture follow it.
    showDocument() {
        if (!this.Module) return;
        this.loaded = true;
        this.showInfo();
        this.render();
    }

    // What the desktop says of a file it cannot read.
    openFailed() {
        return this.Module.UTF8ToString(this.Module._triq_open_failed_message());
    }

    fail(message) {
        this.loaded = false;
        this.showInfo();
        this.errorLine.textContent = tr(message);
        this.render();
        this.dispatchEvent(new CustomEvent("triq-error", { detail: { message } }));
    }

    // The game information and the comment on the whole game, beside the board; the panel is
    // shown only for a record that has information or comments.
    showInfo() {
        const M = this.Module;
        const has = this.loaded && M._triq_has_notes(this.handle) === 1;
        this.side.classList.toggle("shown", has);
        const list = this.shadowRoot.querySelector(".info");
        list.replaceChildren();
        if (!has) return;
        this.look.infoLabels.forEach((label, i) => {
            const value = M.UTF8ToString(M._triq_info(this.handle, i));
            if (!value) return;
            const term = document.createElement("dt");
            term.textContent = tr(label);
            const text = document.createElement("dd");
            text.textContent = value;
            list.append(term, text);
        });
        this.shadowRoot.querySelector(".game-comment").textContent = M.UTF8ToString(M._triq_comment(this.handle, 0));
    }

    // The comment on the move shown.
    showComment(current) {
        if (!this.side.classList.contains("shown")) return;
        const text = current > 0 ? this.Module.UTF8ToString(this.Module._triq_comment(this.handle, current)) : "";
        const box = this.shadowRoot.querySelector(".comment");
        box.replaceChildren();
        if (!text) return;
        const head = document.createElement("div");
        head.className = "comment-head";
        head.textContent = tr("第 %1 手").replace("%1", String(current));
        const body = document.createElement("div");
        body.textContent = text;
        box.append(head, body);
    }

    // One of the six steps: start, backTen, back, forward, forwardTen, end.
    step(name) {
        if (!this.loaded || !(name in STEPS)) return;
        this.Module._triq_command(this.handle, this.look.steps[name].id);
        this.render();
    }

    // Shows the position after n moves, n clamped to the record.
    goTo(n) {
        if (!this.loaded || !Number.isFinite(n)) return;
        this.Module._triq_go_to(this.handle, Math.max(0, Math.trunc(n)));
        this.render();
    }

    // The position in the text of the desktop's batch `dump`.
    dump() {
        if (!this.Module) return "";
        return this.Module.UTF8ToString(this.Module._triq_dump(this.handle));
    }

    get currentMove() {
        return this.Module ? this.Module._triq_cur_move(this.handle) : 0;
    }

    // The letters of the other variations at the position shown: [{ x, y, letter }], in the
    // order of their letters.
    get variationLetters() {
        const M = this.Module;
        if (!M || !this.loaded) return [];
        const at = M._triq_letters(this.handle) >> 2;
        return Array.from({ length: M.HEAP32[at] }, (_, k) => ({
            x: M.HEAP32[at + 1 + 5 * k],
            y: M.HEAP32[at + 2 + 5 * k],
            letter: M.UTF8ToString(M._triq_letter_text(M.HEAP32[at + 5 + 5 * k])),
        }));
    }

    get moveCount() {
        return this.Module ? this.Module._triq_move_count(this.handle) : 0;
    }

    onKey(e) {
        if (e.altKey || e.ctrlKey || e.metaKey) return;
        const name = KEYS[e.key];
        if (!name) return;
        e.preventDefault();
        this.step(name);
    }

    // A click on a variation's letter goes into that variation; the board plays no moves.
    onClick(e) {
        if (!this.loaded) return;
        const box = this.canvas.getBoundingClientRect();
        if (box.width <= 0) return;
        const perPixel = this.look.width / box.width; // board pixels per CSS pixel
        const x = Math.floor((e.clientX - box.left) * perPixel);
        const y = Math.floor((e.clientY - box.top) * perPixel);
        if (this.Module._triq_click_letter(this.handle, x, y) === 1) this.render();
    }

    // One notch of the wheel is one move, down forward and up back; the small steps of a
    // smooth wheel or a touchpad add up to a notch.
    onWheel(e) {
        if (document.activeElement !== this && !this.matches(":focus")) return;
        e.preventDefault();
        const notch = e.deltaMode === 0 ? 50 : 1;
        let delta = e.deltaMode === 0 ? e.deltaY : Math.sign(e.deltaY);
        if (Math.abs(delta) >= notch) delta = Math.sign(delta) * notch;
        this.wheelRest += delta;
        while (Math.abs(this.wheelRest) >= notch) {
            const forward = this.wheelRest > 0;
            this.wheelRest -= forward ? notch : -notch;
            this.step(forward ? "forward" : "back");
        }
    }

    render() {
        const M = this.Module;
        if (!M || !this.pictureSets) return;
        const box = this.boardBox.getBoundingClientRect();
        if (box.width <= 0 || box.height <= 0) return;
        const { width: PICTURE_WIDTH, height: PICTURE_HEIGHT } = this.look;
        const dpr = window.devicePixelRatio || 1;
        // The largest picture that fits the box, in whole device pixels.
        const fit = Math.min(box.width / PICTURE_WIDTH, box.height / PICTURE_HEIGHT);
        const width = Math.max(1, Math.floor(PICTURE_WIDTH * fit * dpr));
        const scale = width / PICTURE_WIDTH;
        const height = Math.round(PICTURE_HEIGHT * scale);
        const canvas = this.canvas;
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
        }
        canvas.style.width = `${width / dpr}px`;
        canvas.style.height = `${height / dpr}px`;
        canvas.style.left = `${Math.floor((box.width - width / dpr) / 2)}px`;
        // Pictures of the screen's density (another screen or a zoom may change it); until they
        // are there, those at hand.
        const density = screenDensity();
        if (!this.pictureSets[density]) {
            pictures(this.look, density).then((pics) => {
                this.pictureSets[density] = pics;
                this.render();
            }, () => {});
        }
        const best = [density, 3, 2, 1].find((d) => this.pictureSets[d]);
        this.draw(canvas.getContext("2d"), scale, this.pictureSets[best]);

        const current = M._triq_cur_move(this.handle);
        const count = M._triq_move_count(this.handle);
        // Which of the moves that can follow is the current line's, as the desktop says it.
        const choice = this.loaded ? M._triq_next_choice(this.handle) : 0;
        const variation = choice
            ? ` · ${tr("变化 %1/%2").replace("%1", String(choice >>> 16)).replace("%2", String(choice & 0xffff))}`
            : "";
        this.where.textContent = this.loaded
            ? `${tr("第 %1 手，共 %2 手").replace("%1", String(current)).replace("%2", String(count))}${variation}`
            : "";
        this.showComment(current);
        this.moveInput.max = String(count);
        if (this.shadowRoot.activeElement !== this.moveInput) this.moveInput.value = String(current);
        for (const button of this.shadowRoot.querySelectorAll("button[data-step]")) {
            const enabled = M._triq_command_state(this.handle, this.look.steps[button.dataset.step].id) & 1;
            button.disabled = !this.loaded || !enabled;
        }
        if (this.loaded) this.dispatchEvent(new CustomEvent("triq-shown"));
    }

    // The letters of the other variations at the position shown, on their points: bold, centred
    // by their ink, in the next move's colour with a rim that sets them off from the wood.
    drawLetters(ctx, scale) {
        const M = this.Module;
        const at = M._triq_letters(this.handle) >> 2;
        const count = M.HEAP32[at];
        const letters = [];
        for (let k = 0; k < count; ++k) letters.push(Array.from(M.HEAP32.subarray(at + 1 + 5 * k, at + 6 + 5 * k)));
        const colour = (v) => `#${(v >>> 0).toString(16).padStart(6, "0")}`;
        ctx.font = `bold ${this.look.letterPixels * scale}px ${TEXT_FONT}`;
        ctx.textAlign = "left";
        ctx.textBaseline = "alphabetic";
        ctx.lineJoin = "round";
        ctx.lineWidth = Math.max(1, 3 * scale);
        for (const [x, y, ink, rim, index] of letters) {
            const text = M.UTF8ToString(M._triq_letter_text(index));
            const m = ctx.measureText(text);
            const left = this.look.cell * x * scale + (m.actualBoundingBoxLeft - m.actualBoundingBoxRight) / 2;
            const base = this.look.cell * y * scale + (m.actualBoundingBoxAscent - m.actualBoundingBoxDescent) / 2;
            ctx.strokeStyle = colour(rim);
            ctx.strokeText(text, left, base);
            ctx.fillStyle = colour(ink);
            ctx.fillText(text, left, base);
        }
    }

    // The picture at `scale` device pixels per board pixel: the board, the stones of the display
    // board, the red square, the caption on its white strip and the numbers of the mode.
    draw(ctx, scale, pics) {
        const M = this.Module;
        const look = this.look;
        const CELL = look.cell;
        const half = Math.floor(CELL / 2);
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.imageSmoothingEnabled = scale !== 1;
        ctx.imageSmoothingQuality = "high";
        ctx.fillStyle = "#ffffff";
        ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
        const px = (v) => Math.round(v * scale);
        const square = (left, top, size) => [px(left), px(top), px(left + size) - px(left), px(top + size) - px(top)];
        ctx.drawImage(pics[look.boardPicture], ...square(0, 0, look.board));

        const current = M._triq_cur_move(this.handle);
        const view = M._triq_view(this.handle, this.numberCount(current)) >> 2;
        const heap = M.HEAP32;
        const hasSquare = heap[view + 2] === 1;
        const squareX = heap[view + 3];
        const squareY = heap[view + 4];
        const numbers = heap[view + 5];
        let i = view + 6;
        for (let x = 1; x <= look.lines; ++x) {
            for (let y = 1; y <= look.lines; ++y, ++i) {
                const picture = look.stones[heap[i]];
                if (picture) ctx.drawImage(pics[picture], ...square(CELL * x - half, CELL * y - half, CELL));
            }
        }
        const marks = [];
        for (let k = 0; k < numbers; ++k, i += 3) marks.push([heap[i], heap[i + 1], heap[i + 2]]);

        if (hasSquare) {
            // One board pixel wide on the outermost ring of the cell's square.
            const [l, t, w, h] = square(CELL * squareX - half, CELL * squareY - half, CELL);
            const ring = Math.max(1, px(1));
            ctx.fillStyle = look.square;
            ctx.fillRect(l, t, w, ring);
            ctx.fillRect(l, t + h - ring, w, ring);
            ctx.fillRect(l, t, ring, h);
            ctx.fillRect(l + w - ring, t, ring, h);
        }
        this.drawLetters(ctx, scale);
        if (current <= 0) return;

        ctx.font = `${TEXT_PIXELS * scale}px ${TEXT_FONT}`;
        ctx.textBaseline = "alphabetic";
        ctx.textAlign = "left";
        const caption = M.UTF8ToString(M._triq_caption(this.handle));
        const widest = ctx.measureText(M.UTF8ToString(M._triq_caption_sample(this.handle))).width;
        ctx.fillStyle = "#ffffff";
        ctx.fillRect(px(look.captionX), px(look.captionY), Math.round(widest), px(TEXT_HEIGHT));
        ctx.fillStyle = "#000000";
        ctx.fillText(caption, px(look.captionX), px(look.captionY + TEXT_ASCENT));

        // Each number's ink centred on its stone by the font's measure of it, in a smaller size
        // where it is wider than a stone holds (three digits and more), as the desktop draws it.
        for (const [x, y, n] of marks) {
            const text = String(n);
            let pixels = TEXT_PIXELS;
            ctx.font = `${pixels * scale}px ${TEXT_FONT}`;
            let ink = ctx.measureText(text);
            while (pixels > look.stoneTextLeastPixels &&
                   ink.actualBoundingBoxLeft + ink.actualBoundingBoxRight > look.stoneTextWidth * scale) {
                pixels -= 1;
                ctx.font = `${pixels * scale}px ${TEXT_FONT}`;
                ink = ctx.measureText(text);
            }
            const left = CELL * x * scale + (ink.actualBoundingBoxLeft - ink.actualBoundingBoxRight) / 2;
            const base = CELL * y * scale + (ink.actualBoundingBoxAscent - ink.actualBoundingBoxDescent) / 2;
            const shift = look.shadowOffset * scale;
            ctx.fillStyle = look.shadow;
            ctx.fillText(text, left + shift, base + shift);
            ctx.fillStyle = n % 2 === 0 ? look.even : look.odd;
            ctx.fillText(text, left, base);
        }
    }
}

customElements.define("triq-board", TriqBoard);
export { TriqBoard };
