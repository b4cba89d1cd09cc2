// Readable fields of the area maps' traffic, pedestrians, dogs and breakable props.
#include "app/scenario/ScenarioFields.h"
#include "world/DestructableObject.h"
#include "world/Dog.h"
#include "world/Pedestrian.h"
#include "world/TrafficCar.h"

namespace app::scenario {
namespace {

// Registers readers for traffic, pedestrians, dogs and breakable props. Cars and pedestrians share
// the two fields added by this template, which casts the component to W without a run-time check,
// so the type text passed in must name the same class as W.
template <class W>
void AddWalkerFields(const std::string& type) {
    ScenarioFields::Add(type, "move", [](const platform::Component& c) { return nlohmann::json(static_cast<const W&>(c).move); });
    ScenarioFields::Add(type, "stop_timer", [](const platform::Component& c) { return nlohmann::json(static_cast<const W&>(c).stop_timer); });
}

SLIDEHAUL_SCENARIO_FIELDS(TrafficFields) {
    AddWalkerFields<world::TrafficCar>("TrafficCar");
    AddWalkerFields<world::Pedestrian>("Pedestrian");
    // Reduces the pointer to whether it is set: null reads as false, anything else as true.
    ScenarioFields::Add("Pedestrian", "rag_doll",
                        [](const platform::Component& c) { return nlohmann::json(static_cast<const world::Pedestrian&>(c).rag_doll != nullptr); });
    ScenarioFields::Add("Dog", "distance", &world::Dog::distance);
    ScenarioFields::Add("DestructableObject", "broken", &world::DestructableObject::broken);
}

}  // namespace
}  // namespace app::scenario
