/*
 * Recolours a level once, when the component starts: an area number picks one of six fixed
 * palettes, whose colours go to the main camera's background, the ground renderer, the cells'
 * floor and wall parts and the border tree. Targets that are absent are skipped and the rest are
 * still painted. The truck platform and the map are reached through their static pointers, so
 * these must be set before Start runs.
 */
#include "board/AreaTheme.h"

#include "board/CellObject.h"
#include "board/LevelMapCont.h"
#include "board/TruckPlatform.h"
#include "board/MapType.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace board {

using platform::Color;

namespace {
// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0xe76f51 gives 231/255, 111/255 and
// 81/255, about 0.91, 0.44 and 0.32.
constexpr Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

// sky, ground, floor, wall, border
const AreaTheme::Theme SUBURBS{Hex(0x8ecae6), Hex(0x52b788), Hex(0xb7e4c7), Hex(0xe76f51), Hex(0xffffff)};
const AreaTheme::Theme FARM{Hex(0xffe8a3), Hex(0x8a9a5b), Hex(0xe9d8a6), Hex(0x8b5a2b), Hex(0xfefae0)};
const AreaTheme::Theme BEACH{Hex(0x90e0ef), Hex(0xf6d7a7), Hex(0xfdf0d5), Hex(0x219ebc), Hex(0xffffff)};
const AreaTheme::Theme DOWNTOWN{Hex(0xa9b4c2), Hex(0x5c677d), Hex(0xdee2e6), Hex(0xe63946), Hex(0xf8f9fa)};
const AreaTheme::Theme WESTERN{Hex(0xf4a261), Hex(0xd4a373), Hex(0xf2cc8f), Hex(0x7f5539), Hex(0xede0d4)};
const AreaTheme::Theme WINTER{Hex(0xcaf0f8), Hex(0xf1faff), Hex(0xa9def9), Hex(0x4361ee), Hex(0xe2eafc)};

// The part's own renderer takes the floor colour and its direct children the wall colour; deeper
// descendants keep theirs.
void Paint(platform::GameObject* part, Color floor, Color wall) {
    if (!part) return;
    if (auto* r = part->GetComponent<platform::MeshRenderer>()) r->color = floor;
    for (platform::Transform* child : part->transform.Children())
        if (auto* r = child->game_object->GetComponent<platform::MeshRenderer>()) r->color = wall;
}

// Recurses through the whole subtree, unlike Paint, so border pieces may be nested at any depth.
void PaintTree(platform::Transform* t, Color c) {
    if (auto* r = t->game_object->GetComponent<platform::MeshRenderer>()) r->color = c;
    for (platform::Transform* child : t->Children()) PaintTree(child, c);
}
}  // namespace

const AreaTheme::Theme& AreaTheme::ForArea(int area) {
    switch (area) {
        case MAP_TYPE::FARM: return FARM;
        case MAP_TYPE::OCEAN: return BEACH;
        case MAP_TYPE::TOWN: return DOWNTOWN;
        case MAP_TYPE::WESTERN: return WESTERN;
        case MAP_TYPE::WINTER: return WINTER;
        default: return SUBURBS;
    }
}

void AreaTheme::Start() {
    int area = area_type;
    // A negative area defers to the truck platform's; without a platform the suburbs are used.
    if (area < 0) area = TruckPlatform::itself ? TruckPlatform::itself->area_type : MAP_TYPE::SUBURBS;
    const Theme& theme = ForArea(area);
    if (platform::Camera* camera = platform::Camera::Main()) camera->background = theme.sky;
    if (ground) ground->color = theme.ground;
    if (LevelMapCont* map = LevelMapCont::itself)
        for (CellObject* cell : map->GetAllCells())
            for (platform::GameObject* part : {cell->floor, cell->wall, cell->corner_wall}) Paint(part, theme.floor, theme.wall);
    if (platform::GameObject* borders = platform::Engine::Find(BORDERS_NAME)) PaintTree(&borders->transform, theme.border);
}

}  // namespace board
