// A crop field the truck flattens: a small mask texture, white where the
// crops stand, is darkened square by square at the texture coordinate the
// truck drives over. The mask is the field drawer's own main texture, so the
// crops' colour darkens along the track.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "world/CropField.h"

namespace platform {
class MeshRenderer;
class Texture;
}  // namespace platform

namespace world {

class Crops : public CropField {
public:
    static constexpr int TEXTURE_SIZE = 64;
    static constexpr int BRUSH_SIZE = 12;
    static constexpr float STEP = 0.1f;

    platform::MeshRenderer* mesh_renderer = nullptr;
    platform::Texture* mask_texture = nullptr;
    platform::Vec2 texture_size;
    int brush_size = 0;
    float clamp_value = 0;

    void Start() override;
    void OnDestroy() override;
    void DrawTexture(platform::Vec2 position) override;
    // The block of brush_size x brush_size mask pixels at the position,
    // darkened by one step, rows from the bottom (empty before Start).
    const std::vector<platform::Color>& GetPixels(platform::Vec2 position);

private:
    // Lower-left pixel of the block drawn at a texture coordinate.
    void BlockAt(platform::Vec2 position, int& x, int& y) const;
    std::string mask_name;
    std::vector<platform::Color> block;   // reused: the truck draws every frame
};

}  // namespace world
