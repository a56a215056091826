// The game information of a record: who played, when, where, in which event, the result and a
// free note (黑方, 白方, 日期, 地点, 赛事, 结果, 备注), each UTF-8 text, empty when not given.
#pragma once

#include "rules/translatable.h"

#include <array>
#include <string>

struct GameInfo {
    std::string black, white, date, place, event, result, note;

    // True when no field is given.
    bool empty() const {
        return black.empty() && white.empty() && date.empty() && place.empty() && event.empty() &&
               result.empty() && note.empty();
    }

    friend bool operator==(const GameInfo&, const GameInfo&) = default;
};

// The fields in their order, each with its label, as the text form, the web viewer and the
// printed figures name them.
struct GameInfoField {
    const char* label;
    std::string GameInfo::*member;
};
inline constexpr std::array<GameInfoField, 7> GAME_INFO_FIELDS = {
    {{TRIQ_TR_NOOP("GameInfo", "黑方"), &GameInfo::black},
     {TRIQ_TR_NOOP("GameInfo", "白方"), &GameInfo::white},
     {TRIQ_TR_NOOP("GameInfo", "日期"), &GameInfo::date},
     {TRIQ_TR_NOOP("GameInfo", "地点"), &GameInfo::place},
     {TRIQ_TR_NOOP("GameInfo", "赛事"), &GameInfo::event},
     {TRIQ_TR_NOOP("GameInfo", "结果"), &GameInfo::result},
     {TRIQ_TR_NOOP("GameInfo", "备注"), &GameInfo::note}}};
