// The page's texts: every text the editor shows goes through tr(), which gives the text of the
// language chosen, the Chinese text itself where the table has none.
const table = new Map();

export function tr(text) {
    return table.get(text) ?? text;
}

// Puts [text, translation] pairs into the table, over those there.
export function setTranslations(entries) {
    for (const [text, translation] of entries) table.set(text, translation);
}
