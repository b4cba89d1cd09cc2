// Named RGBA textures kept on the CPU and copied to the GPU by the back end
// when their version changes: small writable textures (SetPixel + Apply),
// the built-in procedural textures ("white", "noise", "checker", "ripples") and the
// sprite atlas of the screen UI. A render target is a texture whose pixels
// live on the GPU only; a camera draws into it by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Texture {
public:
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;   // RGBA, rows from the bottom
    uint32_t version = 1;
    bool render_target = false;
    bool linear_filter = true;
    bool repeat = true;

    // Replaces a texture of the same name. Sizes are clamped to 1..4096.
    static Texture* Create(const std::string& name, int width, int height, Color fill = {1, 1, 1, 1});
    static Texture* CreateRenderTarget(const std::string& name, int width, int height);
    // Null when there is no such texture; built-ins are made on first use.
    static Texture* Find(const std::string& name);
    static void Remove(const std::string& name);
    static std::vector<std::string> Names();

    void SetPixel(int x, int y, Color c);   // outside the texture: ignored
    Color GetPixel(int x, int y) const;
    void Fill(Color c);
    // Marks the pixels changed so the GPU copy is refreshed.
    void Apply() { ++version; }
};

// A sprite is a rectangle of the UI atlas; "rounded" is drawn nine-sliced.
struct Sprite {
    Vec2 uv_min;
    Vec2 uv_max;
    float border = 0;   // nine-slice border as a fraction of the cell (0: stretched)
};

class Sprites {
public:
    static constexpr const char* ATLAS = "_ui_atlas";
    // Null for an unknown sprite name.
    static const Sprite* Find(const std::string& name);
    static std::vector<std::string> Names();
    static Texture* Atlas();
    // Builds the atlas anew; without whole blocks every pixel is worked out
    // on its own, which must give the very same bytes (tests).
    static Texture* RebuildAtlas(bool whole_blocks);
};

}  // namespace platform
