/*
 * Places the cab, deck and wheels of each truck skin around the rectangle that the goal cells
 * cover. Start sorts the map's cells into goals and others, derives the deck rectangle, lets
 * ChooseSide test a cab rectangle on each side, and hands the deck to Shape. drive_direction must
 * be set before Shape runs, because Shape reads it. The 2D vectors hold world x and z, so their y
 * is a z.
 */
#include "board/TruckBody.h"

#include <algorithm>
#include <cmath>

#include "board/BoardGeometry.h"
#include "board/CellObject.h"
#include "board/LevelMapCont.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace board {

using platform::Vec2;
using platform::Vec3;

namespace {

bool Overlaps(const TruckBody::Footprint& a, const TruckBody::Footprint& b) {
    // Strict comparisons let rectangles share an edge, so a cab may touch a cell without covering
    // it.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Passing x first measures the angle from +z: {0, 1} gives 0 degrees and {1, 0} gives 90.
float YawOf(Vec2 dir) { return std::atan2(dir.x, dir.y) * platform::RAD2DEG; }

platform::GameObject* Part(platform::GameObject* skin, const char* name) {
    platform::Transform* t = skin->transform.Find(name);
    return t ? t->game_object : nullptr;
}
}  // namespace

TruckBody::Footprint TruckBody::FootprintOf(const std::vector<Vec2>& goals) {
    // Starts inverted so that the first cell sets both corners. An empty list would return it
    // inverted, which is why Start handles that case itself.
    Footprint f{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (Vec2 g : goals) {
        f.min = {std::min(f.min.x, g.x - HALF_CELL), std::min(f.min.y, g.y - HALF_CELL)};
        f.max = {std::max(f.max.x, g.x + HALF_CELL), std::max(f.max.y, g.y + HALF_CELL)};
    }
    return f;
}

TruckBody::Footprint TruckBody::CabRect(const Footprint& deck, Vec2 dir, float depth, float width) {
    Vec2 centre = (deck.min + deck.max) * 0.5f;
    Vec2 half = (deck.max - deck.min) * 0.5f;
    float reach = std::fabs(dir.x) * half.x + std::fabs(dir.y) * half.y;
    // For a 4 by 6 deck, dir {0, 1} and depth 2.6, reach is 3 and the centre lies 4.4 ahead, so
    // the cab spans 3.1 to 5.7.
    Vec2 c = centre + dir * (reach + 0.1f + depth * 0.5f);
    // Depth runs along the driving direction and width across it, so the two swap axes for the x
    // sides.
    Vec2 ext = std::fabs(dir.x) > 0 ? Vec2{depth * 0.5f, width * 0.5f} : Vec2{width * 0.5f, depth * 0.5f};
    return {c - ext, c + ext};
}

Vec2 TruckBody::ChooseSide(const Footprint& deck, const std::vector<Vec2>& others, float depth, float width) {
    const Vec2 sides[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (Vec2 dir : sides) {
        Footprint cab = CabRect(deck, dir, depth, width);
        bool clear = std::none_of(others.begin(), others.end(), [&](Vec2 o) {
            return Overlaps(cab, {{o.x - HALF_CELL, o.y - HALF_CELL}, {o.x + HALF_CELL, o.y + HALF_CELL}});
        });
        if (clear) return dir;
    }
    return {1, 0};
}

void TruckBody::Start() {
    std::vector<Vec2> goals, others;
    if (LevelMapCont* map = LevelMapCont::itself)
        for (CellObject* cell : map->GetAllCells()) {
            // Cells with act_as_goal count as obstacles for the cab, matching the test in
            // TruckPlatform::SetupPlatform that gives them no tile.
            bool goal = cell->GetCellType() == CellObject::TYPE_GOAL && !cell->act_as_goal;
            (goal ? goals : others).push_back(cell->cell_position);
        }
    Footprint deck;
    if (goals.empty()) {
        Vec3 p = transform()->Position();
        Vec2 half = default_size * 0.5f;
        deck = {{p.x - half.x, p.z - half.y}, {p.x + half.x, p.z + half.y}};
    } else {
        deck = FootprintOf(goals);
    }
    drive_direction = ChooseSide(deck, others, cab_depth, cab_width);
    for (platform::GameObject* skin : skins)
        if (skin) Shape(skin, deck, goals.empty());
}

void TruckBody::Shape(platform::GameObject* skin, const Footprint& deck, bool show_deck) const {
    Vec2 dir = drive_direction;
    // The truck's right-hand side: for dir {0, 1} this is {1, 0}.
    Vec2 side{dir.y, -dir.x};
    platform::Quat yaw = platform::Quat::Euler(0, YawOf(dir), 0);
    Vec2 centre = (deck.min + deck.max) * 0.5f;
    Vec2 half = (deck.max - deck.min) * 0.5f;
    float along = std::fabs(dir.x) * half.x + std::fabs(dir.y) * half.y;
    float across = std::fabs(side.x) * half.x + std::fabs(side.y) * half.y;

    if (platform::GameObject* cab = Part(skin, "Cab")) {
        Vec2 c = centre + dir * (along + 0.1f + cab_depth * 0.5f);
        cab->transform.SetPosition({c.x, 1.0f, c.y});
        cab->transform.SetRotation(yaw);
    }
    if (platform::GameObject* d = Part(skin, "Deck")) {
        d->SetActive(show_deck);
        d->transform.SetPosition({centre.x, -0.25f, centre.y});
        // The deck keeps the world axes whatever the driving direction, so its size below can use
        // the x and z extents directly.
        d->transform.SetRotation(platform::Quat::Identity());
        if (auto* r = d->GetComponent<platform::MeshRenderer>()) r->size = {half.x * 2 + 0.3f, 0.4f, half.y * 2 + 0.3f};
    }
    struct Wheel {
        const char* name;
        float ahead, right;
    };
    const Wheel wheels[] = {{"Wheel_FL", 1, -1}, {"Wheel_FR", 1, 1}, {"Wheel_BL", -1, -1}, {"Wheel_BR", -1, 1}};
    for (const Wheel& w : wheels) {
        platform::GameObject* wheel = Part(skin, w.name);
        if (!wheel) continue;
        // Front wheels under the cab, back wheels under the platform's far end.
        float a = w.ahead > 0 ? along + 0.1f + cab_depth * 0.5f : -(along - 1.2f);
        // On the default 4 by 6 deck driving along +z, front wheels sit 4.4 ahead, back wheels 1.8
        // behind, and both 1.8 to the side.
        Vec2 p = centre + dir * a + side * (w.right * (across - 0.2f));
        wheel->transform.SetPosition({p.x, -0.7f, p.y});
        wheel->transform.SetRotation(yaw);
    }
}

}  // namespace board
