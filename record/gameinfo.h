// The game information of a record: who played, when, where, in which event, the result and a
// free note (黑方, 白方, 日期, 地点, 赛事, 结果, 备注), each UTF-8 text, empty when not given.
#pragma once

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
