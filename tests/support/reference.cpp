/*
 * Replays moves and hand edits on a Position by direct search and full regrouping, and turns
 * positions into views that can be compared and printed. A position is two boards, one shown and
 * one for the rules, each with its list of strings, and every operation has to leave the four in
 * step. A change goes onto the boards first, then into the string lists, and Sweep comes last to
 * take captured strings off. The order of the rule strings matters throughout, because Sweep
 * judges them from the head and the latest move's string belongs at the tail.
 */
#include "reference.h"

#include <algorithm>

namespace triqcheck {

namespace {

// Sorting makes two strings with the same cells equal, whatever order the cells joined in.
PositionView::Points SortedPoints(const CellList& s) {
    PositionView::Points points;
    for (const Cell c : s)
        points.emplace_back(c.x, c.y);
    std::sort(points.begin(), points.end());
    return points;
}

std::string PointsText(const PositionView::Points& points) {
    std::string text = "[";
    for (const auto& [x, y] : points)
        text += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    return text + " ]";
}

// The string-list rules written out one step at a time, without the tables and shortcuts of the
// core's versions: a string is found by walking the list from the head.

bool Holds(const CellList& s, Cell c) { return std::find(s.begin(), s.end(), c) != s.end(); }

// Gives the first string that holds the cell, or end() when none does; callers rely on end() for
// passes and for stones already captured.
StringList::iterator Owner(StringList& list, Cell c) {
    return std::find_if(list.begin(), list.end(), [c](const CellList& s) { return Holds(s, c); });
}

// Splicing moves the node without copying it, so iterators to the string stay valid.
void ToTail(StringList& list, StringList::iterator s) {
    if (s != list.end())
        list.splice(list.end(), list, s);
}

// The stone joins the string of its first equal neighbour (W, E, N, S), that string absorbs the
// strings of the later equal neighbours and goes to the tail.
void Enter(StringList& list, const Board& board, Cell stone) {
    // The board must already hold the stone, since its value is read here to find equal
    // neighbours.
    const int32_t v = board.at(stone);
    const auto around = Neighbours(stone);
    size_t anchor = 0;
    while (anchor < around.size() && board.at(around[anchor]) != v)
        ++anchor;
    if (anchor == around.size()) {
        list.push_back(CellList{stone});
        return;
    }
    const auto a = Owner(list, around[anchor]);
    if (a == list.end())
        return;
    if (!Holds(*a, stone))
        a->push_back(stone);
    for (size_t i = anchor + 1; i < around.size(); ++i) {
        if (board.at(around[i]) != v)
            continue;
        // The stone can touch one string on two sides. t is then a itself, and merging would erase
        // the string being grown.
        const auto t = Owner(list, around[i]);
        if (t == list.end() || t == a)
            continue;
        a->insert(a->end(), t->begin(), t->end());
        list.erase(t);
    }
    ToTail(list, a);
}

// Every stone lifted off and entered again, column by column.
void Regroup(StringList& list, Board& board) {
    list.clear();
    // The points are emptied first so that Enter sees only the stones put back so far. The frame
    // cells, where passes lie, are left alone, and the board ends as it began.
    Board lifted = board;
    for (int x = 1; x <= BOARD_LINES; ++x)
        for (int y = 1; y <= BOARD_LINES; ++y)
            board.set(x, y, STONE_EMPTY);
    // The resulting order depends on the last join, not only on the first cell. With equal stones
    // on (1, 1), (1, 3) and (2, 1), the first two enter as separate strings; (2, 1) then joins (1,
    // 1) and sends that string to the tail, behind (1, 3).
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            board.set(x, y, lifted.at(x, y));
            if (lifted.at(x, y) != STONE_EMPTY)
                Enter(list, board, Cell{x, y});
        }
    }
}

// The stone leaves the board and its string; the rest of the string falls apart into its
// connected parts, which take its place in the order of their first cells on the board, column
// by column (the order of the cells within a string decides nothing).
void TakeOut(StringList& list, Board& board, Cell stone) {
    board.set(stone, STONE_EMPTY);
    const auto s = Owner(list, stone);
    if (s == list.end())
        return;
    CellList rest;
    for (const Cell c : *s)
        if (!(c == stone))
            rest.push_back(c);
    // Sorted by column, the first unplaced cell is the earliest of its part, so the parts come out
    // in the promised order.
    std::sort(rest.begin(), rest.end(),
              [](Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<bool> placed(rest.size(), false);
    for (size_t first = 0; first < rest.size(); ++first) {
        if (placed[first])
            continue;
        CellList part{rest[first]};
        placed[first] = true;
        // part grows while it is walked, which makes this a flood fill: it ends when no cell of
        // the part has an unplaced neighbour in rest.
        for (size_t i = 0; i < part.size(); ++i) {
            for (const Cell n : Neighbours(part[i])) {
                const auto j =
                    static_cast<size_t>(std::find(rest.begin(), rest.end(), n) - rest.begin());
                if (j < rest.size() && !placed[j]) {
                    placed[j] = true;
                    part.push_back(n);
                }
            }
        }
        // Inserting before s keeps the parts in the place of the old string. Taking (2, 1) out of
        // (1, 1), (2, 1), (3, 1) leaves the strings (1, 1) and (3, 1) there; a string of one stone
        // leaves nothing.
        list.insert(s, std::move(part));
    }
    list.erase(s);
}

int Liberties(const Board& board, const CellList& s) {
    // A set, so that an empty point touched by several stones of the string counts once.
    std::set<std::pair<int, int>> free;
    for (const Cell c : s)
        for (const Cell n : Neighbours(c))
            if (board.at(n) == STONE_EMPTY)
                free.emplace(n.x, n.y);
    return static_cast<int>(free.size());
}

// Every black or white rule string without a liberty goes, walking from the head, with every
// display string that shares a cell with it.
void Sweep(Position& pos) {
    // Each removal takes effect at once and can give liberties to strings further on. When two
    // opposing strings have none, the one nearer the head goes and the other may live, which is
    // why the string just played must be at the tail. One walk is enough, as a removal never takes
    // a liberty from a string already passed.
    StringList& list = pos.m_ruleStrings;
    for (auto s = list.begin(); s != list.end();) {
        const int32_t v = pos.m_ruleBoard.at(s->front());
        if ((v != STONE_BLACK && v != STONE_WHITE) || Liberties(pos.m_ruleBoard, *s) != 0) {
            ++s;
            continue;
        }
        // A copy, because erasing s destroys the cells that the display strings are still to be
        // compared with.
        const CellList removed = *s;
        for (const Cell c : removed) {
            pos.m_ruleBoard.set(c, STONE_EMPTY);
            pos.m_displayBoard.set(c, STONE_EMPTY);
        }
        s = list.erase(s);
        // One rule string can cover several display strings: black stones and the black-starred
        // flowers beside them are one string by the rules but two on display.
        std::erase_if(pos.m_displayStrings, [&removed](const CellList& d) {
            return std::any_of(d.begin(), d.end(),
                               [&removed](Cell c) { return IsOnBoard(c) && Holds(removed, c); });
        });
    }
}

void LayMarks(Position& pos, const StarAnnotations& annotations, int32_t index, Cell move) {
    // The two lists run in parallel: values[j] is the mark for cells[j].
    const auto& cells = annotations.cellLists()[static_cast<size_t>(index)];
    const auto& values = annotations.valueLists()[static_cast<size_t>(index)];
    bool laid = false;
    for (size_t j = 0; j < cells.size(); ++j) {
        const Cell c = cells[j];
        const int32_t shown = pos.m_displayBoard.at(c);
        // A mark lands only on a flower: after a cut, its cell may hold anything.
        if (!IsOnBoard(c) || (shown != STONE_FLOWER && shown != STONE_FLOWER_BLACKSTAR &&
                              shown != STONE_FLOWER_WHITESTAR))
            continue;
        const int32_t w = values[j];
        const int32_t rule = w == STONE_FLOWER_BLACKSTAR   ? STONE_BLACK
                             : w == STONE_FLOWER_WHITESTAR ? STONE_WHITE
                             : w == STONE_FLOWER           ? STONE_FLOWER
                                                           : STONE_EMPTY;
        // A value that is no flower or star is skipped, leaving both boards as they were at that
        // cell.
        if (rule == STONE_EMPTY)
            continue;
        pos.m_ruleBoard.set(c, rule);
        pos.m_displayBoard.set(c, w);
        laid = true;
    }
    if (laid)
        Regroup(pos.m_displayStrings, pos.m_displayBoard);
    Regroup(pos.m_ruleStrings, pos.m_ruleBoard);
    // Regroup has ordered the strings by column, so the latest move's string must go back to the
    // tail before Sweep. For a pass or a captured stone no string is found and nothing moves.
    ToTail(pos.m_ruleStrings, Owner(pos.m_ruleStrings, move));
    Sweep(pos);
}

} // namespace

PositionView ViewOf(const Position& pos) {
    PositionView v;
    // Points are stored column by column: (x, y) is at (x - 1) * BOARD_LINES + (y - 1), which the
    // printing and CompareViews rely on.
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            v.display.push_back(pos.m_displayBoard.at(x, y));
            v.rule.push_back(pos.m_ruleBoard.at(x, y));
        }
    }
    // The rule strings keep their order, since it decides captures; the display strings are
    // compared without regard to order.
    for (const CellList& s : pos.m_ruleStrings)
        if (!s.empty() && IsOnBoard(s.front()))
            v.ruleStrings.push_back(SortedPoints(s));
    for (const CellList& s : pos.m_displayStrings)
        if (!s.empty() && IsOnBoard(s.front()))
            v.displayStrings.insert(SortedPoints(s));
    return v;
}

PlayView ViewOf(const CClientDoc& doc) {
    return {ViewOf(doc.position()), doc.lastMoveX(), doc.lastMoveY(), std::string(doc.colorName())};
}

std::ostream& operator<<(std::ostream& os, const PositionView& v) {
    for (int y = 1; y <= BOARD_LINES; ++y) {
        for (int x = 1; x <= BOARD_LINES; ++x) {
            const size_t i = static_cast<size_t>((x - 1) * BOARD_LINES + (y - 1));
            // A star after a value marks a point where the rule board differs from the display.
            os << v.display[i] << (v.rule[i] == v.display[i] ? ' ' : '*');
        }
        os << "\n";
    }
    os << "rule:";
    for (const auto& s : v.ruleStrings)
        os << " " << PointsText(s);
    os << "\ndisplay:";
    for (const auto& s : v.displayStrings)
        os << " " << PointsText(s);
    return os;
}

std::ostream& operator<<(std::ostream& os, const PlayView& v) {
    return os << "latest " << v.colorName << " " << v.lastX << " " << v.lastY << "\n" << v.position;
}

std::string CompareViews(const PositionView& got, const PositionView& want) {
    for (size_t i = 0; i < got.display.size(); ++i) {
        // Undoes the column order of ViewOf: on 19 lines, i = 20 gives (20 / 19 + 1, 20 % 19 + 1)
        // = (2, 2).
        const std::string at = " at (" + std::to_string(i / BOARD_LINES + 1) + ", " +
                               std::to_string(i % BOARD_LINES + 1) + ")";
        if (got.display[i] != want.display[i])
            return "display " + std::to_string(got.display[i]) + ", plainly laid " +
                   std::to_string(want.display[i]) + at;
        if (got.rule[i] != want.rule[i])
            return "rule board " + std::to_string(got.rule[i]) + ", plainly laid " +
                   std::to_string(want.rule[i]) + at;
    }
    if (got.ruleStrings != want.ruleStrings) {
        const size_t n = std::min(got.ruleStrings.size(), want.ruleStrings.size());
        for (size_t i = 0; i < n; ++i)
            if (got.ruleStrings[i] != want.ruleStrings[i])
                return "rule string " + std::to_string(i) + " is " +
                       PointsText(got.ruleStrings[i]) + ", plainly laid " +
                       PointsText(want.ruleStrings[i]);
        return std::to_string(got.ruleStrings.size()) + " rule strings, plainly laid " +
               std::to_string(want.ruleStrings.size());
    }
    if (got.displayStrings != want.displayStrings)
        return "the display strings differ from those plainly laid";
    return {};
}

void LayPlainly(Position& pos, const MoveArray& moves, int32_t n,
                const StarAnnotations* annotations) {
    // Moves count from 1 and the array from 0. The position must already hold moves 1 to n - 1.
    const Cell cell = moves[static_cast<size_t>(n - 1)];
    const int32_t v = GetMoveColor(n).value;
    if (IsOnBoard(cell)) {
        // A stone that was removed by hand in play stands here in replay: it is taken off as if
        // by hand, and the move is played on the empty point.
        if (pos.m_displayBoard.at(cell) != STONE_EMPTY || pos.m_ruleBoard.at(cell) != STONE_EMPTY) {
            // Without this the cell would stay in its old string while the new stone entered
            // another, and two strings would claim it.
            TakeOut(pos.m_displayStrings, pos.m_displayBoard, cell);
            TakeOut(pos.m_ruleStrings, pos.m_ruleBoard, cell);
        }
        pos.m_ruleBoard.set(cell, v);
        pos.m_displayBoard.set(cell, v);
        Enter(pos.m_displayStrings, pos.m_displayBoard, cell);
        Enter(pos.m_ruleStrings, pos.m_ruleBoard, cell);
        Sweep(pos);
    } else {
        // A pass: its value goes into its frame cell, where it touches no point of play.
        pos.m_ruleBoard.set(cell, v);
        pos.m_displayBoard.set(cell, v);
    }
    // Marks go on after the move and its captures, for passes too. With null annotations the move
    // is laid without them.
    if (annotations)
        if (const int32_t index = annotations->IndexOf(n); index >= 0)
            LayMarks(pos, *annotations, index, cell);
}

// p must lie between 0 and the number of moves; 0 gives the cleared position.
Position PlainPosition(const MoveArray& moves, const StarAnnotations& annotations, int32_t p) {
    Position pos;
    pos.Clear();
    for (int32_t n = 1; n <= p; ++n)
        LayPlainly(pos, moves, n, &annotations);
    return pos;
}

PlayView PlainPlay(const MoveArray& moves, const StarAnnotations& annotations, int32_t p,
                   int32_t lastX, int32_t lastY, std::string_view colorName) {
    PlayView v{ViewOf(PlainPosition(moves, annotations, p)), lastX, lastY, std::string(colorName)};
    // At the start there is no latest move, so the values passed in stand. Otherwise the cell is
    // counted from the centre, with y pointing up: (10, 10) becomes (0, 0) and (4, 4) becomes (-6,
    // 6).
    if (p > 0) {
        const Cell c = moves[static_cast<size_t>(p - 1)];
        v.lastX = c.x - 10;
        v.lastY = 10 - c.y;
        v.colorName = GetMoveColor(p).name;
    }
    return v;
}

int32_t PlainForwardToEnd(const MoveArray& moves, const StarAnnotations& annotations,
                          int32_t from) {
    Position pos = PlainPosition(moves, annotations, from);
    for (auto n = from + 1; n <= static_cast<int32_t>(moves.size()); ++n)
        LayPlainly(pos, moves, n, &annotations);
    // Counts the points occupied on the display after the last move, flowers and stars included.
    // Passes are left out, since their cells lie outside these loops.
    int32_t stones = 0;
    for (int x = 1; x <= BOARD_LINES; ++x)
        for (int y = 1; y <= BOARD_LINES; ++y)
            stones += pos.m_displayBoard.at(x, y) != STONE_EMPTY;
    return stones;
}

// The cell must be an empty point of play: unlike LayPlainly, this takes nothing off first.
void PlayPlainly(Position& pos, Cell cell, int32_t v) {
    pos.m_ruleBoard.set(cell, v);
    pos.m_displayBoard.set(cell, v);
    Enter(pos.m_displayStrings, pos.m_displayBoard, cell);
    Enter(pos.m_ruleStrings, pos.m_ruleBoard, cell);
    Sweep(pos);
}

namespace {

// Rebuilds the rule strings from the rule board, so an edit has to correct that board but not its
// strings. The display strings remain the caller's task. latest may be null when there is no move
// to favour.
void SweepAfterEdit(Position& pos, const Cell* latest) {
    Regroup(pos.m_ruleStrings, pos.m_ruleBoard);
    if (latest)
        ToTail(pos.m_ruleStrings, Owner(pos.m_ruleStrings, *latest));
    Sweep(pos);
}

void Mark(Position& pos, Cell clicked, const FlowerMark& mark) {
    const int32_t v = pos.m_displayBoard.at(clicked);
    if (v != mark.accepted1 && v != mark.accepted2)
        return;
    const auto s = Owner(pos.m_displayStrings, clicked);
    if (s == pos.m_displayStrings.end())
        return;
    // Both boards change for the whole display string, not just the clicked cell. This must come
    // before Regroup, which clears the list that s points into.
    for (const Cell c : *s) {
        pos.m_displayBoard.set(c, mark.display);
        pos.m_ruleBoard.set(c, mark.rule);
    }
    // The new value may equal that of a neighbouring string, and the two must then become one.
    Regroup(pos.m_displayStrings, pos.m_displayBoard);
}

} // namespace

void RightClickPlainly(Position& pos, RClickTool tool, Cell clicked, const Cell* latest) {
    if (IsOnBoard(clicked) && pos.m_displayBoard.at(clicked) != STONE_EMPTY) {
        switch (tool) {
        case RClickTool::None:
            break;
        case RClickTool::DeleteString:
            // Erasing returns the next string, so the walk goes on without stepping past one.
            for (auto s = pos.m_displayStrings.begin(); s != pos.m_displayStrings.end();) {
                if (!Holds(*s, clicked)) {
                    ++s;
                    continue;
                }
                for (const Cell c : *s) {
                    pos.m_displayBoard.set(c, STONE_EMPTY);
                    pos.m_ruleBoard.set(c, STONE_EMPTY);
                }
                s = pos.m_displayStrings.erase(s);
            }
            break;
        case RClickTool::DeleteStone:
            // Only the board is corrected here, as SweepAfterEdit builds the rule strings anew;
            // the display strings have no such later step and need TakeOut.
            pos.m_ruleBoard.set(clicked, STONE_EMPTY);
            TakeOut(pos.m_displayStrings, pos.m_displayBoard, clicked);
            break;
        case RClickTool::BlackStar:
            Mark(pos, clicked, BLACK_STAR);
            break;
        case RClickTool::WhiteStar:
            Mark(pos, clicked, WHITE_STAR);
            break;
        case RClickTool::Restore:
            Mark(pos, clicked, RESTORE_FLOWER);
            break;
        }
    }
    // Runs even when the click changed nothing, so the rule strings are always regrouped. It also
    // captures after a mark: Sweep spares flowers, but a string whose rule value has become black
    // or white goes if it has no liberty.
    SweepAfterEdit(pos, latest);
}

void ClearStarsPlainly(Position& pos, const Cell* latest) {
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            const int32_t v = pos.m_displayBoard.at(x, y);
            if (v == STONE_FLOWER_BLACKSTAR || v == STONE_FLOWER_WHITESTAR) {
                pos.m_displayBoard.set(x, y, STONE_FLOWER);
                pos.m_ruleBoard.set(x, y, STONE_FLOWER);
            }
        }
    }
    // Former stars may now touch plain flowers or stars of the other colour, all flowers by this
    // point, and join them.
    Regroup(pos.m_displayStrings, pos.m_displayBoard);
    // A black or white string may have lived only through a star beside it; with the star a flower
    // again, that string can be captured here.
    SweepAfterEdit(pos, latest);
}

} // namespace triqcheck
