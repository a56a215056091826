// What a screen reader learns of the board: its name says the move shown, its description the
// move shown, the record's length, the next move (and, when other moves could follow too, which
// of them the current line takes), the caption line under the board and, while
// the board cursor is on, the point under the cursor and what stands there. The view tells
// assistive technology of every change (CClientView::AnnounceChange).
#pragma once

#include "coordinates.h"
#include "rules/board.h"

#include <QString>

#include <optional>

class CClientDoc;

// "棋盘：第27手 C六", "棋盘：开局".
QString BoardAccessibleName(const CClientDoc& doc, CoordinateStyle coordinates);
// "显示第27手，黑 C六，共40手；下一手：白28；变化：第2个，共3个；棋盘下方：黑27.-36；光标：D四，空"
// (变化 only where the next move has alternatives).
QString BoardAccessibleDescription(const CClientDoc& doc, CoordinateStyle coordinates,
                                   std::optional<Cell> cursor);
// What stands on a point of the display board: "空", "黑子", "白子", "花子", "黑星花子",
// "白星花子".
QString PointContentName(int32_t value);

// Makes assistive technology see every CClientView as a named drawing area whose texts are the
// two above (once per program; later calls do nothing).
void InstallBoardAccessibility();
