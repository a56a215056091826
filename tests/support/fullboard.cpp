/*
 * Fills the board through the document's own commands, passing ahead of each pair of flower moves.
 */
#include "fullboard.h"

namespace triqcheck {

void FillWithFlowers(CClientDoc& doc, int passesFirst) {
    doc.OnNewDocument();
    for (int i = 0; i < passesFirst; ++i)
        doc.OnPass();
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            // After move 9 the remainder is 9, so move 10 follows without passes.
            if (doc.curMove() % 10 < 8)
                doc.OnPassToEighth();
            doc.PlayMoveAt(x, y);
        }
    }
}

} // namespace triqcheck
