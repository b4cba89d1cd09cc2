// Every crop field on the maps can be driven through: no fixed collider
// stands inside one, checked with rays across each field at the height of
// the truck's body, along both of its axes.
#include <set>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "tests/world/WorldFixture.h"
#include "world/Crops.h"

namespace slidehaul_test {
namespace {

using platform::Vec3;

class CropFieldsInMapsTest : public WorldFixture {};

// The fixed (body-less, solid) objects the rays from `from` along `dir` meet within `length`.
std::vector<std::string> BlockersAlong(Vec3 from, Vec3 dir, float length) {
    std::vector<std::string> out;
    for (const platform::RaycastHit& hit : platform::Physics::RaycastAll({from, dir}, length))
        if (!hit.rigidbody && hit.game_object) out.push_back(hit.game_object->Path());
    return out;
}

TEST_F(CropFieldsInMapsTest, NoFixedColliderStandsInsideACropField) {
    int fields = 0;
    for (const char* map : {"Suburbs", "Beach", "Downtown", "Farm", "Western", "Winter", "BuildMap"}) {
        SCOPED_TRACE(map);
        ASSERT_TRUE(app::Runtime::LoadFirstScene(std::string("Scenes/") + map));
        Frames(2);
        std::vector<world::Crops*> crops;
        platform::Engine::FindObjectsOfType(crops);
        std::set<std::string> blocked;   // "blocker in field", once each
        for (world::Crops* field : crops) {
            ++fields;
            const platform::Transform* t = field->transform();
            Vec3 c = t->Position();
            Vec3 size = t->LossyScale();
            const float low = 0.2f, high = 1.6f;   // above the ground, below the truck's roof
            float x0 = c.x - size.x / 2, z0 = c.z - size.z / 2;
            for (float y : {low, (low + high) / 2, high}) {
                for (float x = x0 + 0.25f; x < x0 + size.x; x += 0.5f)
                    for (const std::string& hit : BlockersAlong({x, y, z0}, {0, 0, 1}, size.z)) blocked.insert(hit + " in " + field->game_object->Path());
                for (float z = z0 + 0.25f; z < z0 + size.z; z += 0.5f)
                    for (const std::string& hit : BlockersAlong({x0, y, z}, {1, 0, 0}, size.x)) blocked.insert(hit + " in " + field->game_object->Path());
            }
        }
        for (const std::string& b : blocked) ADD_FAILURE() << b;
    }
    EXPECT_GE(fields, 4) << "the farm's fields and the build map's";
}

}  // namespace
}  // namespace slidehaul_test
