// Readable fields of the game's ad components.
#include "ads/PanelAdController.h"
#include "app/scenario/ScenarioFields.h"

namespace app::scenario {
namespace {

SLIDEHAUL_SCENARIO_FIELDS(AdsFields) {
    ScenarioFields::Add("PanelAdController", "state", &Pebblin::PanelAdController::state);
}

}  // namespace
}  // namespace app::scenario
