// What a load may ask of the network beyond the unit itself: only banner
// loads read it.
#pragma once

namespace Pebblin {

enum class BannerSize : int { SMALL = 0, LARGE = 1, SMART = 2 };
enum class BannerPosition : int { TOP = 0, BOTTOM = 1 };

class AdPreferences {
public:
    BannerSize banner_size = BannerSize::SMALL;
    BannerPosition banner_position = BannerPosition::TOP;
};

}  // namespace Pebblin
