// An area's title in the level list: its name and, while the area is
// locked, the star total against the stars it needs, with a star icon.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Image;
class Label;
}  // namespace platform

namespace levelflow {

class LevelTitleGUI : public platform::Component {
public:
    platform::Label* title = nullptr;
    platform::Label* stars_count = nullptr;
    platform::Image* star_image = nullptr;
};

}  // namespace levelflow
