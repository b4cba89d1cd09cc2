// The ad-impression counts both analytics kits mark with an event of their own.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace Pebblin::ImpressionMilestones {

// "ad_finished_" + count at 10, 20, 30, 40 and 50 shown ads.
inline bool IsMilestone(int count) { return count == 10 || count == 20 || count == 30 || count == 40 || count == 50; }

// "ad_finished_24h_" + count on the first day after install.
inline bool IsFirstDayMilestone(int count) {
    switch (count) {
        case 2: case 4: case 6: case 8: case 10: case 15: case 20: case 25: return true;
        default: return false;
    }
}

// The count as the integer it spells; -1 when it is not one.
inline int ParseCount(std::string_view text) {
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : -1;
}

}  // namespace Pebblin::ImpressionMilestones
