/*
 * Ties the text names used in scene content to the members and methods of the garage components,
 * so content can fill the fields and name the operations. Each string is a contract with that
 * content: renaming a member needs only its pointer changed here, while a changed string no longer
 * matches content written with the old one. Members left out, such as Garage's current_truck_index
 * or GarageBuilding's door_closed, are run-time state that the classes set themselves.
 */
#include "town/GarageTypes.h"

#include <nlohmann/json.hpp>

#include "platform/content/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "town/Garage.h"
#include "town/GarageBuilding.h"
#include "town/RollerDoor.h"
#include "town/StateVisibility.h"
#include "town/Truck.h"
#include "town/Turntable.h"

namespace town {

using platform::TypeBuilder;

void RegisterGarageTypes() {
    // A missing key takes its default, so an object holding only a truck_cost of 500 describes a
    // locked truck that is for sale. A value of the wrong kind, such as text for truck_cost,
    // throws, and the fields read before it keep their new values.
    TypeBuilder<Truck>("Truck").CustomField("truck_data", [](Truck& t, const nlohmann::json& j, platform::FieldSetContext&) {
        if (!j.is_object()) return false;
        try {
            t.truck_data.map_constraint = j.value("map_constraint", 0);
            t.truck_data.unlocked_with_map = j.value("unlocked_with_map", false);
            t.truck_data.truck_cost = j.value("truck_cost", 0);
            t.truck_data.is_unlocked = j.value("is_unlocked", false);
        } catch (const nlohmann::json::exception&) {
            return false;  // a field of the wrong kind: reported by the loader
        }
        return true;
    });
    // Garage pairs all_trucks with truck_skins.trucks by index, so the order given in the content
    // is also the browsing order.
    TypeBuilder<Garage>("Garage")
        .Field("all_trucks", &Garage::all_trucks)
        .Field("truck_placeholder_platform", &Garage::truck_placeholder_platform)
        .Field("truck_unlock_ui_animator", &Garage::truck_unlock_ui_animator)
        .Field("unlock_particle", &Garage::unlock_particle)
        .Field("renderer_result", &Garage::renderer_result)
        .Field("garage_ui", &Garage::garage_ui)
        .Field("select_button", &Garage::select_button)
        .Field("unlock_button", &Garage::unlock_button)
        .Field("not_enough_button", &Garage::not_enough_button)
        .Field("unlock_cost", &Garage::unlock_cost)
        .Field("not_enough_cost", &Garage::not_enough_cost)
        .Field("scene_renderer", &Garage::scene_renderer)
        .Field("coins_text", &Garage::coins_text)
        .Operation("SelectTruck", &Garage::SelectTruck)
        .Operation("BuyTruck", &Garage::BuyTruck)
        .Operation("ExitGarage", &Garage::ExitGarage)
        .Operation("ShowNextTruck", &Garage::ShowNextTruck)
        .Operation("ShowPreviousTruck", &Garage::ShowPreviousTruck);
    TypeBuilder<Turntable>("Turntable")
        .Field("degrees_per_second", &Turntable::degrees_per_second)
        .Field("unlock_degrees_per_second", &Turntable::unlock_degrees_per_second);
    TypeBuilder<StateVisibility>("StateVisibility").Field("target", &StateVisibility::target).Field("shown_state", &StateVisibility::shown_state);
    TypeBuilder<RollerDoor>("RollerDoor")
        .Field("shutter", &RollerDoor::shutter)
        .Field("closed_height", &RollerDoor::closed_height)
        .Field("open_height", &RollerDoor::open_height)
        .Field("speed", &RollerDoor::speed);
    // Without player, Start falls back to the live truck; without garage_door, Update leaves the
    // door alone.
    TypeBuilder<GarageBuilding>("GarageBuilding")
        .Field("player", &GarageBuilding::player)
        .Field("entry_point", &GarageBuilding::entry_point)
        .Field("garage_exit", &GarageBuilding::garage_exit)
        .Field("garage_door", &GarageBuilding::garage_door)
        .Field("radius", &GarageBuilding::radius);
}

}  // namespace town
