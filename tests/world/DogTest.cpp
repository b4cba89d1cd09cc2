#include <cmath>

#include "levelflow/MapType.h"
#include "platform/content/Animator.h"
#include "tests/world/LifeFixture.h"
#include "world/Dog.h"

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

}  // namespace
}  // namespace slidehaul_test
