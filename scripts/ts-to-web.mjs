// Writes the web pages' table of a translation: the finished entries of a Qt .ts file (the
// desktop's, i18n/triq_en.ts) as an ES module whose default export is [[text, translation], ...]
// for web/i18n.js's setTranslations. The pages look a text up without its context: the entries of
// the context "Web" (the pages' own texts) come first, then the command table's and the menus'
// (also as the pages show them, without "(&X)" and the key after a tab), then the others; the
// first entry of a text wins.
//   node scripts/ts-to-web.mjs IN.ts OUT.js
import { readFileSync, writeFileSync } from "node:fs";

const [input, output] = process.argv.slice(2);
if (!input || !output) {
    console.error("usage: node scripts/ts-to-web.mjs IN.ts OUT.js");
    process.exit(2);
}

const ENTITIES = { lt: "<", gt: ">", amp: "&", quot: '"', apos: "'" };
function unescape(text) {
    return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|[a-z]+);/g, (whole, name) => {
        if (name.startsWith("#x")) return String.fromCodePoint(parseInt(name.slice(2), 16));
        if (name.startsWith("#")) return String.fromCodePoint(parseInt(name.slice(1), 10));
        return ENTITIES[name] ?? whole;
    });
}

const ts = readFileSync(input, "utf8");
const contexts = [];
for (const [, body] of ts.matchAll(/<context>([\s\S]*?)<\/context>/g)) {
    const name = unescape(/<name>([\s\S]*?)<\/name>/.exec(body)[1]);
    const entries = [];
    for (const [, message] of body.matchAll(/<message>([\s\S]*?)<\/message>/g)) {
        const source = /<source>([\s\S]*?)<\/source>/.exec(message);
        const translation = /<translation>([\s\S]*?)<\/translation>/.exec(message);
        if (source && translation) entries.push([unescape(source[1]), unescape(translation[1])]);
    }
    contexts.push({ name, entries });
}

const FIRST = ["Web", "Command", "Menu", "CRecordPanes", "CQtDialogs", "CMainFrame", "CModePane"];
contexts.sort((a, b) => {
    const rank = (c) => (FIRST.includes(c.name) ? FIRST.indexOf(c.name) : FIRST.length);
    return rank(a) - rank(b);
});

// "后退一手(&B)\tCtrl+B" as the pages show it, "后退一手"; "&Back One Move\tCtrl+B", "Back One Move".
const shownSource = (text) => text.split("\t")[0].replace(/\(&.\)/, "");
const shownTranslation = (text) => text.split("\t")[0].replace(/ ?\(&(.)\)/, "$1").replace(/&(.)/, "$1");

const table = new Map();
for (const { name, entries } of contexts) {
    for (const [source, translation] of entries) {
        if (!table.has(source)) table.set(source, translation);
        if (name === "Command" || name === "Menu") {
            const shown = shownSource(source);
            if (shown !== source && !table.has(shown)) table.set(shown, shownTranslation(translation));
        }
    }
}

writeFileSync(
    output,
    "// Written by scripts/ts-to-web.mjs from " + input.split("/").pop() + ": do not edit.\n" +
        "export default " + JSON.stringify([...table], null, 0).replace(/\],\[/g, "],\n[") + ";\n",
);
console.log(`${table.size} texts in ${output}`);
