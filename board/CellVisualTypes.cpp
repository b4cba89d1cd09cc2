#include "board/CellVisualTypes.h"

#include "board/CellBorderControl.h"
#include "board/CellVisuals.h"
#include "board/LevelMaker.h"
#include "board/LevelObject.h"
#include "board/MoveInScene.h"
#include "board/PickObject.h"
#include "board/TilesRuler.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace board {

using platform::TypeBuilder;

void RegisterCellVisualTypes() {
    TypeBuilder<CellVisuals>("CellVisuals")
        .Field("base_floor_material", &CellVisuals::base_floor_material)
        .Field("base_wallpaper_material", &CellVisuals::base_wallpaper_material)
        .Field("floors", &CellVisuals::floors)
        .Field("walls_Wallpapers", &CellVisuals::walls_Wallpapers)
        .Operation("ResetMaterials", &CellVisuals::ResetMaterials)
        .Operation("ResetMaterialsAll", &CellVisuals::ResetMaterialsAll);
    TypeBuilder<CellBorderControl>("CellBorderControl")
        .Field("up_border", &CellBorderControl::up_border)
        .Field("down_border", &CellBorderControl::down_border)
        .Field("right_border", &CellBorderControl::right_border)
        .Field("left_border", &CellBorderControl::left_border);
    TypeBuilder<LevelMaker>("LevelMaker")
        .Field("level_map_cont", &LevelMaker::level_map_cont)
        .Field("floor", &LevelMaker::floor)
        .Field("wall", &LevelMaker::wall)
        .Field("indicator_transform", &LevelMaker::indicator_transform);
    TypeBuilder<TilesRuler>("TilesRuler");
    TypeBuilder<MoveInScene>("MoveInScene");
    TypeBuilder<LevelObject>("LevelObject");
    TypeBuilder<PickObject>("PickObject");
}

}  // namespace board
