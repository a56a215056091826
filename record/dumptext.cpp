/*
 * Appends the document's state to one string, line by line, without changing the document.
 */
#include "dumptext.h"

#include "clientdoc.h"
#include "rules/diagram.h"

std::string DumpText(const CClientDoc& doc) {
    std::string text;
    text.reserve(1024);
    text +=
        "move " + std::to_string(doc.curMove()) + " of " + std::to_string(doc.moveCount()) + '\n';
    // At move 0 the latest-move fields may still describe an earlier move, since DeleteContents
    // leaves them alone.
    if (doc.curMove() > 0) {
        text += "latest ";
        text += doc.colorName();
        text +=
            ' ' + std::to_string(doc.lastMoveX()) + ' ' + std::to_string(doc.lastMoveY()) + '\n';
    }
    text += doc.IsModified() ? "modified yes\n" : "modified no\n";
    text += "title " + doc.title() + '\n';
    text += "display\n" + BoardRows(doc.displayBoard());
    text += "rule\n" + BoardRows(doc.ruleBoard());
    text += "end\n";
    return text;
}
