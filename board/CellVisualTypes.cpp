/*
 * Describes the board's visual and authoring components to the type builder, one self-contained
 * statement per type. Each statement gives the type's name and then pairs further names with
 * member pointers for the fields and operations it exposes.
 */
#include "board/CellVisualTypes.h"

#include "board/CellBorderControl.h"
#include "board/AreaTheme.h"
#include "board/CellObject.h"
#include "board/CellVisuals.h"
#include "board/GoalGlow.h"
#include "board/PieceMotion.h"
#include "board/SwipeHand.h"
#include "board/TruckBody.h"
#include "board/TruckDrive.h"
#include "board/LevelMaker.h"
#include "board/LevelObject.h"
#include "board/MoveInScene.h"
#include "board/PickObject.h"
#include "board/TilesRuler.h"
#include "platform/core/TypeBuilder.h"
#include "platform/content/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace board {

using platform::TypeBuilder;

void RegisterCellVisualTypes() {
    // The member pointers are checked by the compiler, so a renamed member fails the build here.
    // The strings are not checked: editing one silently changes the name handed to the builder.
    TypeBuilder<PieceMotion>("PieceMotion")
        .Field("model", &PieceMotion::model)
        .Field("animator", &PieceMotion::animator)
        .Field("eyes", &PieceMotion::eyes)
        .Field("bob_height", &PieceMotion::bob_height)
        .Field("bob_period", &PieceMotion::bob_period)
        .Field("hop_height", &PieceMotion::hop_height)
        .Field("push_distance", &PieceMotion::push_distance);
    // The public members are all listed; the running clock `time` is private to GoalGlow and
    // starts at zero.
    TypeBuilder<GoalGlow>("GoalGlow")
        .Field("renderers", &GoalGlow::renderers)
        .Field("color", &GoalGlow::color)
        .Field("glow_color", &GoalGlow::glow_color)
        .Field("period", &GoalGlow::period)
        .Field("cell", &GoalGlow::cell)
        .Field("mark", &GoalGlow::mark);
    TypeBuilder<TruckBody>("TruckBody")
        .Field("skins", &TruckBody::skins)
        .Field("cab_depth", &TruckBody::cab_depth)
        .Field("cab_width", &TruckBody::cab_width)
        .Field("default_size", &TruckBody::default_size);
    TypeBuilder<TruckDrive>("TruckDrive")
        .Field("animator", &TruckDrive::animator)
        .Field("body", &TruckDrive::body)
        .Field("distance", &TruckDrive::distance)
        .Field("in_time", &TruckDrive::in_time)
        .Field("out_time", &TruckDrive::out_time);
    TypeBuilder<AreaTheme>("AreaTheme")
        .Field("ground", &AreaTheme::ground)
        .Field("area_type", &AreaTheme::area_type);
    TypeBuilder<SwipeHand>("SwipeHand")
        .Field("hand", &SwipeHand::hand)
        .Field("shadow", &SwipeHand::shadow)
        .Field("travel", &SwipeHand::travel)
        .Field("shadow_offset", &SwipeHand::shadow_offset)
        .Field("period", &SwipeHand::period);
    // The captured textures and their flag are left out, as CaptureTextures derives them from the
    // renderers. Both operations take no arguments; the ones that need a part, an angle or a
    // source cell are not exposed here.
    TypeBuilder<CellVisuals>("CellVisuals")
        .Field("base_floor_material", &CellVisuals::base_floor_material)
        .Field("base_wallpaper_material", &CellVisuals::base_wallpaper_material)
        .Field("floors", &CellVisuals::floors)
        .Field("walls_Wallpapers", &CellVisuals::walls_Wallpapers)
        .Operation("ResetMaterials", &CellVisuals::ResetMaterials)
        .Operation("ResetMaterialsAll", &CellVisuals::ResetMaterialsAll);
    // Only the four border pieces are exposed, not the map, position and transform members.
    TypeBuilder<CellBorderControl>("CellBorderControl")
        .Field("up_border", &CellBorderControl::up_border)
        .Field("down_border", &CellBorderControl::down_border)
        .Field("right_border", &CellBorderControl::right_border)
        .Field("left_border", &CellBorderControl::left_border);
    // all_objects and grid are left out; LevelMaker::Start resets both, so values given before it
    // would be lost.
    TypeBuilder<LevelMaker>("LevelMaker")
        .Field("level_map_cont", &LevelMaker::level_map_cont)
        .Field("floor", &LevelMaker::floor)
        .Field("wall", &LevelMaker::wall)
        .Field("indicator_transform", &LevelMaker::indicator_transform);
    // This type and the three after it are registered by name alone, without fields or operations.
    TypeBuilder<TilesRuler>("TilesRuler");
    TypeBuilder<MoveInScene>("MoveInScene");
    TypeBuilder<LevelObject>("LevelObject");
    TypeBuilder<PickObject>("PickObject");
}

}  // namespace board
