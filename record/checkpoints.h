// Exact copies of the replayed position, taken every few moves while the record is replayed, so
// that a step back or forward restores the nearest copy at or below its target and lays only
// the moves after it, instead of laying the whole record again from the empty board.
//
// A copy at position q is the position that laying moves 1..q with their star marks onto the
// empty board gives. It depends on those moves and on the marks filed under 1..q, so it is
// dropped whenever either changes from some move on.
//
// Two kinds are kept: one every `interval` moves over the whole record, and one for each of the
// positions replayed most recently, so that stepping on from where the user is replaying
// restores a copy instead of laying moves.
#pragma once

#include "rules/position.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class ReplayCheckpoints {
public:
    explicit ReplayCheckpoints(int32_t interval = 64) : m_nInterval(interval) {}

    int32_t interval() const { return m_nInterval; }
    // Changes the spacing of the copies; all copies are dropped.
    void SetInterval(int32_t interval);

    // The highest position at or below p with a copy; 0 (the empty board) when there is none.
    int32_t Nearest(int32_t p) const;
    // Puts the copy at position q (q > 0, as given by Nearest) into pos.
    void Restore(int32_t q, Position& pos) const;
    // Offers the replayed position after move n: it is kept when n is the next position due,
    // and, when `recent`, as one of the recently replayed positions. Packs nothing otherwise.
    void Offer(int32_t n, const Position& pos, bool recent = true);
    // Whether replay laying the moves from+1..to keeps the position after move n among the
    // recent copies: every one of a short run, so that stepping on from any of them restores a
    // copy; of a long run only the last ones, so that packing copies stays a small part of the
    // cost of laying the moves.
    static bool KeepsRecent(int32_t n, int32_t from, int32_t to);
    // Drops every copy at a position n or later.
    void InvalidateFrom(int32_t n);
    void Clear() {
        m_checkpoints.clear();
        m_recent.clear();
    }
    // Switched off, no copies are taken from now on: for a record laid once, as for a picture
    // of its end.
    void Disable() {
        m_bEnabled = false;
        Clear();
    }

    size_t count() const { return m_checkpoints.size() + m_recent.size(); }
    size_t bytes() const;

private:
    // The boards and both string lists, a cell held as its grid index.
    struct Checkpoint {
        std::array<int8_t, BOARD_GRID * BOARD_GRID> display;
        std::array<int8_t, BOARD_GRID * BOARD_GRID> rule;
        std::vector<uint16_t> strings; // per list: count, then per string: length, cells
    };

    static Checkpoint Pack(const Position& pos);
    static void Unpack(const Checkpoint& c, Position& pos);

    // How many of the most recently replayed positions are kept.
    static constexpr size_t RECENT = 128;

    int32_t m_nInterval;
    bool m_bEnabled = true;
    std::vector<Checkpoint> m_checkpoints;  // element i: the position after (i + 1) * interval
    std::map<int32_t, Checkpoint> m_recent; // position -> copy, near the last replayed ones
};
