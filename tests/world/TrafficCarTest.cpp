/*
 * Runs cars and pedestrians on a small test ground and checks how they shuttle along a straight
 * path, stop when the truck touches them and stay put when parked. Each test describes its walkers
 * as JSON, builds the scene through BuildWith, fetches the live PathWalker by name and then
 * advances time with Steps or Frames. Some contacts are handed straight to OnCollisionEnter, while
 * the last test lets physics bring one about. The step is 0.02 s, so 50 steps are one second and
 * the standing time of 10 s is 500 steps.
 */
#include <cmath>

#include "levelflow/MapType.h"
#include "platform/physics/Rigidbody.h"
#include "tests/world/LifeFixture.h"
#include "world/Pedestrian.h"
#include "world/TrafficCar.h"

namespace slidehaul_test {
namespace {

using levelflow::MAP_TYPE;
using platform::Engine;
using platform::Vec3;
using world::PathWalker;
using world::TrafficCar;

class TrafficCarTest : public LifeFixture {
protected:
    // The truck and its camera start at (-40, -40) unless a test places them, clear of the paths
    // used here. extra has to be a JSON array: the loop takes its elements one by one, and a bare
    // object would yield its member values instead.
    void BuildWith(Json extra, float truck_x = -40, float truck_z = -40) {
        Json objects = {Ground(), TruckObj(truck_x, truck_z), CameraRig(truck_x, truck_z), SoundManager(MAP_TYPE::SUBURBS)};
        for (auto& o : extra) objects.push_back(o);
        Build(objects);
    }
    static PathWalker* WalkerNamed(const std::string& name) { return Named<PathWalker>(name); }
};

TEST_F(TrafficCarTest, ThePathRunsAlongTheRightAxisAsPlaced) {
    // Turned a quarter to the right, the right axis points south (-z).
    BuildWith(Json::array({Walker("TrafficCar", "Car", 10, 20, 20, Json::object(), 90)}));
    // With the right axis at (0, 0, -1) and a length of 20, the path from (10, 20) ends at z = 20
    // - 20 = 0 while x stays 10.
    PathWalker* car = WalkerNamed("Car");
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->start_point.x, 10, 1e-4);
    EXPECT_NEAR(car->start_point.z, 20, 1e-4);
    EXPECT_NEAR(car->final_point.x, 10, 1e-4);
    EXPECT_NEAR(car->final_point.z, 0, 1e-4);
}

TEST_F(TrafficCarTest, CarsAndPedestriansDriveAtTheirSpeedTimesTheStepFacingAlongThePath) {
    struct Case {
        const char* type;
        float per_second;   // speed x step length, per second of game time
    };
    for (const Case& c : {Case{"TrafficCar", 130 * 0.02f}, Case{"Pedestrian", 50 * 0.02f}}) {
        SCOPED_TRACE(c.type);
        // Placed facing north: the path runs east, and the walker turns so its right axis points along it.
        // Held clear of the ground, so no friction takes from the speed it is given.
        Json walker = Walker(c.type, "Walker", 0, 20, 40, Json::object(), -90);
        // Raises the start height to 5, which keeps the body off the ground for the whole second
        // simulated below.
        walker["position"][1] = 5;
        BuildWith(Json::array({walker}));
        PathWalker* w = WalkerNamed("Walker");
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(w->final_point.z, 60, 1e-3);
        // One second of game time, so the distance covered equals the speed in units per second:
        // 2.6 for the car and 1 for the pedestrian.
        Steps(50);
        Vec3 v = w->body->Velocity();
        EXPECT_NEAR(v.z, c.per_second, 1e-3);
        EXPECT_NEAR(v.x, 0, 1e-3);
        EXPECT_NEAR(w->transform()->Position().z - 20, c.per_second, 0.1f);
        EXPECT_NEAR(w->look_angle.y, -90, 1e-3);
        EXPECT_NEAR((w->transform()->Right() - Vec3{0, 0, 1}).Length(), 0, 1e-3);
        EXPECT_NEAR(w->movement_angle.z, 1, 1e-5);
    }
}

TEST_F(TrafficCarTest, TheWalkerTurnsBackThreeUnitsBeforeEachEnd) {
    BuildWith(Json::array({Walker("TrafficCar", "Car", 0, 20, 10)}));
    PathWalker* car = WalkerNamed("Car");
    float furthest = 0;
    int steps = 0;
    // The swap of the end points ends the loop, as final_point.x drops from 10 to 0. The 400 steps
    // only bound a car that never turns; at 0.052 units a step they would cover about 20 units.
    while (car->final_point.x > 5 && steps < 400) {
        Steps(1);
        ++steps;
        furthest = std::max(furthest, car->transform()->Position().x);
    }
    EXPECT_NEAR(car->final_point.x, 0, 1e-4) << "the ends swapped";
    EXPECT_NEAR(car->start_point.x, 10, 1e-4);
    // The turn is seen before the step moves the car on: it may overrun by a step or two.
    EXPECT_NEAR(furthest, 7, 2 * 0.052f + 0.01f);
    Steps(10);
    EXPECT_LT(car->body->Velocity().x, 0) << "heading back west";
    EXPECT_NEAR((car->transform()->Right() - Vec3{-1, 0, 0}).Length(), 0, 1e-3);
    // Starts above every position expected here, so the first sample replaces it. Going from 7
    // back to 3 takes about 77 steps, so 200 steps include the second turn.
    float nearest = 10;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        nearest = std::min(nearest, car->transform()->Position().x);
    }
    EXPECT_NEAR(nearest, 3, 2 * 0.052f + 0.01f) << "and turns again 3 units before the start";
}

TEST_F(TrafficCarTest, TheTruckStopsAWalkerForTenSecondsAndAHitWhileStandingIsIgnored) {
    for (const char* type : {"TrafficCar", "Pedestrian"}) {
        SCOPED_TRACE(type);
        BuildWith(Json::array({Walker(type, "Walker", 0, 20, 40)}));
        PathWalker* w = WalkerNamed("Walker");
        Steps(5);
        // The result is dropped on purpose: Played counts since its previous call, so this clears
        // sounds from before the hit.
        Played("bump");
        w->OnCollisionEnter(TruckContact());
        EXPECT_FALSE(w->move);
        EXPECT_FLOAT_EQ(w->stop_timer, 10.0f);
        EXPECT_EQ(Played("bump"), 1);
        // 100 steps are 2 s, which leaves 8 s on the timer. A second hit that restarted it would
        // show 10 again.
        Steps(100);
        w->OnCollisionEnter(TruckContact());
        EXPECT_EQ(Played("bump"), 0) << "no new sound while standing";
        EXPECT_NEAR(w->stop_timer, 8.0f, 1e-3) << "the timer is not restarted";
        // Brings the total to 499 steps, or 9.98 s. The two steps after it pass the 10 s mark with
        // one to spare for rounding in the timer.
        Steps(399);
        EXPECT_FALSE(w->move) << "still standing just before the 10 s are over";
        Steps(2);
        EXPECT_TRUE(w->move);
        float x = w->transform()->Position().x;
        Steps(20);
        EXPECT_GT(w->transform()->Position().x, x) << "and it moves on";
    }
}

TEST_F(TrafficCarTest, OnlyTheTruckStopsAWalker) {
    BuildWith({Walker("TrafficCar", "Car", 0, 20, 40), Walker("TrafficCar", "Other", 0, 30, 40)});
    PathWalker* car = WalkerNamed("Car");
    platform::GameObject* other = Engine::Find("Other");
    // A contact with a tagged object that is not the truck must be ignored, and so must one that
    // carries no object at all.
    other->tag = "car";
    car->OnCollisionEnter(ContactWith(other));
    car->OnCollisionEnter(ContactWith(nullptr));
    EXPECT_TRUE(car->move);
}

TEST_F(TrafficCarTest, AParkedWalkerNeverMovesEvenAfterItsStandingTime) {
    BuildWith({Walker("TrafficCar", "Parked", 0, 20, 40, {{"stay", true}}),
               Walker("Pedestrian", "Sitter", 10, 20, 40, {{"stay", true}})});
    for (const char* name : {"Parked", "Sitter"}) {
        SCOPED_TRACE(name);
        PathWalker* w = WalkerNamed(name);
        Vec3 at = w->transform()->Position();
        Steps(50);
        // Measures only in the ground plane, so settling vertically does not count as moving.
        auto moved = [&] { Vec3 d = w->transform()->Position() - at; return std::hypot(d.x, d.z); };
        EXPECT_NEAR(moved(), 0, 1e-3);
        w->OnCollisionEnter(TruckContact());
        EXPECT_FALSE(w->move);
        // 520 steps are 10.4 s, just past the standing time. move turns true again, yet stay must
        // still hold the walker in place.
        Steps(520);
        EXPECT_TRUE(w->move) << "its standing time ran out";
        EXPECT_NEAR(moved(), 0, 1e-3) << "yet it stays where it was";
    }
    auto* sitter = Named<world::Pedestrian>("Sitter");
    EXPECT_EQ(sitter->rag_doll, nullptr) << "a parked pedestrian gets up again";
}

TEST_F(TrafficCarTest, PathsTooShortToShuttleLeaveTheWalkerStandingWhole) {
    struct Case {
        float length;
        bool moves;
    };
    // Walkers turn 3 units before each end, so a path needs more than 6 units to leave a stretch
    // between the turning points. At 6.5 that stretch is 0.5 long and the car gets to about 3.5;
    // at -8 it runs west to about -5.
    for (const Case& c : {Case{0, false}, Case{4, false}, Case{-6, false}, Case{6.5f, true}, Case{-8, true}}) {
        SCOPED_TRACE(c.length);
        BuildWith(Json::array({Walker("TrafficCar", "Car", 0, 20, c.length)}));
        PathWalker* car = WalkerNamed("Car");
        Steps(150);
        Vec3 p = car->transform()->Position();
        // A path of length 0 has no direction, so this catches a division by its length spreading
        // into the position. The rotation is checked further down for the same reason.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
        float moved = std::fabs(p.x);
        if (c.moves) {
            EXPECT_GT(moved, 0.5f);
            EXPECT_LE(moved, std::fabs(c.length) - 3 + 0.06f);
        } else {
            EXPECT_LT(moved, 1e-3f);
            EXPECT_TRUE(std::isfinite(car->transform()->Rotation().w));
        }
    }
}

TEST_F(TrafficCarTest, ACarKeepsOneRandomBodyUnlessToldToKeepAll) {
    Json variants = Json::array({Obj("Sedan", {0, 0, 0}, Json::array()), Obj("Van", {0, 0, 0}, Json::array()),
                                 Obj("Taxi", {0, 0, 0}, Json::array())});
    Json random_car = Walker("TrafficCar", "Random", 0, 20, 40);
    random_car["children"] = variants;
    Json kept = Walker("TrafficCar", "Kept", 0, 30, 40, {{"do_not_randomize", true}});
    kept["children"] = variants;
    Json bare = Walker("TrafficCar", "Bare", 0, 40, 40);
    // Only this car's bodies are switched off, since assigning variants copied them into each car.
    // The body that is kept must therefore have been activated by the car itself.
    for (auto& v : random_car["children"]) v["active"] = false;
    BuildWith({random_car, kept, bare});
    Frames(1);
    platform::Transform* r = Engine::Find("Random")->GetComponent<TrafficCar>()->transform();
    ASSERT_EQ(r->ChildCount(), 1);
    EXPECT_TRUE(r->GetChild(0)->game_object->ActiveSelf()) << "the chosen body is shown";
    EXPECT_EQ(Engine::Find("Kept")->transform.ChildCount(), 3);
    EXPECT_TRUE(Named<TrafficCar>("Bare")->move) << "a car without variants keeps its look";
}

TEST_F(TrafficCarTest, TheTruckDrivingIntoACarStopsIt) {
    // The car crosses the truck's way going east; the truck drives north into it.
    BuildWith(Json::array({Walker("TrafficCar", "Car", -4, 8, 40)}), 0, 0);
    PathWalker* car = WalkerNamed("Car");
    Stick(0, 1);
    int frames = 0;
    // Stops at the first frame after the bump, so little of the 10 s has run off when the timer is
    // compared with 9. The frame limit ends the test if the two never meet.
    while (car->move && frames < 180) {
        Frames(1);
        ++frames;
    }
    Stick(0, 0);
    EXPECT_FALSE(car->move) << "the bump stopped it";
    EXPECT_GT(car->stop_timer, 9.0f);
}

}  // namespace
}  // namespace slidehaul_test
