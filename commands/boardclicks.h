// The clicks on the board, as every front end takes them: the left button plays the next move,
// the right button applies the view state's right-click tool.
#pragma once

#include "commands/viewstate.h"
#include "record/clientdoc.h"
#include "rules/translatable.h"

#include <string_view>

// What the user is told of a click on an occupied point.
inline constexpr std::string_view REFUSED_MOVE_MESSAGE = TRIQ_TR_NOOP("BoardClicks", "禁手!");

enum class ClickResult {
    Played,  // the next move is on the point
    Refused, // the point is occupied: REFUSED_MOVE_MESSAGE
    Ignored, // off the board
};
inline ClickResult LeftClick(CClientDoc& doc, Cell cell) {
    if (!IsOnBoard(cell))
        return ClickResult::Ignored;
    return doc.PlayMoveAt(cell.x, cell.y) ? ClickResult::Played : ClickResult::Refused;
}

// The active tool on the point; then, wherever the click was, the strings are rebuilt and swept.
inline void RightClick(CClientDoc& doc, const CViewState& view, Cell cell) {
    doc.RightClick(view.rClickTool(), cell.x, cell.y);
}
