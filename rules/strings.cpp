#include "strings.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace {

bool Holds(const CellList& s, Cell c) { return std::find(s.begin(), s.end(), c) != s.end(); }

size_t Index(Cell c) { return static_cast<size_t>(c.x * BOARD_GRID + c.y); }

} // namespace

StringList::iterator FindString(StringList& list, Cell c) {
    return std::find_if(list.begin(), list.end(), [c](const CellList& s) { return Holds(s, c); });
}

StringList::const_iterator FindString(const StringList& list, Cell c) {
    return std::find_if(list.begin(), list.end(), [c](const CellList& s) { return Holds(s, c); });
}

void MoveStringToTail(StringList& list, StringList::iterator s) {
    if (s != list.end() && std::next(s) != list.end())
        list.splice(list.end(), list, s);
}

void AddStoneToStrings(StringList& list, const Board& board, int x, int y) {
    const Cell stone{x, y};
    const int32_t v = board.at(stone);
    const auto around = Neighbours(stone);

    size_t anchor = around.size();
    for (size_t i = 0; i < around.size(); ++i) {
        if (board.at(around[i]) == v) {
            anchor = i;
            break;
        }
    }
    if (anchor == around.size()) {
        list.push_back(CellList{stone});
        return;
    }

    // An anchor held by no string means the list is out of step with its board: the stone
    // then joins nothing.
    const auto a = FindString(list, around[anchor]);
    if (a == list.end())
        return;
    // Entering from the west cannot meet the stone already in the string; from the other
    // sides it may (a string re-entered during a merge), so look first.
    if (anchor == 0 || !Holds(*a, stone))
        a->push_back(stone);

    for (size_t i = anchor + 1; i < around.size(); ++i) {
        if (board.at(around[i]) != v)
            continue;
        const auto t = FindString(list, around[i]);
        if (t == list.end() || t == a)
            continue;
        a->insert(a->end(), t->begin(), t->end());
        list.erase(t);
    }
    MoveStringToTail(list, a);
}

int CountLiberties(const Board& board, const CellList& string) {
    std::bitset<BOARD_GRID * BOARD_GRID> seen;
    int liberties = 0;
    for (const Cell c : string) {
        for (const Cell n : Neighbours(c)) {
            if (board.at(n) != STONE_EMPTY || seen.test(Index(n)))
                continue;
            seen.set(Index(n));
            ++liberties;
        }
    }
    return liberties;
}

// Entering the stones one by one with AddStoneToStrings, but with a table of which string holds
// each cell: while a list is rebuilt it is always in step with its board, so the string holding a
// cell is the one the table names, and the list comes out exactly as the one-by-one entry makes it.
void RebuildStrings(StringList& list, Board& board, Board& scratch) {
    list.clear();
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            scratch.set(x, y, board.at(x, y));
            board.set(x, y, STONE_EMPTY);
        }
    }
    std::array<StringList::iterator, BOARD_GRID * BOARD_GRID> owner;
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            const Cell stone{x, y};
            const int32_t v = scratch.at(x, y);
            board.set(x, y, v);
            if (v == STONE_EMPTY)
                continue;
            const auto around = Neighbours(stone);
            size_t anchor = around.size();
            for (size_t i = 0; i < around.size(); ++i) {
                if (board.at(around[i]) == v) {
                    anchor = i;
                    break;
                }
            }
            if (anchor == around.size()) {
                list.push_back(CellList{stone});
                owner[Index(stone)] = std::prev(list.end());
                continue;
            }
            const auto a = owner[Index(around[anchor])];
            a->push_back(stone);
            owner[Index(stone)] = a;
            for (size_t i = anchor + 1; i < around.size(); ++i) {
                if (board.at(around[i]) != v)
                    continue;
                const auto t = owner[Index(around[i])];
                if (t == a)
                    continue;
                for (const Cell c : *t)
                    owner[Index(c)] = a;
                a->insert(a->end(), t->begin(), t->end());
                list.erase(t);
            }
            MoveStringToTail(list, a);
        }
    }
}

void TakeStoneOut(StringList& list, Board& board, Cell c) {
    board.set(c, STONE_EMPTY);
    const auto s = FindString(list, c);
    if (s == list.end())
        return;
    std::bitset<BOARD_GRID * BOARD_GRID> left, placed;
    for (const Cell r : *s)
        if (r != c)
            left.set(Index(r));
    for (const Cell start : *s) {
        if (start == c || placed.test(Index(start)))
            continue;
        CellList part{start};
        placed.set(Index(start));
        for (size_t i = 0; i < part.size(); ++i) {
            for (const Cell n : Neighbours(part[i])) {
                if (n.x < 0 || n.x >= BOARD_GRID || n.y < 0 || n.y >= BOARD_GRID)
                    continue;
                if (left.test(Index(n)) && !placed.test(Index(n))) {
                    placed.set(Index(n));
                    part.push_back(n);
                }
            }
        }
        list.insert(s, std::move(part));
    }
    list.erase(s);
}
