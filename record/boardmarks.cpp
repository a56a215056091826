/*
 * Derives the marks over the stones from the document's record, current move number and displayed
 * board, changing none of them. Because hand edits can alter the board independently of the
 * record, a recorded move is checked against the stones before it is numbered or lettered. Move
 * numbers count from 1 while the record is indexed from 0, hence the repeated "- 1".
 */
#include "boardmarks.h"

#include "clientdoc.h"

#include <algorithm>
#include <array>

namespace {

// The stones on the points of play.
size_t CountStones(const Board& board) {
    size_t stones = 0;
    for (int x = 1; x <= BOARD_LINES; ++x)
        for (int y = 1; y <= BOARD_LINES; ++y)
            stones += board.at(x, y) != STONE_EMPTY ? 1 : 0;
    return stones;
}

} // namespace

bool LastMoveSquareCell(const CClientDoc& doc, Cell* cell) {
    const int32_t c = doc.curMove();
    if (c <= 0 || c > doc.moveCount() || CountStones(doc.displayBoard()) == 0)
        return false;
    *cell = doc.moves()[static_cast<size_t>(c - 1)];
    return IsOnBoard(*cell);
}

std::string MoveCaption(const CClientDoc& doc) {
    if (doc.curMove() <= 0)
        return {};
    std::string caption(doc.colorName());
    // The two offsets follow each other without a separator: column -3 and row 6 read "-36".
    caption += std::to_string(doc.curMove()) + '.' + std::to_string(doc.lastMoveX()) +
               std::to_string(doc.lastMoveY());
    return caption;
}

std::vector<NumberedMove> LatestNumbers(const CClientDoc& doc, int32_t count) {
    std::vector<NumberedMove> numbers;
    LatestNumbers(doc, count, numbers);
    return numbers;
}

void LatestNumbers(const CClientDoc& doc, int32_t count, std::vector<NumberedMove>& numbers) {
    numbers.clear();
    // The current move is capped at the record's length, so the index below stays inside the list.
    const int32_t c = std::min(doc.curMove(), doc.moveCount());
    if (std::min(count, c) <= 0)
        return;
    const Board& board = doc.displayBoard();
    size_t stones = 0;
    for (int x = 1; x <= BOARD_LINES; ++x)
        for (int y = 1; y <= BOARD_LINES; ++y)
            stones += board.at(x, y) != STONE_EMPTY ? 1 : 0;
    std::array<bool, BOARD_GRID * BOARD_GRID> numbered{};
    // Each entry is a different occupied cell, so once there are as many entries as stones, no
    // older move can add one.
    for (int32_t i = 0; i < count && c - i >= 1 && numbers.size() < stones; ++i) {
        const int32_t n = c - i;
        const Cell cell = doc.moves()[static_cast<size_t>(n - 1)];
        if (!IsOnBoard(cell) || board.at(cell) == STONE_EMPTY)
            continue;
        bool& done = numbered[CellIndex(cell)];
        // The walk runs from the newest move back, so a cell already marked keeps its newer
        // number.
        if (done)
            continue;
        done = true;
        numbers.push_back({cell, n});
    }
}

std::string VariationLetterText(int32_t index) {
    std::string text;
    // Letters act as digits 1 to 26 with no zero, hence the "- 1" before each division. Index 27
    // starts with k = 28: it gives 'B', then k = 1 puts 'A' in front, making "AB".
    for (int32_t k = index + 1; k > 0; k = (k - 1) / 26)
        text.insert(text.begin(), static_cast<char>('A' + (k - 1) % 26));
    return text;
}

std::vector<VariationLetter> VariationLetters(const CClientDoc& doc) {
    std::vector<VariationLetter> letters;
    const std::vector<CClientDoc::NextMove> next = doc.NextMoves();
    if (next.size() < 2)
        return letters;
    // Widened before the addition, so the largest move number cannot overflow.
    const int32_t stone = GetMoveColor(int64_t{doc.curMove()} + 1).value;
    for (const CClientDoc::NextMove& move : next) {
        // A pass has no point; a point that hand edits changed since may hold a stone.
        if (move.current || !IsOnBoard(move.move) ||
            doc.displayBoard().at(move.move) != STONE_EMPTY)
            continue;
        // Counts only the letters already given, so a skipped move uses none up and the sequence
        // has no gaps.
        const auto index = static_cast<int32_t>(letters.size());
        letters.push_back({move.move, VariationLetterText(index), stone});
    }
    return letters;
}
