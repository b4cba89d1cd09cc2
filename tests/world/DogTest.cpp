#include <cmath>

#include "levelflow/MapType.h"
#include "platform/content/Animator.h"
#include "tests/world/LifeFixture.h"
#include "world/Dog.h"
#include "world/DogPose.h"

namespace slidehaul_test {
namespace {

using levelflow::MAP_TYPE;
using platform::Engine;
using platform::Vec3;
using world::Dog;

TEST(DogBlendTarget, ThresholdOverDistanceRoundedHalvesToEven) {
    struct Case {
        float distance;
        int target;
    };
    const Case cases[] = {
        {25, 0},  {20, 0},          // beyond twice the threshold: 0 (0.5 rounds to 0)
        {19, 1},  {10, 1},          // one
        {6.6667f, 1}, {6.6f, 2},    // two thirds of it: 1.5 rounds to 2, just above
        {4, 2},   {2.5f, 4},         // 2.5 rounds to 2; 4
        {0.87f, 11}, {0.8f, 12},     // very close beyond 11
        {0, 12},  {-1, 12},          // on top of the dog: no division by zero
    };
    for (const Case& c : cases) EXPECT_EQ(Dog::BlendTarget(10, c.distance), c.target) << "distance " << c.distance;
    EXPECT_EQ(Dog::BlendTarget(10, 1e-30f), 12) << "a ratio too large for a whole number";
    EXPECT_EQ(Dog::BlendTarget(10, std::nanf("")), 12);
}

class DogTest : public LifeFixture {
protected:
    Dog* BuildDogAndTruck(float truck_z) {
        Json dog = Obj("Dog", {0, 0, 0},
                       {{{"type", "Animator"}, {"controller", "Animations/World/Dog"}}, {{"type", "Dog"}, {"distanceTreshold", 10}}});
        dog["rotation"] = {0, 90, 0};
        Build({Ground(), TruckObj(0, truck_z), CameraRig(0, truck_z), SoundManager(MAP_TYPE::SUBURBS), dog});
        return Named<Dog>("Dog");
    }
    static float Blend(Dog* d) { return d->animator->GetFloat("Blend"); }
};

TEST_F(DogTest, BlendMovesToEachNewTargetOverOneSecondAndTheDogTurnsToTheTruck) {
    Dog* dog = BuildDogAndTruck(-10);
    ASSERT_NE(dog, nullptr);
    ASSERT_NE(dog->animator, nullptr);
    EXPECT_FLOAT_EQ(dog->animatorBlendTarget, 1);
    EXPECT_FLOAT_EQ(dog->distance, 1);
    Seconds(0.5f);
    EXPECT_NEAR(Blend(dog), 0.5f, 0.03f) << "half way after half a second";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Blend(dog), 1.0f);
    EXPECT_EQ(dog->animator->CurrentStateName(), "watch");
    Seconds(2);
    // The truck stands south: the dog's forward axis turns toward it.
    Vec3 f = dog->transform()->Forward();
    EXPECT_NEAR(f.z, -1, 0.02f);

    // The truck comes nearer: blending starts again from where Blend stood.
    Truck()->transform()->SetPosition({0, 0.05f, -4});
    Frames(1);
    EXPECT_FLOAT_EQ(dog->animatorBlendTarget, 2);
    EXPECT_FLOAT_EQ(dog->animatorBlendCurrent, 1);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(Blend(dog), 2);
}

TEST_F(DogTest, ATruckVeryCloseOrOnTopOfTheDogChangesNothing) {
    for (float z : {-0.8f, 0.0f}) {
        SCOPED_TRACE(z);
        Dog* dog = BuildDogAndTruck(-10);
        Seconds(0.5f);
        float blend = Blend(dog);
        platform::Quat facing = dog->transform()->Rotation();
        // Far from the bed: put the truck's pivot where the dog is (the bodies would only push each other).
        Truck()->transform()->SetPosition({0, 0, z});
        Truck()->body->is_kinematic = true;
        Frames(30);
        EXPECT_FLOAT_EQ(Blend(dog), blend);
        EXPECT_FLOAT_EQ(dog->animatorBlendTarget, 1);
        EXPECT_EQ(dog->transform()->Rotation(), facing);
        EXPECT_TRUE(std::isfinite(dog->distance));
    }
}

TEST_F(DogTest, FarAwayTheDogRestsAndDoesNotTurn) {
    Dog* dog = BuildDogAndTruck(-30);
    platform::Quat facing = dog->transform()->Rotation();
    Seconds(2);
    EXPECT_FLOAT_EQ(Blend(dog), 0);
    EXPECT_EQ(dog->animator->CurrentStateName(), "rest");
    EXPECT_EQ(dog->transform()->Rotation(), facing);
}

TEST_F(DogTest, EachStateShowsItsPoseSittingAlertAndHoppingWhileBarking) {
    auto part = [](const char* name, Vec3 at) { return Obj(name, {at.x, at.y, at.z}, Json::array()); };
    Json dog = Obj("Dog", {0, 0, 0},
                   {{{"type", "Animator"}, {"controller", "Animations/World/Dog"}}, {{"type", "Dog"}, {"distanceTreshold", 10}}, {{"type", "DogPose"}}},
                   {part("Body", {0, 0.65f, 0}), part("Head", {0, 1, 0.7f}), part("Tail", {0, 0.95f, -0.7f}), part("Leg_2", {-0.22f, 0.25f, -0.4f})});
    Build({Ground(), TruckObj(0, -40), CameraRig(0, -40), SoundManager(MAP_TYPE::SUBURBS), dog});
    auto* pose = Named<world::DogPose>("Dog");
    ASSERT_NE(pose, nullptr);
    auto y = [](const char* path) { return Engine::Find(path)->transform.local_position.y; };

    // Far from the truck: sitting, the back end and the tail down.
    Seconds(1);
    EXPECT_EQ(pose->pose, world::DogPose::SIT);
    EXPECT_LT(y("Dog/Body"), 0.6f);
    EXPECT_LT(y("Dog/Tail"), 0.5f);
    EXPECT_LT(Engine::Find("Dog/Leg_2")->transform.local_scale.y, 0.75f) << "short haunches";

    // Middle distance: standing, head up, still (no hop).
    Truck()->transform()->SetPosition({0, 0.05f, -10});
    Seconds(2);
    EXPECT_EQ(pose->pose, world::DogPose::ALERT);
    EXPECT_FLOAT_EQ(pose->Weight(world::DogPose::ALERT), 1);
    EXPECT_GT(y("Dog/Head"), 1.1f);
    EXPECT_GT(y("Dog/Tail"), 1.1f);
    EXPECT_FLOAT_EQ(Engine::Find("Dog/Leg_2")->transform.local_scale.y, 1) << "standing on all fours";
    float standing = y("Dog/Body");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(y("Dog/Body"), standing);

    // Near: barking hops off the ground and lands again.
    Truck()->transform()->SetPosition({0, 0.05f, -4});
    Seconds(1.5f);
    EXPECT_EQ(pose->pose, world::DogPose::BARK);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        low = std::min(low, y("Dog/Body"));
        high = std::max(high, y("Dog/Body"));
    }
    EXPECT_GT(high - low, 0.08f) << "a hop a child can see";
    EXPECT_NEAR(low, standing, 0.02f) << "back on its feet between barks";

    // The truck drives off: the dog sits down again.
    Truck()->transform()->SetPosition({0, 0.05f, -40});
    Seconds(4);
    EXPECT_EQ(pose->pose, world::DogPose::SIT);
    EXPECT_LT(y("Dog/Body"), 0.6f);
}

}  // namespace
}  // namespace slidehaul_test
