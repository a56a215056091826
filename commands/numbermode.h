// How move numbers are shown: on none of the moves, on the latest N moves up to the replay
// position (the menu's fixed modes are N = 1 and N = 10), or on all of them.
#pragma once

#include <cstdint>
#include <limits>

class NumberMode {
public:
    static const NumberMode None;
    static const NumberMode LastOne;
    static const NumberMode LastTen;
    static const NumberMode All;
    // The latest n moves (n >= 1).
    static constexpr NumberMode Last(int32_t n) { return NumberMode(n < 1 ? 1 : n); }

    constexpr NumberMode() = default;

    // How many of the latest moves carry their number: 0 for none, the largest int32_t for all.
    constexpr int32_t count() const { return m_nCount; }
    constexpr bool isNone() const { return m_nCount == 0; }
    constexpr bool isAll() const { return m_nCount == ALL_MOVES; }
    friend constexpr bool operator==(NumberMode, NumberMode) = default;

private:
    static constexpr int32_t ALL_MOVES = std::numeric_limits<int32_t>::max();
    constexpr explicit NumberMode(int32_t count) : m_nCount(count) {}

    int32_t m_nCount = 0;
};

inline constexpr NumberMode NumberMode::None{0};
inline constexpr NumberMode NumberMode::LastOne{1};
inline constexpr NumberMode NumberMode::LastTen{10};
inline constexpr NumberMode NumberMode::All{NumberMode::ALL_MOVES};
