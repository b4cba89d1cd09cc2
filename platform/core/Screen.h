// Size of the drawable screen in pixels. Portrait 1080 x 1920 until a window
// or a test says otherwise.
#pragma once

namespace platform {

struct Screen {
    static constexpr int REFERENCE_WIDTH = 1080;
    static constexpr int REFERENCE_HEIGHT = 1920;
    static inline int width = REFERENCE_WIDTH;
    static inline int height = REFERENCE_HEIGHT;
};

}  // namespace platform
