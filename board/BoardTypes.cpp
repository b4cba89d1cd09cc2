/*
 * Ties string names to the board's component classes, their data members and a few callable
 * methods. Each statement names one class and then chains its fields and operations as pairs of a
 * string and a member pointer. The compiler checks the pointer but not the string, so renaming a
 * member in C++ leaves its registered name as it was.
 */
#include "board/BoardTypes.h"

#include "board/BoardFraming.h"
#include "board/CellObject.h"
#include "board/CellPart.h"
#include "board/HintMoves.h"
#include "board/LevelMapCont.h"
#include "board/MoveCounter.h"
#include "board/ObstacleObject.h"
#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "board/TruckPlatformPart.h"
#include "board/TruckPlatformSetup.h"
#include "board/UndoMoves.h"
#include "platform/content/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace board {

using platform::TypeBuilder;

// Each builder is a temporary that lives until its semicolon, so a new field belongs in the chain
// of its own class.
void RegisterBoardTypes() {
    TypeBuilder<CellPart>("CellPart").Field("rotating_cont_transform", &CellPart::rotating_cont_transform);
    // The cell_position that BoardFraming reads for the board's bounds is not among these names.
    TypeBuilder<CellObject>("CellObject")
        .Field("floor", &CellObject::floor)
        .Field("wall", &CellObject::wall)
        .Field("corner_wall", &CellObject::corner_wall)
        .Field("ramp", &CellObject::ramp)
        .Field("goal", &CellObject::goal)
        .Field("act_as_goal", &CellObject::act_as_goal)
        .Field("type", &CellObject::type);
    TypeBuilder<LevelMapCont>("LevelMapCont");
    // Only the tuning values are named here; the gathered points and the fitted size are private
    // state that Refit works out again.
    TypeBuilder<BoardFraming>("BoardFraming")
        .Field("margin", &BoardFraming::margin)
        .Field("hud_top", &BoardFraming::hud_top)
        .Field("hud_bottom", &BoardFraming::hud_bottom)
        .Field("hud_side", &BoardFraming::hud_side)
        .Operation("Refit", &BoardFraming::Refit);
    TypeBuilder<SlideObject>("SlideObject")
        .Field("cell_points", &SlideObject::cell_points)
        .Field("sheep_animator", &SlideObject::sheep_animator)
        .Operation("Slide", &SlideObject::Slide);
    // The area_type named here also decides the level's colours whenever AreaTheme's own area_type
    // is negative.
    TypeBuilder<TruckPlatform>("TruckPlatform")
        .Field("trucks_skins", &TruckPlatform::trucks_skins)
        .Field("gold_move_number", &TruckPlatform::gold_move_number)
        .Field("round_number", &TruckPlatform::round_number)
        .Field("truck_animator", &TruckPlatform::truck_animator)
        .Field("platform_tile", &TruckPlatform::platform_tile)
        .Field("platform_cont", &TruckPlatform::platform_cont)
        .Field("area_type", &TruckPlatform::area_type)
        .Operation("Undo", &TruckPlatform::Undo)
        .Operation("ResetTutorialTimer", &TruckPlatform::ResetTutorialTimer);
    TypeBuilder<TruckPlatformPart>("TruckPlatformPart")
        .Field("up_border", &TruckPlatformPart::up_border)
        .Field("down_border", &TruckPlatformPart::down_border)
        .Field("right_border", &TruckPlatformPart::right_border)
        .Field("left_border", &TruckPlatformPart::left_border);
    TypeBuilder<TruckPlatformSetup>("TruckPlatformSetup");
    TypeBuilder<MoveCounter>("MoveCounter")
        .Field("moves_counter", &MoveCounter::moves_counter)
        .Field("stars_images", &MoveCounter::stars_images)
        .Field("full_star_sprite", &MoveCounter::full_star_sprite)
        .Field("empty_star_sprite", &MoveCounter::empty_star_sprite)
        .Field("progress_bar", &MoveCounter::progress_bar);
    // A builder with no chain registers the class name alone, with no fields or operations.
    TypeBuilder<UndoMoves>("UndoMoves");
    TypeBuilder<HintMoves>("HintMoves");
    TypeBuilder<ObstacleObject>("ObstacleObject").Operation("Restore", &ObstacleObject::Restore);
}

}  // namespace board
