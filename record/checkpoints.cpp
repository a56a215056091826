#include "checkpoints.h"

#include <algorithm>

namespace {

void Pack(const StringList& list, std::vector<uint16_t>& out) {
    out.push_back(static_cast<uint16_t>(list.size()));
    for (const CellList& s : list) {
        out.push_back(static_cast<uint16_t>(s.size()));
        for (const Cell c : s)
            out.push_back(static_cast<uint16_t>(c.x * BOARD_GRID + c.y));
    }
}

const uint16_t* Unpack(const uint16_t* in, StringList& list) {
    list.clear();
    for (uint16_t n = *in++; n > 0; --n) {
        CellList& s = list.emplace_back();
        const uint16_t length = *in++;
        s.reserve(length);
        for (uint16_t i = 0; i < length; ++i, ++in)
            s.push_back(Cell{*in / BOARD_GRID, *in % BOARD_GRID});
    }
    return in;
}

} // namespace

void ReplayCheckpoints::SetInterval(int32_t interval) {
    m_nInterval = std::max<int32_t>(1, interval);
    m_checkpoints.clear();
}

int32_t ReplayCheckpoints::Nearest(int32_t p) const {
    const int32_t i = std::min<int32_t>(p / m_nInterval, static_cast<int32_t>(m_checkpoints.size()));
    return i * m_nInterval;
}

void ReplayCheckpoints::Restore(int32_t q, Position& pos) const {
    const Checkpoint& c = m_checkpoints[static_cast<size_t>(q / m_nInterval - 1)];
    ResetBoard(pos.m_scratchBoard);
    for (int x = 0; x < BOARD_GRID; ++x) {
        for (int y = 0; y < BOARD_GRID; ++y) {
            pos.m_displayBoard.set(x, y, c.display[static_cast<size_t>(x * BOARD_GRID + y)]);
            pos.m_ruleBoard.set(x, y, c.rule[static_cast<size_t>(x * BOARD_GRID + y)]);
        }
    }
    Unpack(Unpack(c.strings.data(), pos.m_displayStrings), pos.m_ruleStrings);
}

void ReplayCheckpoints::Offer(int32_t n, const Position& pos) {
    if (n % m_nInterval != 0 || n / m_nInterval != static_cast<int32_t>(m_checkpoints.size()) + 1)
        return;
    Checkpoint& c = m_checkpoints.emplace_back();
    for (size_t i = 0; i < c.display.size(); ++i) {
        c.display[i] = static_cast<int8_t>(pos.m_displayBoard.cells()[i]);
        c.rule[i] = static_cast<int8_t>(pos.m_ruleBoard.cells()[i]);
    }
    Pack(pos.m_displayStrings, c.strings);
    Pack(pos.m_ruleStrings, c.strings);
    c.strings.shrink_to_fit();
}

void ReplayCheckpoints::InvalidateFrom(int32_t n) {
    // Copies at positions below n stay: copy i stands for position (i + 1) * interval.
    const int32_t keep = std::max<int32_t>(0, (n - 1) / m_nInterval);
    if (static_cast<size_t>(keep) < m_checkpoints.size())
        m_checkpoints.resize(static_cast<size_t>(keep));
}

size_t ReplayCheckpoints::bytes() const {
    size_t total = m_checkpoints.capacity() * sizeof(Checkpoint);
    for (const Checkpoint& c : m_checkpoints)
        total += c.strings.capacity() * sizeof(uint16_t);
    return total;
}
