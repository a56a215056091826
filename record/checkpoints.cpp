/*
 * Keeps packed copies of replay positions so that a replay can start from a nearby one instead of
 * from the beginning. Keep() files copies in two stores: a list at even spacing, whose positions
 * follow from index and spacing alone, and a small map of recent ones around the last position
 * replayed. Nearest() picks the closest copy at or before a position and Restore() unpacks it.
 * After the record changes, InvalidateFrom() must drop the copies that no longer match it.
 */
#include "checkpoints.h"

#include <algorithm>

namespace {

// Layout: the number of strings, then for each its length and its cells, one number a cell.
// UnpackList() reads exactly this order, so the two must change together.
void PackList(const StringList& list, std::vector<uint16_t>& out) {
    out.push_back(static_cast<uint16_t>(list.size()));
    for (const CellList& s : list) {
        out.push_back(static_cast<uint16_t>(s.size()));
        for (const Cell c : s)
            out.push_back(static_cast<uint16_t>(c.x * BOARD_GRID + c.y));
    }
}

// Reuses the list's own strings, so that restoring a copy allocates nothing once the list has
// held as many strings before.
const uint16_t* UnpackList(const uint16_t* in, StringList& list) {
    // The old nodes move to a spare list and are taken back one by one; those left over are freed
    // on return.
    StringList spare;
    spare.splice(spare.end(), list);
    for (uint16_t n = *in++; n > 0; --n) {
        if (spare.empty())
            list.emplace_back();
        else
            list.splice(list.end(), spare, spare.begin());
        CellList& s = list.back();
        s.clear();
        const uint16_t length = *in++;
        for (uint16_t i = 0; i < length; ++i, ++in)
            s.push_back(Cell{*in / BOARD_GRID, *in % BOARD_GRID});
    }
    return in;
}

} // namespace

ReplayCheckpoints::Checkpoint ReplayCheckpoints::Pack(const Position& pos) {
    Checkpoint c;
    for (size_t i = 0; i < c.display.size(); ++i) {
        // Narrowed to one byte, so every cell value must fit in an int8_t.
        c.display[i] = static_cast<int8_t>(pos.m_displayBoard.cells()[i]);
        c.rule[i] = static_cast<int8_t>(pos.m_ruleBoard.cells()[i]);
    }
    PackList(pos.m_displayStrings, c.strings);
    PackList(pos.m_ruleStrings, c.strings);
    c.strings.shrink_to_fit();
    return c;
}

void ReplayCheckpoints::Unpack(const Checkpoint& c, Position& pos) {
    // The scratch board is not part of a copy, so it is reset rather than restored.
    ResetBoard(pos.m_scratchBoard);
    for (int x = 0; x < BOARD_GRID; ++x) {
        for (int y = 0; y < BOARD_GRID; ++y) {
            pos.m_displayBoard.set(x, y, c.display[static_cast<size_t>(x * BOARD_GRID + y)]);
            pos.m_ruleBoard.set(x, y, c.rule[static_cast<size_t>(x * BOARD_GRID + y)]);
        }
    }
    // The inner call returns the place just after the display strings, where Pack() put the rule
    // strings.
    UnpackList(UnpackList(c.strings.data(), pos.m_displayStrings), pos.m_ruleStrings);
}

void ReplayCheckpoints::SetInterval(int32_t interval, int32_t limit) {
    // The spacing is a divisor in Nearest() and Restore(), so it must be at least 1. Existing
    // copies are cleared because their positions were implied by the old spacing.
    m_nInterval = std::max<int32_t>(1, interval);
    m_nLimit = std::max<int32_t>(2, limit);
    Clear();
}

// With spacing 10, copies at 10, 20, 30 and 40 shrink to 20 and 40, and the spacing becomes 20.
void ReplayCheckpoints::Thin() {
    // Element i stands for (i + 1) * spacing; the odd ones fall on twice the spacing.
    size_t kept = 0;
    for (size_t i = 1; i < m_checkpoints.size(); i += 2)
        m_checkpoints[kept++] = std::move(m_checkpoints[i]);
    m_checkpoints.resize(kept);
    m_nSpacing *= 2;
}

// Returns 0 when no copy lies at or before p. With spacing 10, three spaced copies and a recent
// one at 55, p = 57 gives 30 from the list, then 55 from the map.
int32_t ReplayCheckpoints::Nearest(int32_t p) const {
    const int32_t i = std::min<int32_t>(p / m_nSpacing, static_cast<int32_t>(m_checkpoints.size()));
    int32_t q = i * m_nSpacing;
    if (auto it = m_recent.upper_bound(p); it != m_recent.begin())
        q = std::max(q, std::prev(it)->first);
    return q;
}

// q must be a nonzero result of Nearest() with no change to the copies since; 0 would index before
// the list. The map is searched first because a recent position need not be a multiple of the
// spacing.
void ReplayCheckpoints::Restore(int32_t q, Position& pos) const {
    if (const auto it = m_recent.find(q); it != m_recent.end())
        Unpack(it->second, pos);
    else
        Unpack(m_checkpoints[static_cast<size_t>(q / m_nSpacing - 1)], pos);
}

void ReplayCheckpoints::Keep(int32_t n, const Position& pos, bool recent) {
    if (n <= 0 || !m_bEnabled)
        return;
    bool due = n == nextDue();
    if (!due && !recent)
        return;
    if (due && static_cast<int32_t>(m_checkpoints.size()) == m_nLimit) {
        // Full: twice the spacing from now on, so that the copies never outgrow the limit.
        Thin();
        // Thinning moves the next due position. With a limit of 4 and spacing 10, position 50 is
        // no longer due, as 60 comes next; with a limit of 3, position 40 still is.
        due = n == nextDue();
        if (!due && !recent)
            return;
    }
    Checkpoint c = Pack(pos);
    if (due) {
        if (!recent) {
            m_checkpoints.push_back(std::move(c));
            return;
        }
        // Copied here, since the map below takes the original.
        m_checkpoints.push_back(c);
    }
    m_recent.insert_or_assign(n, std::move(c));
    // Keep the copies nearest the position just replayed.
    while (m_recent.size() > static_cast<size_t>(RECENT)) {
        const int32_t low = n - m_recent.begin()->first;
        const int32_t high = std::prev(m_recent.end())->first - n;
        // Drops whichever end lies farther from n, the lower one on a tie. With n = 50 and ends at
        // 44 and 53, the distances are 6 and 3, so 44 goes.
        m_recent.erase(low >= high ? m_recent.begin() : std::prev(m_recent.end()));
    }
}

// The copy at n itself goes too: with spacing 10 and n = 30, (30 - 1) / 10 keeps two copies, at 10
// and 20.
void ReplayCheckpoints::InvalidateFrom(int32_t n) {
    // Copies at positions below n stay: copy i stands for position (i + 1) * spacing. Once
    // none is left, a shorter record starts again at the finest spacing.
    const int32_t keep = std::max<int32_t>(0, (n - 1) / m_nSpacing);
    if (static_cast<size_t>(keep) < m_checkpoints.size())
        m_checkpoints.resize(static_cast<size_t>(keep));
    if (m_checkpoints.empty())
        m_nSpacing = m_nInterval;
    m_recent.erase(m_recent.lower_bound(n), m_recent.end());
}

size_t ReplayCheckpoints::bytes() const {
    // Capacity rather than size, so reserved but unused slots count as well.
    size_t total = m_checkpoints.capacity() * sizeof(Checkpoint);
    for (const Checkpoint& c : m_checkpoints)
        total += c.strings.capacity() * sizeof(uint16_t);
    for (const auto& [n, c] : m_recent)
        total += sizeof(Checkpoint) + 48 + c.strings.capacity() * sizeof(uint16_t);
    return total;
}
