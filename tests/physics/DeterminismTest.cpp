#include <cstdint>
#include <cmath>
#include <cstring>

#include "tests/physics/PhysicsScene.h"

namespace physics_test {

class Determinism : public PhysicsScene {
protected:
    static void Build() {
        Ground();
        for (int column = 0; column < 3; ++column)
            for (int level = 0; level < 5; ++level)
                Box("Stacked", {column * 1.5f - 1.5f, 0.5f + level * 1.01f, 0.1f * level}, false);
        GameObject* mover = Box("Mover", {-6, 1, 0}, true, {1, 2, 4});
        mover->name = "Mover";
        // A chain hanging from the world, pushed once.
        GameObject* previous = nullptr;
        for (int i = 0; i < 5; ++i) {
            GameObject* link = Box("Link", {4, 8 - i * 1.1f, 3}, false, {0.4f, 1, 0.4f});
            auto* j = link->AddComponent<CharacterJoint>();
            j->anchor = {0, 0.55f, 0};
            j->axis = {0, 1, 0};
            j->swing_axis = {1, 0, 0};
            j->connected_body = previous ? previous->GetComponent<Rigidbody>() : nullptr;
            previous = link;
        }
        previous->GetComponent<Rigidbody>()->AddForce({3, 0, 2}, ForceMode::IMPULSE);
    }

    static std::uint64_t Run(int steps, int* pushed = nullptr) {
        Build();
        GameObject* mover = Engine::Find("Mover");
        for (int i = 0; i < steps; ++i) {
            mover->transform.local_position.x += 0.05f;
            Steps(1);
        }
        // The mover ran through the stacks: the scene is not at rest.
        if (pushed) {
            *pushed = 0;
            for (auto& o : Engine::Objects())
                if (o->name == "Stacked" && o->transform.Position().y < 0.6f && std::fabs(o->transform.Position().z) > 0.3f) ++*pushed;
        }
        // FNV-1a over the bits of every position and rotation, in object order.
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](float f) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            for (int k = 0; k < 4; ++k) {
                h ^= (bits >> (8 * k)) & 0xffu;
                h *= 1099511628211ull;
            }
        };
        for (auto& o : Engine::Objects()) {
            Vec3 p = o->transform.Position();
            Quat q = o->transform.Rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(f);
        }
        Engine::Reset();
        Physics::Reset();
        return h;
    }
};

// The value recorded for this build of the scene; a change to the physics
// layer that alters simulation results must update it deliberately.
constexpr std::uint64_t RECORDED_HASH = 0xd1d81efd6a6f1b64ull;

TEST_F(Determinism, SameSceneSameTransforms) {
    int pushed = 0;
    std::uint64_t first = Run(300, &pushed);
    std::uint64_t second = Run(300);
    EXPECT_GT(pushed, 0);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, Run(299));
    EXPECT_EQ(first, RECORDED_HASH) << "hash 0x" << std::hex << first;
}

}  // namespace physics_test
