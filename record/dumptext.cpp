#include "dumptext.h"

#include "clientdoc.h"
#include "rules/diagram.h"

namespace {

// The title on one line: a control character (U+0000 to U+001F, U+007F) as \xHH and a
// backslash as \\, so that a name holding a line break cannot pass for lines of the dump.
std::string EscapedTitle(const std::string& title) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(title.size());
    for (const char ch : title) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace

std::string DumpText(const CClientDoc& doc) {
    std::string text;
    text.reserve(1024);
    text +=
        "move " + std::to_string(doc.curMove()) + " of " + std::to_string(doc.moveCount()) + '\n';
    if (doc.curMove() > 0) {
        text += "latest ";
        text += doc.colorName();
        text +=
            ' ' + std::to_string(doc.lastMoveX()) + ' ' + std::to_string(doc.lastMoveY()) + '\n';
    }
    text += doc.IsModified() ? "modified yes\n" : "modified no\n";
    text += "title " + EscapedTitle(doc.title()) + '\n';
    text += "display\n" + BoardRows(doc.displayBoard());
    text += "rule\n" + BoardRows(doc.ruleBoard());
    text += "end\n";
    return text;
}
