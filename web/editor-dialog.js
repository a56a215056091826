// The editor page's questions and messages, asked in the page (never alert() or confirm()): a
// box over the page with a text, an optional field and buttons. Every text is set as text.
import { tr } from "./i18n.js";

let open = null; // the box shown, at most one at a time

// Shows a box; resolves with { button, value }: the index of the button pressed (or `cancel`
// for Esc), and the field's value when it has one. `field`: { value, type, min, max, step,
// label }. `rows`: elements put between the text and the buttons.
export function ask({ title, text, field, rows = [], buttons = [tr("确定"), tr("取消")], cancel = buttons.length - 1 }) {
    if (open) open.close(open.cancel);
    const layer = document.createElement("div");
    layer.className = "dialog-layer";
    const box = document.createElement("div");
    box.className = "dialog";
    box.setAttribute("role", "dialog");
    box.setAttribute("aria-modal", "true");
    if (title) {
        const head = document.createElement("h2");
        head.textContent = title;
        box.append(head);
        box.setAttribute("aria-label", title);
    }
    if (text) {
        const body = document.createElement("p");
        body.className = "dialog-text";
        body.textContent = text;
        box.append(body);
    }
    let input = null;
    if (field) {
        const label = document.createElement("label");
        label.textContent = field.label ?? "";
        input = document.createElement("input");
        input.type = field.type ?? "text";
        for (const name of ["min", "max", "step"]) if (field[name] !== undefined) input[name] = String(field[name]);
        input.value = String(field.value ?? "");
        label.append(input);
        box.append(label);
    }
    box.append(...rows);
    const bar = document.createElement("div");
    bar.className = "dialog-buttons";
    box.append(bar);
    layer.append(box);
    const before = document.activeElement;
    return new Promise((resolve) => {
        const state = {
            cancel,
            close(button) {
                layer.remove();
                open = null;
                before?.focus?.();
                resolve({ button, value: input?.value });
            },
        };
        buttons.forEach((label, i) => {
            const button = document.createElement("button");
            button.type = "button";
            button.textContent = label;
            button.addEventListener("click", () => state.close(i));
            bar.append(button);
        });
        layer.addEventListener("keydown", (e) => {
            e.stopPropagation();
            if (e.key === "Escape") state.close(cancel);
            else if (e.key === "Enter" && e.target === input) state.close(0);
        });
        open = state;
        document.body.append(layer);
        (input ?? bar.firstChild)?.focus();
        if (input?.select) input.select();
    });
}

// A message with one button.
export function message(text, title = "Triq") {
    return ask({ title, text, buttons: [tr("确定")], cancel: 0 });
}

export function isAsking() {
    return open !== null;
}
