// The page's texts: every text the editor shows goes through tr(), which gives the text of the
// language chosen, the Chinese text itself where the table has none.
//
// The pages speak English where the browser's language is English and Chinese elsewhere, as the
// desktop program follows the system's locale; "?lang=en" or "?lang=zh" in the address chooses.
// The English table (triq-en.js) is made from the desktop's translation when the site is built
// (scripts/web.sh, scripts/ts-to-web.mjs), and is loaded before any module that imports tr runs.
const table = new Map();

export function tr(text) {
    return table.get(text) ?? text;
}

// Puts [text, translation] pairs into the table, over those there.
export function setTranslations(entries) {
    for (const [text, translation] of entries) table.set(text, translation);
}

// "en" or "zh": the address's choice, else English for a browser whose language is English.
export function pageLanguage(search = globalThis.location?.search ?? "",
                             language = globalThis.navigator?.language ?? "") {
    const chosen = new URLSearchParams(search).get("lang");
    if (chosen === "en" || chosen === "zh") return chosen;
    return /^en(-|$)/i.test(language) ? "en" : "zh";
}

if (pageLanguage() === "en") {
    try {
        setTranslations((await import("./triq-en.js")).default);
        document.documentElement.lang = "en";
    } catch {
        // Without the table the page stays in Chinese.
    }
}
