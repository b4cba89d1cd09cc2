/*
 * Turns a board description into a tree of interface images. Draw picks one cell size that fits
 * the area, makes an image per cell with its tile and walls as children, then a separate layer for
 * flowerpots and pieces. Positions come from CellOffset, measured from the board's middle, so
 * tiles, pots and pieces line up at whatever size is asked for. Icon sends single items through
 * the same tile, wall and piece helpers, which keeps the tray looking like the board.
 */
#include "workshop/BoardPicture.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "workshop/WorkshopBoard.h"

namespace workshop {

using board::CellDesc;
using board::GridPos;
using platform::Color;
using platform::Vec2;

// Reads RRGGBB with or without the leading '#' and splits it from the top byte down: "#ffb703"
// gives 255, 183 and 3, so about 1.0, 0.72 and 0.01. Text without hex digits parses as 0, which is
// black.
platform::Color BoardPicture::Hex(const char* rgb, float alpha) {
    const long v = std::strtol(rgb + (rgb[0] == '#' ? 1 : 0), nullptr, 16);
    return {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f, static_cast<float>(v & 0xff) / 255.0f, alpha};
}

platform::Image* BoardPicture::MakeImage(platform::Transform* parent, const std::string& name, const std::string& sprite, Color color, Vec2 offset,
                                         Vec2 size) {
    platform::GameObject* g = platform::Engine::CreateObject(name, parent);
    auto* img = g->AddComponent<platform::Image>();
    img->sprite = sprite;
    img->color = color;
    img->offset = offset;
    img->size = size;
    return img;
}

// Offset of the cell's middle from the board's middle. With 7 columns and s = 10, column 0 lands
// at -30 and column 6 at 30; the row is subtracted instead because row 0 is the top while y grows
// upwards.
Vec2 BoardPicture::CellOffset(const board::LevelDesc& level, float s, GridPos cell) {
    return {(static_cast<float>(cell.col) - static_cast<float>(level.width - 1) * 0.5f) * s,
            (static_cast<float>(level.height - 1) * 0.5f - static_cast<float>(cell.row)) * s};
}

namespace {

// `at` is the middle of the whole piece, not of its first cell. Round parts are sized from u, the
// shorter side, so they don't stretch with a two-cell body. An item that is no piece draws
// nothing.
void PieceLook(platform::Transform* parent, int item, Vec2 at, Vec2 size) {
    const float u = std::min(size.x, size.y);
    using P = BoardPicture;
    switch (item) {
        case WorkshopBoard::ITEM_BOX:
            P::MakeImage(parent, "Box", "rounded", P::Hex("#c68642"), at, size);
            P::MakeImage(parent, "Lid", "rounded", P::Hex("#e0a96d"), at, size * 0.62f);
            P::MakeImage(parent, "Tape", "white", P::Hex("#8d5524"), at, {size.x * 0.14f, size.y * 0.62f});
            break;
        case WorkshopBoard::ITEM_CRATE_LYING:
        case WorkshopBoard::ITEM_CRATE_STANDING: {
            P::MakeImage(parent, "Crate", "rounded", P::Hex("#9c6644"), at, size);
            // The direction is read from the size, so PieceSize must give a lying crate the
            // greater width; the two planks then run along the long side.
            const bool lying = size.x > size.y;
            for (int k = -1; k <= 1; k += 2) {
                const Vec2 off = lying ? Vec2{0, k * size.y * 0.22f} : Vec2{k * size.x * 0.22f, 0};
                P::MakeImage(parent, "Plank", "white", P::Hex("#ddb892"), at + off, lying ? Vec2{size.x * 0.86f, size.y * 0.14f} : Vec2{size.x * 0.14f, size.y * 0.86f});
            }
            break;
        }
        case WorkshopBoard::ITEM_SHEEP:
            P::MakeImage(parent, "Wool", "circle", P::Hex("#ffffff"), at, {u * 0.9f, u * 0.9f});
            P::MakeImage(parent, "Head", "circle", P::Hex("#3d405b"), at + Vec2{0, u * 0.3f}, {u * 0.38f, u * 0.38f});
            break;
        case WorkshopBoard::ITEM_COW:
            P::MakeImage(parent, "Body", "rounded", P::Hex("#ffffff"), at, size);
            P::MakeImage(parent, "Spot", "circle", P::Hex("#222222"), at + Vec2{-size.x * 0.22f, size.y * 0.12f}, {u * 0.35f, u * 0.3f});
            P::MakeImage(parent, "Spot2", "circle", P::Hex("#222222"), at + Vec2{size.x * 0.12f, -size.y * 0.15f}, {u * 0.28f, u * 0.25f});
            P::MakeImage(parent, "Head", "circle", P::Hex("#f4a6a6"), at + Vec2{size.x * 0.38f, 0}, {u * 0.42f, u * 0.42f});
            break;
        case WorkshopBoard::ITEM_HORSE:
            P::MakeImage(parent, "Body", "rounded", P::Hex("#a0522d"), at, size);
            P::MakeImage(parent, "Mane", "rounded", P::Hex("#4a2c17"), at + Vec2{0, size.y * 0.12f}, {size.x * 0.25f, size.y * 0.55f});
            P::MakeImage(parent, "Head", "circle", P::Hex("#7b3f1d"), at + Vec2{0, size.y * 0.38f}, {u * 0.5f, u * 0.5f});
            break;
        default: break;
    }
}

// The 0.84 leaves a margin of 0.08 s on both sides of a cell. A two-cell piece also covers the
// seam between its cells: for s = 50, m is 42 and the long side 92, which is 100 less two outer
// margins of 4.
Vec2 PieceSize(int item, float s) {
    const float m = s * 0.84f;
    switch (item) {
        case WorkshopBoard::ITEM_COW:
        case WorkshopBoard::ITEM_CRATE_LYING: return {s + m, m};
        case WorkshopBoard::ITEM_HORSE:
        case WorkshopBoard::ITEM_CRATE_STANDING: return {m, s + m};
        default: return {m, m};
    }
}

// A wall along one side of a cell of size s.
void Wall(platform::Transform* parent, Vec2 at, float s, uint8_t side) {
    // The strip lies just inside the cell: for s = 50 it is 6 thick with its middle 22 from the
    // cell's, so it covers 19 to 25. `side` must be a single flag, since the tests compare the
    // whole value.
    const float t = s * 0.12f;
    Vec2 off, size;
    if (side == board::WALL_N) off = {0, s * 0.5f - t * 0.5f}, size = {s, t};
    if (side == board::WALL_S) off = {0, -s * 0.5f + t * 0.5f}, size = {s, t};
    if (side == board::WALL_E) off = {s * 0.5f - t * 0.5f, 0}, size = {t, s};
    if (side == board::WALL_W) off = {-s * 0.5f + t * 0.5f, 0}, size = {t, s};
    BoardPicture::MakeImage(parent, "Wall", "white", BoardPicture::Hex("#5e3b2a"), at + off, size);
}

void TileLook(platform::Transform* parent, const CellDesc& c, bool bonus, float s) {
    using P = BoardPicture;
    const Vec2 tile{s * 0.94f, s * 0.94f};
    if (c.kind == CellDesc::HOLE) {
        P::MakeImage(parent, "Hole", "rounded", P::Hex("#1d3557", 0.35f), {}, tile);
        return;
    }
    // Bonus boards mark their platform by the act_as_goal flag, others by the cell kind, the same
    // split as IsGoal in WorkshopBoard.cpp. A flagged ramp on a bonus board is therefore drawn as
    // platform.
    const bool goal = bonus ? c.act_as_goal : c.kind == CellDesc::GOAL;
    if (goal) {
        P::MakeImage(parent, "Platform", "rounded", P::Hex("#ffb703"), {}, tile);
        P::MakeImage(parent, "Stripe", "white", P::Hex("#fb8500"), {}, {tile.x * 0.8f, s * 0.1f});
    } else {
        P::MakeImage(parent, "Floor", "rounded", P::Hex(c.kind == CellDesc::RAMP ? "#cdb4db" : "#e9edc9"), {}, tile);
        if (c.kind == CellDesc::RAMP) P::MakeImage(parent, "Slope", "arrow_up", P::Hex("#ffffff"), {}, tile * 0.5f);
    }
}

}  // namespace

BoardPicture::Drawn BoardPicture::Draw(platform::Transform* parent, const board::LevelDesc& level, Vec2 size, bool named) {
    Drawn d;
    if (level.width <= 0 || level.height <= 0) return d;
    // The tighter direction decides: 7 by 5 cells in 700 by 400 give min(100, 80) = 80, and the
    // 560 wide board stays centred.
    const float s = std::min(size.x / static_cast<float>(level.width), size.y / static_cast<float>(level.height));
    d.cell_size = s;
    for (int row = 0; row < level.height; ++row)
        for (int col = 0; col < level.width; ++col) {
            const CellDesc& c = level.At(col, row);
            const std::string name = named ? "Cell_" + std::to_string(col) + "_" + std::to_string(row) : "Cell";
            platform::Image* cell = MakeImage(parent, name, "", {1, 1, 1, 0}, CellOffset(level, s, {col, row}), {s, s});
            cell->raycast_target = false;
            TileLook(cell->transform(), c, level.bonus, s);
            for (uint8_t side : {board::WALL_N, board::WALL_E, board::WALL_S, board::WALL_W})
                if (c.walls & side) Wall(cell->transform(), {}, s, side);
            d.cells.push_back(cell->game_object);
        }
    platform::Image* layer = MakeImage(parent, "Pieces", "", {1, 1, 1, 0}, {}, size);
    d.pieces = layer->game_object;
    for (const board::ObstacleDesc& o : level.obstacles) {
        // A pot stands half a cell from its cell's middle towards `dir`, which is the middle of
        // the shared edge.
        const Vec2 at = CellOffset(level, s, o.cell) + Vec2{board::DIR_DX[o.dir] * s * 0.5f, board::DIR_DZ[o.dir] * s * 0.5f};
        MakeImage(layer->transform(), "Flowerpot", "circle", Hex("#e76f51"), at, {s * 0.34f, s * 0.34f});
        MakeImage(layer->transform(), "Leaves", "circle", Hex("#2a9d8f"), at + Vec2{0, s * 0.08f}, {s * 0.22f, s * 0.22f});
    }
    for (const board::ObjectDesc& o : level.objects) {
        const int item = WorkshopBoard::ItemOfObject(o);
        // The mean of the cell middles is the piece's middle: cells at x = -10 and 0 give -5.
        Vec2 at{};
        for (GridPos c : o.cells) at = at + CellOffset(level, s, c);
        at = at * (1.0f / static_cast<float>(o.cells.size()));
        PieceLook(layer->transform(), item, at, PieceSize(item, s));
    }
    return d;
}

void BoardPicture::Icon(platform::Transform* parent, int item, float size) {
    if (WorkshopBoard::IsPiece(item)) {
        // Two-cell pieces take half the size as their cell so that the long side fits: size 100
        // gives 92 by 42, while a box gets a cell of 80 and comes out at 67.2.
        const bool two = item != WorkshopBoard::ITEM_BOX && item != WorkshopBoard::ITEM_SHEEP;
        PieceLook(parent, item, {}, two ? PieceSize(item, size * 0.5f) : PieceSize(item, size * 0.8f));
        return;
    }
    // Walls and flowerpots keep the plain floor tile underneath. TileLook is called with bonus
    // false, so the GOAL kind alone makes the platform icon.
    CellDesc c;
    c.kind = CellDesc::FLOOR;
    if (item == WorkshopBoard::ITEM_RAMP) c.kind = CellDesc::RAMP;
    if (item == WorkshopBoard::ITEM_HOLE) c.kind = CellDesc::HOLE;
    if (item == WorkshopBoard::ITEM_PLATFORM) c.kind = CellDesc::GOAL;
    const float s = size * 0.8f;
    TileLook(parent, c, false, s);
    if (item == WorkshopBoard::ITEM_WALL) Wall(parent, {}, s, board::WALL_N);
    if (item == WorkshopBoard::ITEM_FLOWERPOT) {
        MakeImage(parent, "Flowerpot", "circle", Hex("#e76f51"), {}, {s * 0.5f, s * 0.5f});
        MakeImage(parent, "Leaves", "circle", Hex("#2a9d8f"), {0, s * 0.12f}, {s * 0.3f, s * 0.3f});
    }
}

}  // namespace workshop
