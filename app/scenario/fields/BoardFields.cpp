// Readable fields of the puzzle board.
#include "app/scenario/ScenarioFields.h"
#include "board/HintMoves.h"
#include "board/MoveCounter.h"
#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "board/UndoMoves.h"
#include "levelflow/LevelSim.h"

namespace app::scenario {
namespace {

// Registers readers for the puzzle board's components, each under a component type name and a
// field name. Plain members are passed as member pointers. Values that must be computed or
// reshaped use a lambda that takes the base Component and returns JSON. The casts in those lambdas
// are not checked at run time, so the type name given to Add and the class in the cast must agree.
SLIDEHAUL_SCENARIO_FIELDS(BoardFields) {
    using board::MoveCounter;
    using board::SlideObject;
    using board::TruckPlatform;
    ScenarioFields::Add("MoveCounter", "moves_left", &MoveCounter::moves_left);
    ScenarioFields::Add("MoveCounter", "moves_gold", &MoveCounter::moves_gold);
    ScenarioFields::Add("MoveCounter", "stars_count", &MoveCounter::stars_count);
    ScenarioFields::Add("MoveCounter", "stars_moves", &MoveCounter::stars_moves);

    ScenarioFields::Add("TruckPlatform", "state", &TruckPlatform::state);
    // Derived from the same member as "state", but passed through LevelSim's naming function, so a
    // scenario can compare a name instead of a number.
    ScenarioFields::Add("TruckPlatform", "state_name",
                        [](const platform::Component& c) { return nlohmann::json(levelflow::LevelSim::PlatformStateName(static_cast<const TruckPlatform&>(c).state)); });
    ScenarioFields::Add("TruckPlatform", "goal_number", &TruckPlatform::goal_number);
    ScenarioFields::Add("TruckPlatform", "current_num_on", &TruckPlatform::current_num_on);
    ScenarioFields::Add("TruckPlatform", "transported_num_on", &TruckPlatform::transported_num_on);
    ScenarioFields::Add("TruckPlatform", "current_round", &TruckPlatform::current_round);
    ScenarioFields::Add("TruckPlatform", "gold_move_number", &TruckPlatform::gold_move_number);
    ScenarioFields::Add("TruckPlatform", "show_tutorial", &TruckPlatform::show_tutorial);
    // A null on_objects reads as 0, the same as an empty list, so a scenario cannot tell the two
    // apart.
    ScenarioFields::Add("TruckPlatform", "on_platform", [](const platform::Component& c) {
        const auto& t = static_cast<const TruckPlatform&>(c);
        return nlohmann::json(t.on_objects ? static_cast<int>(t.on_objects->size()) : 0);
    });

    ScenarioFields::Add("SlideObject", "state", &SlideObject::state);
    ScenarioFields::Add("SlideObject", "on_truck", &SlideObject::on_truck);
    // Height is dropped and nothing is rounded: a position of (1.5, 0.25, -3) reads as [1.5, -3].
    // No cast is needed, since the transform is reached through Component itself.
    ScenarioFields::Add("SlideObject", "position", [](const platform::Component& c) {
        platform::Vec3 p = c.transform()->Position();
        return nlohmann::json::array({p.x, p.z});
    });

    ScenarioFields::Add("UndoMoves", "count",
                        [](const platform::Component& c) { return nlohmann::json(static_cast<const board::UndoMoves&>(c).GetUndoMovesCount()); });

    ScenarioFields::Add("HintMoves", "state", &board::HintMoves::state);
    ScenarioFields::Add("HintMoves", "hint_step", &board::HintMoves::hint_step);
}

}  // namespace
}  // namespace app::scenario
