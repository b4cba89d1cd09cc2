/*
 * Keeps one mask texture per field and darkens a square of it wherever DrawTexture is called.
 * BlockAt turns a texture coordinate into the square's corner, GetPixels builds the lowered
 * colours in block, and DrawTexture writes them back. Start has to run first, since it creates the
 * mask and the brush values the others read.
 */
#include "world/Crops.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace world {

namespace {
// Gives each field its own mask name, so flattening one does not show on another.
int next_mask = 0;
}  // namespace

void Crops::Start() {
    mesh_renderer = game_object->GetComponent<platform::MeshRenderer>();
    texture_size = {static_cast<float>(TEXTURE_SIZE), static_cast<float>(TEXTURE_SIZE)};
    // White: every pixel starts standing, so the first pass already flattens.
    mask_name = "_crops_mask_" + std::to_string(next_mask++);
    mask_texture = platform::Texture::Create(mask_name, TEXTURE_SIZE, TEXTURE_SIZE, {1, 1, 1, 1});
    mask_texture->linear_filter = false;
    mask_texture->Apply();
    if (mesh_renderer) {
        mesh_renderer->texture = mask_name;
        mesh_renderer->texture_offset = {0, 0};
        mesh_renderer->texture_tiling = {1, 1};
    }
    brush_size = BRUSH_SIZE;
    // The largest corner that keeps the square inside: a texture of 64 with a brush of 8 would
    // give 0.875, so pixels 56 to 63.
    clamp_value = static_cast<float>(TEXTURE_SIZE - BRUSH_SIZE) / static_cast<float>(TEXTURE_SIZE);
}

void Crops::OnDestroy() {
    if (!mask_texture) return;
    if (mesh_renderer && !mesh_renderer->IsDestroyed() && mesh_renderer->texture == mask_name) mesh_renderer->texture.clear();
    platform::Texture::Remove(mask_name);
    mask_texture = nullptr;
}

void Crops::BlockAt(platform::Vec2 position, int& x, int& y) const {
    float u = platform::Mathf::Clamp(position.x, 0, clamp_value);
    float v = platform::Mathf::Clamp(position.y, 0, clamp_value);
    x = static_cast<int>(texture_size.x * u);
    y = static_cast<int>(texture_size.y * v);
}

const std::vector<platform::Color>& Crops::GetPixels(platform::Vec2 position) {
    block.clear();
    if (!mask_texture || !std::isfinite(position.x) || !std::isfinite(position.y)) return block;
    int x0, y0;
    BlockAt(position, x0, y0);
    block.reserve(static_cast<size_t>(brush_size * brush_size));
    for (int y = 0; y < brush_size; ++y)
        for (int x = 0; x < brush_size; ++x) {
            platform::Color c = mask_texture->GetPixel(x0 + x, y0 + y);
            // Red decides: once it is at zero or below, the pixel is left as it is.
            if (c.r > 0) c = {c.r - STEP, c.g - STEP, c.b - STEP, c.a - 1};
            block.push_back(c);
        }
    return block;
}

void Crops::DrawTexture(platform::Vec2 position) {
    if (GetPixels(position).empty()) return;
    int x0, y0;
    BlockAt(position, x0, y0);
    // Same row order as in GetPixels: with a brush of 8, x 3 and y 2 would read entry 19.
    for (int y = 0; y < brush_size; ++y)
        for (int x = 0; x < brush_size; ++x) mask_texture->SetPixel(x0 + x, y0 + y, block[static_cast<size_t>(y * brush_size + x)]);
    mask_texture->Apply();
}

}  // namespace world
