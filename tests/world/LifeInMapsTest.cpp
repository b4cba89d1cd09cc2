/*
 * Loads the real area scenes and checks that they are populated with cars, pedestrians, dogs and
 * props that still have their own visible parts. All collects the components of one type from the
 * loaded scene, and Looks gathers the renderers below an object. An empty result from Looks would
 * mean an object that moves or breaks without anything to show for it.
 */
#include <vector>

#include "app/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "tests/world/LifeFixture.h"
#include "world/DestructableObject.h"
#include "world/Dog.h"
#include "world/Pedestrian.h"
#include "world/TrafficCar.h"

namespace slidehaul_test {
namespace {

using platform::Engine;

template <class T>
std::vector<T*> All() {
    std::vector<T*> out;
    Engine::FindObjectsOfType(out);
    return out;
}

// Every shown renderer below the object (the look that must travel with it).
std::vector<platform::MeshRenderer*> Looks(platform::GameObject* g) {
    std::vector<platform::MeshRenderer*> out;
    g->GetComponentsInChildren(out);
    return out;
}

class LifeInMapsTest : public LifeFixture {};

TEST_F(LifeInMapsTest, EveryMapHasItsLifeAndTheirLooksTravelWithThem) {
    for (const char* map : {"Suburbs", "Beach", "Downtown", "Farm", "Western", "Winter", "BuildMap"}) {
        SCOPED_TRACE(map);
        // ASSERT leaves the whole test, so a scene that fails to load also ends the checks of the
        // maps after it.
        ASSERT_TRUE(app::Runtime::LoadFirstScene(std::string("Scenes/") + map));
        Frames(2);
        std::vector<world::TrafficCar*> cars = All<world::TrafficCar>();
        // The counts are lower limits, so a map may gain more life without breaking the test.
        EXPECT_GE(cars.size(), 4u);
        EXPECT_GE(All<world::Pedestrian>().size(), 8u);
        EXPECT_GE(All<world::Dog>().size(), 3u);
        EXPECT_GE(All<world::DestructableObject>().size(), 8u);
        // The scenery merged when a map starts must leave what moves alone.
        for (world::TrafficCar* car : cars) {
            std::vector<platform::MeshRenderer*> looks = Looks(car->game_object);
            ASSERT_FALSE(looks.empty()) << car->game_object->Path();
            EXPECT_EQ(car->transform()->ChildCount(), 1) << "one body kept";
        }
        for (world::Pedestrian* p : All<world::Pedestrian>()) EXPECT_FALSE(Looks(p->walk_object).empty()) << p->game_object->Path();
        for (world::Dog* d : All<world::Dog>()) EXPECT_FALSE(Looks(d->game_object).empty()) << d->game_object->Path();
        for (world::DestructableObject* prop : All<world::DestructableObject>()) {
            // Nothing here bumps a prop on purpose, so one broken after two frames was touched by
            // something placed too close.
            EXPECT_FALSE(prop->broken) << prop->game_object->Path() << " stands in a walker's way";
            EXPECT_FALSE(Looks(prop->default_object).empty()) << prop->game_object->Path();
        }
    }
}

}  // namespace
}  // namespace slidehaul_test
