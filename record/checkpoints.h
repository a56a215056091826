// Exact copies of the replayed position, taken every few moves while the record is replayed, so
// that a step back or forward restores the nearest copy at or below its target and lays only
// the moves after it, instead of laying the whole record again from the empty board.
//
// A copy at position q is the position that laying moves 1..q with their star marks onto the
// empty board gives. It depends on those moves and on the marks filed under 1..q, so it is
// dropped whenever either changes from some move on.
//
// Two kinds are kept: spaced copies every `spacing` moves over the whole record, and one for each
// of the positions replayed most recently, so that stepping on from where the user is replaying
// restores a copy instead of laying moves. The spacing starts at `interval` moves and doubles
// (every other copy dropped) whenever the spaced copies would grow beyond `limit`, so that a
// record of any length keeps at most `limit` of them: a few bytes for each move of a long
// record, at the price of laying at most `spacing` - 1 moves for a step far from any recent
// copy.
#pragma once

#include "rules/position.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

class ReplayCheckpoints {
public:
    // How many of the most recently replayed positions are kept.
    static constexpr int32_t RECENT = 128;
    // How many spaced copies a record keeps at most unless told otherwise.
    static constexpr int32_t SPACED_LIMIT = 1024;

    explicit ReplayCheckpoints(int32_t interval = 64, int32_t limit = SPACED_LIMIT)
        : m_nInterval(std::max<int32_t>(1, interval)), m_nSpacing(m_nInterval),
          m_nLimit(std::max<int32_t>(2, limit)) {}

    // The spacing of the spaced copies at the start of a record.
    int32_t interval() const { return m_nInterval; }
    // The spacing of the spaced copies now: interval() times a power of two.
    int32_t spacing() const { return m_nSpacing; }
    int32_t limit() const { return m_nLimit; }
    // Changes the starting spacing and the limit of the spaced copies (at least 2); all copies
    // are dropped.
    void SetInterval(int32_t interval, int32_t limit = SPACED_LIMIT);

    // The highest position at or below p with a copy; 0 (the empty board) when there is none.
    int32_t Nearest(int32_t p) const;
    // Puts the copy at position q (q > 0, as given by Nearest) into pos.
    void Restore(int32_t q, Position& pos) const;
    // Offers the replayed position after move n: it is kept when n is the next position due,
    // and, when `recent`, as one of the recently replayed positions. Packs nothing otherwise.
    void Offer(int32_t n, const Position& pos, bool recent = true) {
        // Laying a long record offers every position: most are neither due nor recent.
        if (recent || n == nextDue())
            Keep(n, pos, recent);
    }
    // Whether replay laying the moves from+1..to keeps the position after move n among the
    // recent copies: every one of a short run, so that stepping on from any of them restores a
    // copy; of a long run only the last ones, so that packing copies stays a small part of the
    // cost of laying the moves.
    static bool KeepsRecent(int32_t n, int32_t from, int32_t to) {
        // A run of up to SHORT_RUN moves is a step; a longer one keeps one copy for every
        // LONG_RUN_SHARE moves laid, at least SHORT_RUN / 4 and at most RECENT.
        constexpr int32_t SHORT_RUN = 64;
        constexpr int32_t LONG_RUN_SHARE = 64;
        const int32_t run = to - from;
        const int32_t kept = run <= SHORT_RUN
                                 ? run
                                 : std::clamp<int32_t>(run / LONG_RUN_SHARE, SHORT_RUN / 4, RECENT);
        return to - n < kept;
    }
    // The same for a rebuild, which lays the moves from+1..to from a copy below its target. A
    // run shorter than the spacing, from the spaced copy below it, keeps its last RECENT
    // positions, so that the steps back that usually follow restore a copy instead of laying
    // the moves from the spaced copy again; a longer one (no copy near, as after a hand edit)
    // keeps what KeepsRecent keeps.
    bool KeepsRecentRebuilt(int32_t n, int32_t from, int32_t to) const {
        if (to - from >= m_nSpacing)
            return KeepsRecent(n, from, to);
        return to - n < std::min(to - from, RECENT);
    }
    // Before a run of moves up to position n: the spacing the copies will need there, taken at
    // once, so that the run does not pack copies that are dropped again before it ends.
    void ExpectUpTo(int32_t n) {
        while (m_bEnabled && n / m_nSpacing > m_nLimit)
            Thin();
    }
    // Drops every copy at a position n or later.
    void InvalidateFrom(int32_t n);
    void Clear() {
        m_checkpoints.clear();
        m_recent.clear();
        m_nSpacing = m_nInterval;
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
    // The position whose spaced copy is due next.
    int64_t nextDue() const {
        return m_bEnabled ? static_cast<int64_t>(m_checkpoints.size() + 1) * m_nSpacing : -1;
    }
    void Keep(int32_t n, const Position& pos, bool recent);
    // Doubles the spacing, keeping the copies that fall on the new one.
    void Thin();

    int32_t m_nInterval;
    int32_t m_nSpacing;
    int32_t m_nLimit;
    bool m_bEnabled = true;
    std::vector<Checkpoint> m_checkpoints;  // element i: the position after (i + 1) * spacing
    std::map<int32_t, Checkpoint> m_recent; // position -> copy, near the last replayed ones
};
