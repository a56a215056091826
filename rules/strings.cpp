#include "strings.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace {

bool Holds(const CellList& s, Cell c) { return std::find(s.begin(), s.end(), c) != s.end(); }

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
            if (board.at(n) != STONE_EMPTY || seen.test(CellIndex(n)))
                continue;
            seen.set(CellIndex(n));
            ++liberties;
        }
    }
    return liberties;
}

// True when some stone of the string has an empty neighbour on the board.
bool HasLiberty(const Board& board, const CellList& string) {
    for (const Cell c : string)
        for (const Cell n : Neighbours(c))
            if (board.at(n) == STONE_EMPTY)
                return true;
    return false;
}

// Entering the stones one by one with AddStoneToStrings, but with a table of which string holds
// each cell: while a list is rebuilt it is always in step with its board, so the string holding a
// cell is the one the table names, and the list comes out exactly as the one-by-one entry makes it.
void RebuildStrings(StringList& list, Board& board, Board& scratch) {
    // The old strings' storage is reused for the new ones: a rebuild runs after every right
    // click and every replayed star mark, and should not allocate.
    StringList spare;
    spare.splice(spare.end(), list);
    auto newString = [&list, &spare](Cell first) {
        if (spare.empty()) {
            list.push_back(CellList{first});
        } else {
            list.splice(list.end(), spare, spare.begin());
            list.back().assign(1, first);
        }
        return std::prev(list.end());
    };
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            scratch.set(x, y, board.inside({x, y}));
            board.set(x, y, STONE_EMPTY);
        }
    }
    std::array<StringList::iterator, BOARD_GRID * BOARD_GRID> owner;
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            const Cell stone{x, y};
            const int32_t v = scratch.inside(stone);
            board.set(x, y, v);
            if (v == STONE_EMPTY)
                continue;
            const auto around = Neighbours(stone);
            size_t anchor = around.size();
            for (size_t i = 0; i < around.size(); ++i) {
                if (board.inside(around[i]) == v) {
                    anchor = i;
                    break;
                }
            }
            if (anchor == around.size()) {
                owner[CellIndex(stone)] = newString(stone);
                continue;
            }
            const auto a = owner[CellIndex(around[anchor])];
            a->push_back(stone);
            owner[CellIndex(stone)] = a;
            for (size_t i = anchor + 1; i < around.size(); ++i) {
                if (board.inside(around[i]) != v)
                    continue;
                const auto t = owner[CellIndex(around[i])];
                if (t == a)
                    continue;
                for (const Cell c : *t)
                    owner[CellIndex(c)] = a;
                a->insert(a->end(), t->begin(), t->end());
                spare.splice(spare.end(), list, t);
            }
            MoveStringToTail(list, a);
        }
    }
}

void RegroupStrings(StringList& list, const Board& board, const std::vector<Cell>& changed) {
    std::array<uint8_t, BOARD_GRID * BOARD_GRID> near{}, gathered{};
    for (const Cell c : changed) {
        near[CellIndex(c)] = 1;
        for (const Cell n : Neighbours(c))
            if (IsOnBoard(n))
                near[CellIndex(n)] = 1;
    }
    std::vector<Cell> cells;
    cells.reserve(BOARD_LINES * BOARD_LINES);
    StringList spare;
    for (auto s = list.begin(); s != list.end();) {
        const auto next = std::next(s);
        uint8_t touched = 0;
        for (const Cell c : *s)
            touched |= near[CellIndex(c)];
        if (touched) {
            for (const Cell c : *s) {
                gathered[CellIndex(c)] = 1;
                cells.push_back(c);
            }
            spare.splice(spare.end(), list, s);
        }
        s = next;
    }
    for (const Cell c : changed) {
        if (board.at(c) != STONE_EMPTY && !gathered[CellIndex(c)]) {
            gathered[CellIndex(c)] = 1;
            cells.push_back(c);
        }
    }
    // Every equal neighbour of a gathered stone was gathered too, so flooding within them gives
    // the maximal strings.
    for (const Cell start : cells) {
        if (!gathered[CellIndex(start)])
            continue;
        if (spare.empty())
            list.emplace_back();
        else
            list.splice(list.end(), spare, spare.begin());
        CellList& part = list.back();
        part.assign(1, start);
        gathered[CellIndex(start)] = 0;
        const int32_t v = board.inside(start);
        for (size_t i = 0; i < part.size(); ++i) {
            for (const Cell n : Neighbours(part[i])) {
                if (IsOnBoard(n) && gathered[CellIndex(n)] && board.inside(n) == v) {
                    gathered[CellIndex(n)] = 0;
                    part.push_back(n);
                }
            }
        }
    }
}

void SortStringsAsRebuilt(StringList& list) {
    // Sort on the last cell of each string, taken once per string.
    std::vector<std::pair<size_t, StringList::iterator>> keyed;
    keyed.reserve(list.size());
    for (auto s = list.begin(); s != list.end(); ++s) {
        size_t last = 0;
        for (const Cell c : *s)
            last = std::max(last, CellIndex(c));
        keyed.emplace_back(last, s);
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, s] : keyed)
        list.splice(list.end(), list, s);
}

void TakeStoneOut(StringList& list, Board& board, Cell c) {
    board.set(c, STONE_EMPTY);
    const auto s = FindString(list, c);
    if (s == list.end())
        return;
    std::array<uint8_t, BOARD_GRID * BOARD_GRID> left{};
    std::vector<Cell> rest;
    for (const Cell r : *s) {
        if (r != c) {
            left[CellIndex(r)] = 1;
            rest.push_back(r);
        }
    }
    // The parts follow one another in the order of their first cells on the board, column by
    // column, so that their order does not depend on the order of the cells in the string.
    std::sort(rest.begin(), rest.end(), [](Cell a, Cell b) { return CellIndex(a) < CellIndex(b); });
    for (const Cell start : rest) {
        if (!left[CellIndex(start)])
            continue;
        CellList part{start};
        left[CellIndex(start)] = 0;
        for (size_t i = 0; i < part.size(); ++i) {
            for (const Cell n : Neighbours(part[i])) {
                if (n.x >= 0 && n.x < BOARD_GRID && n.y >= 0 && n.y < BOARD_GRID &&
                    left[CellIndex(n)]) {
                    left[CellIndex(n)] = 0;
                    part.push_back(n);
                }
            }
        }
        list.insert(s, std::move(part));
    }
    list.erase(s);
}
