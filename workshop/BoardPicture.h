// Draws a board with interface images: the cells (floor, platform, ramps,
// holes), walls along their sides, flowerpots on their edges and the
// pieces over their cells; the same picture at any size serves the
// workshop's board, the shelf's thumbnails and the code screen. Also the
// tray's icons of each item.
#pragma once

#include <string>
#include <vector>

#include "board/LevelDesc.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Image;
class Transform;
}  // namespace platform

namespace workshop {

class BoardPicture {
public:
    struct Drawn {
        std::vector<platform::GameObject*> cells;   // row-major; holes too (drawn faint)
        platform::GameObject* pieces = nullptr;     // the layer over the cells
        float cell_size = 0;
    };

    // Children of `parent` (a UI element of `size` reference pixels).
    static Drawn Draw(platform::Transform* parent, const board::LevelDesc& level, platform::Vec2 size, bool named = false);
    static platform::Vec2 CellOffset(const board::LevelDesc& level, float cell_size, board::GridPos cell);
    // The icon of a tray item, filling `size`.
    static void Icon(platform::Transform* parent, int item, float size);
    static platform::Image* MakeImage(platform::Transform* parent, const std::string& name, const std::string& sprite, platform::Color color,
                                      platform::Vec2 offset, platform::Vec2 size);
    static platform::Color Hex(const char* rgb, float alpha = 1.0f);
};

}  // namespace workshop
