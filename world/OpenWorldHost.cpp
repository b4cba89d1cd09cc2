/*
 * Passes the level flow's requests on to the world's own singletons and static functions, and
 * keeps no state itself.
 */
#include "world/OpenWorldHost.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "world/CharacterControl.h"
#include "world/GarageLink.h"
#include "world/LevelEntry.h"
#include "world/LevelMap.h"

namespace world {

void OpenWorldHost::Install() {
    // A function-local static outlives the call, so the stored pointer stays valid and a repeated
    // Install sets the same object.
    static OpenWorldHost host;
    levelflow::WorldHost::current = &host;
}

void OpenWorldHost::Arrive() { LevelEntry::Arrive(); }

void OpenWorldHost::SaveMap() {
    if (LevelMap::itself) LevelMap::itself->SaveMapData();
}

platform::Transform* OpenWorldHost::PlayerTruck() const {
    CharacterControl* truck = CharacterControl::itself;
    // Searches the scene when the singleton is not set; if that finds no truck either, the result
    // is null.
    if (!truck) truck = platform::Engine::FindObjectOfType<CharacterControl>();
    return truck ? &truck->game_object->transform : nullptr;
}

void OpenWorldHost::InitGarage() { GarageLink::Init(); }

void OpenWorldHost::OpenGarage() { GarageLink::SetActiveGarage(true, 0, true); }

bool OpenWorldHost::GarageShowing() const { return GarageLink::State() == GarageLink::GARAGE_STATE_ON; }

}  // namespace world
