/*
 * Drives the truck through small scenes built from JSON pieces and checks its state, body, sound,
 * camera and analytics after a given time. Control reaches the truck in three ways: the stick, a
 * transit to a goal, and the garage sequence, which goes through GarageLink to a doorway and a
 * showroom faked here. During automatic drives the body is kinematic and the camera idle, and both
 * are handed back on arrival. GameManager::in_transit is static and carries an arrival into a
 * scene, so the tests set it before Build when the manager should act on it.
 */
#include <cmath>

#include "levelflow/MapType.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "services/SavedData.h"
#include "tests/world/WorldFixture.h"
#include "world/CropField.h"
#include "world/LevelEntry.h"
#include "platform/physics/Physics.h"

namespace slidehaul_test {
namespace {

using levelflow::GameManager;
using levelflow::MAP_TYPE;
using world::CharacterControl;

class CharacterControlTest : public WorldFixture {};

// A garage building stand-in: two points and a record of the door.
struct FakeDoorway : world::GarageDoorway {
    platform::Transform* entry = nullptr;
    platform::Transform* exit = nullptr;
    platform::Transform* current = nullptr;
    int door_closes = 0;
    platform::Transform* PlayerTarget() const override { return current; }
    // One pointer serves both directions: the truck drives to whichever point was chosen last.
    void SetPlayerTarget(bool move_in) override { current = move_in ? entry : exit; }
    // Counts closings and ignores openings, so a test can demand exactly one closing per visit.
    void SetDoorClosed(bool closed) override { door_closes += closed ? 1 : 0; }
};

// Counts the calls that turn the showroom on and off and keeps the last timer, without showing
// anything.
struct FakeShowroom : world::GarageShowroom {
    int opened = 0, closed = 0;
    // -1 means that the showroom was never switched.
    float last_timer = -1;
    void Init() override {}
    void SetActiveGarage(bool active, float timer, bool) override {
        (active ? opened : closed) += 1;
        last_timer = timer;
    }
    // On while there are more openings than closings: 1 and 0 give on, 1 and 1 give off.
    int State() const override { return opened > closed ? world::GarageLink::GARAGE_STATE_ON : world::GarageLink::GARAGE_STATE_OFF; }
};

// Counts the draw calls in place of painting, so a test can see that the truck reached the field.
struct FakeCrops : world::CropField {
    int draws = 0;
    void DrawTexture(platform::Vec2) override { ++draws; }
};

TEST_F(CharacterControlTest, StickDrivesAndReleaseCoastsWithTheEngineSounds) {
    Build({Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::SUBURBS)});
    CharacterControl* t = Truck();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->state, CharacterControl::STATE_STOP);
    auto* sound = t->game_object->GetComponent<platform::AudioSource>();

    Stick(0, 1);
    Seconds(1.0f);
    EXPECT_EQ(t->state, CharacterControl::STATE_RUN);
    EXPECT_EQ(sound->clip, "drive");
    // Full stick: 500 x step length per axis, 10 units per second at 0.02 s steps.
    EXPECT_NEAR(t->body->Velocity().z, 10.0f, 0.6f);   // less the step's drag and friction
    float z_before = t->transform()->Position().z;
    // A full second at 10 units per second would give 10, so 7 leaves room for getting up to
    // speed.
    EXPECT_GT(z_before, 7.0f);

    Stick(0, 0);
    // State and clip must change within three frames of the release, while the body still has most
    // of its speed.
    Frames(3);
    EXPECT_EQ(t->state, CharacterControl::STATE_STOP);
    EXPECT_EQ(sound->clip, "idle");
    EXPECT_GT(t->body->Velocity().z, 1.0f) << "the truck coasts instead of stopping at once";
    Seconds(3);
    // Drag has three seconds to bring the truck nearly to rest, since no stick input works on it
    // any more.
    EXPECT_LT(std::fabs(t->body->Velocity().z), 0.2f);
}

// The Down key (or the stick pulled back) turns a truck driving away round
// and brings it back toward the camera.
TEST_F(CharacterControlTest, PullingBackTurnsTheTruckRoundAndBringsItBack) {
    Build({Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::SUBURBS)});
    CharacterControl* t = Truck();
    Stick(0, 1);
    Seconds(1.0f);
    const float far_z = t->transform()->Position().z;
    Stick(0, -1);
    Seconds(1.5f);
    EXPECT_EQ(t->state, CharacterControl::STATE_RUN);
    // The sign is dropped because 180 and -180 degrees are the same heading.
    EXPECT_NEAR(std::fabs(t->transform()->EulerAngles().y), 180.0f, 1.0f) << "it faces the camera";
    EXPECT_NEAR(t->body->Velocity().z, -10.0f, 0.6f);
    // 1.5 s at full speed would cover 15 units, and asking for 8 leaves a margin for turning the
    // motion round.
    EXPECT_LT(t->transform()->Position().z, far_z - 8.0f);
    Stick(0, 0);
}

TEST_F(CharacterControlTest, FirstStickInputMovesAtOnceButTurnsFromTheNextStep) {
    Build({Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::SUBURBS)});
    CharacterControl* t = Truck();
    Stick(1, 0);
    // FixedUpdate is called by hand so that exactly one step runs between the checks. Through
    // Frames or Seconds the turn of the second step could already have happened.
    t->FixedUpdate(0.02f);
    EXPECT_EQ(t->state, CharacterControl::STATE_RUN);
    EXPECT_NEAR(t->transform()->EulerAngles().y, 0.0f, 0.5f);
    t->FixedUpdate(0.02f);
    // Stick right means +x, a yaw of 90 degrees, and the second step gets there in one go.
    EXPECT_NEAR(t->transform()->EulerAngles().y, 90.0f, 0.5f);
}

TEST_F(CharacterControlTest, FirstDriveIsReportedOncePerTruckAndAgainAfterALoad) {
    Build({Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::SUBURBS)});
    // Starts and stops twice, so a report tied to each start would be sent two times.
    for (int i = 0; i < 2; ++i) {
        Stick(0, 1);
        Seconds(0.2f);
        Stick(0, 0);
        Seconds(0.2f);
    }
    EXPECT_TRUE(Truck()->first_move);
    EXPECT_EQ(Sent("drove_truck_first_time"), 1);
    Build({Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::SUBURBS)});
    // The flag belongs to the truck object, so the truck of a newly built scene starts with it
    // cleared.
    EXPECT_FALSE(Truck()->first_move);
}

TEST_F(CharacterControlTest, NoDrivingWhileInputIsDisabledAndAPausedTransitResumes) {
    Json exit = Obj("Exit", {0, 0.05, 20}, Json::array());
    Build({Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::SUBURBS), exit});
    CharacterControl* t = Truck();
    // The goal at z 20 is two seconds away at 10 units per second, so the truck is still under way
    // when the test ends.
    t->SetTransit(&platform::Engine::Find("Exit")->transform, false);
    t->isInputEnabled = false;
    Seconds(1);
    EXPECT_NEAR(t->transform()->Position().z, 0.0f, 0.01f);
    t->isInputEnabled = true;
    Seconds(1);
    // Ten units in the one enabled second: the disabled second neither moved the truck nor ended
    // the transit, and it is not made up for afterwards.
    EXPECT_NEAR(t->transform()->Position().z, 10.0f, 0.3f);
}

// Automatic drives move by the physics step's length, so the frame rate does
// not change how far they get in a second.
TEST_F(CharacterControlTest, TransitSpeedDoesNotDependOnTheFrameRate) {
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        // At z 40 the goal cannot be reached within the second, so arriving does not hide a
        // difference in speed.
        Json exit = Obj("Exit", {0, 0.05, 40}, Json::array());
        Build({Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::SUBURBS), exit});
        Truck()->SetTransit(&platform::Engine::Find("Exit")->transform, false);
        // As many steps as the frame rate, each 1 / fps long, add up to one second: 144 steps of
        // 1/144 s.
        for (int i = 0; i < static_cast<int>(fps); ++i) app::Runtime::Step(1.0f / fps);
        EXPECT_NEAR(Truck()->transform()->Position().z, 10.0f, 0.35f) << fps << " frames per second";
    }
}

TEST_F(CharacterControlTest, ArrivingTransitEndsAtTheGoalAndHandsBackTheTruck) {
    Json goal = Obj("Goal", {0, 0.05, 5}, Json::array());
    Build({Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::SUBURBS), goal});
    // Set after Build, because the manager would take it for an arrival while the scene starts
    // and, with no entrance there, clear it.
    GameManager::in_transit = true;
    Truck()->SetTransit(&platform::Engine::Find("Goal")->transform, false);
    EXPECT_EQ(Camera()->state, world::CameraDamp::STATE_CAMERA_IDLE);
    EXPECT_TRUE(Truck()->body->is_kinematic);
    // Five units at 10 units per second take half a second, so the truck has arrived well before
    // this ends.
    Seconds(1);
    EXPECT_EQ(Truck()->state, CharacterControl::STATE_STOP);
    EXPECT_FALSE(Truck()->body->is_kinematic);
    EXPECT_FALSE(GameManager::in_transit);
    EXPECT_EQ(Camera()->state, world::CameraDamp::STATE_FOLLOW_CHARACTER);
    EXPECT_NEAR(Truck()->transform()->Position().z, 5.0f, 0.05f);
}

// The garage trigger's kinematic switch waits for the next physics step.
TEST_F(CharacterControlTest, GarageEntryIsAppliedAfterTheContactAndParksWithoutAShowroom) {
    Json garage = Obj("GarageEntry", {0, 1.5, 8}, {{{"type", "BoxCollider"}, {"size", {6, 3, 4}}, {"is_trigger", true}}});
    garage["tag"] = "Garage_Entry";
    Json inside = Obj("Inside", {0, 0.05, 12}, Json::array());
    Json outside = Obj("Outside", {0, 0.05, 2}, Json::array());
    Build({Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::SUBURBS), garage, inside, outside});
    FakeDoorway doorway;
    doorway.entry = &platform::Engine::Find("Inside")->transform;
    doorway.exit = &platform::Engine::Find("Outside")->transform;
    world::GarageLink::building = &doorway;
    CharacterControl* t = Truck();

    // The trigger reaches from z 6 to 10 and the truck stands at 0, so the contact comes from this
    // call and not from the physics.
    t->OnTriggerEnter(platform::Engine::Find("GarageEntry")->GetComponent<platform::Collider>());
    EXPECT_EQ(t->state, CharacterControl::STATE_STOP) << "nothing changes inside the contact callback";
    EXPECT_FALSE(t->body->is_kinematic);
    Frames(2);
    EXPECT_EQ(t->state, CharacterControl::STATE_MOVING_IN_GARAGE);
    EXPECT_TRUE(t->body->is_kinematic);
    EXPECT_EQ(Camera()->state, world::CameraDamp::STATE_CAMERA_IDLE);
    // The second argument makes Find return inactive objects too, which is needed here because the
    // arrow is expected to be hidden.
    EXPECT_FALSE(platform::Engine::Find("Truck/Arrow", true)->ActiveSelf());
    ASSERT_EQ(Sent("garage_enter"), 1);
    EXPECT_EQ(AnalyticsWrapper::sent.back().args, std::vector<std::string>{"suburbs"});

    // No showroom: the truck parks, closes the door and drives out again.
    Seconds(3);
    // The door closes behind the truck once, and driving out again must not close it a second
    // time.
    EXPECT_EQ(doorway.door_closes, 1);
    EXPECT_EQ(Count("Garage: no showroom yet"), 2);   // at start and on arrival
    Seconds(3);
    EXPECT_EQ(t->state, CharacterControl::STATE_STOP);
    EXPECT_FALSE(t->body->is_kinematic);
    EXPECT_TRUE(platform::Engine::Find("Truck/Arrow", true)->ActiveSelf());
    // The exit point is at z 2, so the truck has come back out from z 12 and not just stopped
    // inside.
    EXPECT_NEAR(t->transform()->Position().z, 2.0f, 0.2f);
}

TEST_F(CharacterControlTest, WithAShowroomTheTruckParksUntilItIsSentOutAndThenDrivesToTheExit) {
    Json inside = Obj("Inside", {0, 0.05, 6}, Json::array());
    Json outside = Obj("Outside", {4, 0.05, 0}, Json::array());
    // The exit faces the other way, so the heading check below can tell the exit's rotation from
    // the one the truck drove in with.
    outside["rotation"] = {0, 180, 0};
    Build({Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::WESTERN), inside, outside});
    FakeDoorway doorway;
    doorway.entry = &platform::Engine::Find("Inside")->transform;
    doorway.exit = &platform::Engine::Find("Outside")->transform;
    FakeShowroom showroom;
    world::GarageLink::building = &doorway;
    world::GarageLink::showroom = &showroom;
    CharacterControl* t = Truck();
    // Sets the request that the trigger contact would leave for the next physics step, so this
    // scene needs no trigger.
    t->garage_entry_pending = true;
    Seconds(2);
    EXPECT_EQ(t->state, CharacterControl::STATE_IN_GARAGE);
    EXPECT_EQ(showroom.opened, 1);
    EXPECT_EQ(showroom.last_timer, 1.0f) << "the showroom turns on a second after the truck parks";
    EXPECT_EQ(doorway.door_closes, 1);
    EXPECT_EQ(AnalyticsWrapper::sent.back().args, std::vector<std::string>{""}) << "no garage area name in the western area";
    Seconds(2);
    EXPECT_EQ(t->state, CharacterControl::STATE_IN_GARAGE) << "parked until the showroom sends it out";

    // What the showroom's select button does: off, exit as the goal, drive out.
    doorway.SetPlayerTarget(false);
    t->state = CharacterControl::STATE_MOVING_OUT_GARAGE;
    Frames(2);
    EXPECT_NEAR(t->transform()->EulerAngles().y, 180.0f, 0.5f) << "turned to the exit at once";
    Seconds(2);
    EXPECT_EQ(t->state, CharacterControl::STATE_STOP);
    // The showroom is switched off in the course of the drive out, with no call from the test.
    EXPECT_EQ(showroom.closed, 1);
    EXPECT_FALSE(t->body->is_kinematic);
    EXPECT_EQ(Camera()->state, world::CameraDamp::STATE_FOLLOW_CHARACTER);
}

TEST_F(CharacterControlTest, GarageEntryAndGarageButtonAreIgnoredDuringAutomaticDrives) {
    Json goal = Obj("Goal", {0, 0.05, 30}, Json::array());
    Build({Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::SUBURBS), goal});
    FakeDoorway doorway;
    // Both targets are the transit's own goal, so the position would not show a garage drive. The
    // state, the showroom and the analytics do.
    doorway.entry = doorway.exit = &platform::Engine::Find("Goal")->transform;
    FakeShowroom showroom;
    world::GarageLink::building = &doorway;
    world::GarageLink::showroom = &showroom;
    CharacterControl* t = Truck();
    t->SetTransit(&platform::Engine::Find("Goal")->transform, false);
    // Tries both ways in during the drive: the trigger's pending request and the garage button.
    t->garage_entry_pending = true;
    world::GarageLink::EnterGarage();
    Frames(3);
    EXPECT_EQ(t->state, CharacterControl::STATE_TRANSIT);
    EXPECT_EQ(showroom.opened, 0);
    EXPECT_EQ(Sent("garage_enter"), 0);

    // 30 units at 10 units per second take three seconds, so the transit is over by now.
    Seconds(4);
    ASSERT_EQ(t->state, CharacterControl::STATE_STOP);
    world::GarageLink::EnterGarage();
    // One opening in all: the requests made during the drive were dropped and not kept until the
    // truck stopped.
    EXPECT_EQ(showroom.opened, 1);
}

TEST_F(CharacterControlTest, GroundChecksRunOnlyWhereTheAreaHasThatGround) {
    // A flat trigger of 20 by 20 units around the origin, where the truck starts, so the truck is
    // over the water from the first frame.
    Json water = Obj("Water", {0, 1.0, 0}, {{{"type", "BoxCollider"}, {"size", {20, 0.2, 20}}, {"is_trigger", true}}});
    water["tag"] = "Water";
    struct Case {
        int map;
        bool swims;
    };
    for (Case c : {Case{MAP_TYPE::OCEAN, true}, Case{MAP_TYPE::MAIN_MAP, true}, Case{MAP_TYPE::SUBURBS, false}, Case{MAP_TYPE::FARM, false},
                   Case{MAP_TYPE::WINTER, false}}) {
        Build({Ground(), TruckObj(), CameraRig(), Manager(c.map), water});
        Frames(2);
        EXPECT_EQ(Truck()->on_water, c.swims) << "map " << c.map;
        if (!c.swims) continue;
        // Out of the water: the state clears.
        Truck()->body->is_kinematic = true;
        // The water ends at x 10, so at x 40 the check finds none below the truck.
        Truck()->transform()->SetPosition({40, 0.05f, 0});
        Frames(2);
        EXPECT_FALSE(Truck()->on_water);
    }
}

TEST_F(CharacterControlTest, AHitThatIsNotWaterLeavesTheWaterStateAsItWas) {
    // Solid and without the Water tag, it gives the ground check something to hit that is not
    // water.
    Json bridge = Obj("Bridge", {0, 1.2, 0}, {{{"type", "BoxCollider"}, {"size", {20, 0.2, 20}}}});
    Build({Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::OCEAN), bridge});
    Truck()->on_water = true;
    Frames(2);
    // Finding no water at all clears the state, as the test above shows, but a hit on something
    // else must leave it alone.
    EXPECT_TRUE(Truck()->on_water);
}

TEST_F(CharacterControlTest, CropHitsDrawOnTheFieldAndACropColliderWithoutAFieldIsSkipped) {
    // A flat quad one unit wide, scaled to 20 by 20 below. Both triangles are wound so that their
    // edges' cross product points up. The uvs run from 0 to 1 across it, so the truck at the
    // origin is over (0.5, 0.5).
    Json quad = {{"positions", {{-0.5, 0, -0.5}, {0.5, 0, -0.5}, {0.5, 0, 0.5}, {-0.5, 0, 0.5}}},
                 {"indices", {0u, 2u, 1u, 0u, 3u, 2u}},
                 {"uvs", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}};
    Json field = Obj("Crops", {0, 0.6, 0}, {{{"type", "MeshCollider"}, {"is_trigger", true}, {"mesh", quad}}});
    field["layer"] = 9;
    field["scale"] = {20, 1, 20};
    for (int map : {MAP_TYPE::FARM, MAP_TYPE::MAIN_MAP}) {
        Build({Ground(), TruckObj(), CameraRig(), Manager(map), field});
        Frames(2);
        EXPECT_EQ(Truck()->current_crops_target, nullptr) << "no field component: nothing to draw on";
        // The component is added to a running scene, so the truck has to look for it again on
        // later frames and not just when the scene starts.
        auto* crops = platform::Engine::Find("Crops")->AddComponent<FakeCrops>();
        Frames(2);
        EXPECT_EQ(Truck()->current_crops_target, crops);
        EXPECT_GE(crops->draws, 1);
    }
}

TEST_F(CharacterControlTest, TheSelectedBodyIsShownAndAnEmptyOrUnknownSelectionShowsTheDefault) {
    struct Case {
        const char* stored;
        bool first_shown, third_shown;
    };
    for (Case c : {Case{"truck_01", true, false}, Case{"", false, true}, Case{"truck_99", false, true}}) {
        // Stored before Build, because the truck chooses its body while the scene is set up.
        Pebblin::SavedData::SetString("current_truck_selected", c.stored);
        Build({Ground(), TruckObj(), CameraRig(), Manager(MAP_TYPE::SUBURBS)});
        EXPECT_EQ(platform::Engine::Find("Truck/truck_01", true)->ActiveSelf(), c.first_shown) << c.stored;
        EXPECT_EQ(platform::Engine::Find("Truck/truck_03", true)->ActiveSelf(), c.third_shown) << c.stored;
    }
}

// The manager's arrival sets up the truck and the rig itself, whatever their
// order in the scene: here the manager comes first.
TEST_F(CharacterControlTest, ArrivalInTransitDrivesInFromTheEntranceWhateverTheSceneOrder) {
    // Has to be set before Build, since the manager reads it when the scene starts.
    GameManager::in_transit = true;
    Build({Manager(MAP_TYPE::OCEAN), Ground(), Entrance(), CameraRig(0, -20), TruckObj(0, -20)});
    CharacterControl* t = Truck();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->state, CharacterControl::STATE_TRANSIT);
    EXPECT_EQ(Camera()->state, world::CameraDamp::STATE_CAMERA_IDLE);
    // The truck starts at z 50, though the scene puts it at -20. The 0.5 allows for 0.05 s of
    // driving at 10 units per second.
    EXPECT_NEAR(t->transform()->Position().z, 50.0f - 10.0f / 60.0f * 0, 0.5f);
    // The entry point is at z 42 and the rig stands 13 units behind it, at 29.
    EXPECT_NEAR(Camera()->transform()->Position().z, 42.0f - 13.0f, 0.01f) << "the rig waits at the entry point";
    // From z 50 to 42 is 8 units, or 0.8 s, so the truck has stopped by then.
    Seconds(1.5f);
    EXPECT_EQ(t->state, CharacterControl::STATE_STOP);
    EXPECT_FALSE(GameManager::in_transit);
    EXPECT_NEAR(t->transform()->Position().z, 42.0f, 0.1f);
    EXPECT_EQ(Camera()->state, world::CameraDamp::STATE_FOLLOW_CHARACTER);
}

TEST_F(CharacterControlTest, ArrivalWithoutAnEntranceLeavesTheTruckWhereTheSceneHasIt) {
    GameManager::in_transit = true;
    Build({Manager(MAP_TYPE::OCEAN), Ground(), CameraRig(5, -20), TruckObj(5, -20)});
    // The flag must be cleared even with nowhere to drive in from, or it would still mark a
    // transit that never runs.
    EXPECT_FALSE(GameManager::in_transit);
    EXPECT_EQ(Truck()->state, CharacterControl::STATE_STOP);
    EXPECT_NEAR(Truck()->transform()->Position().z, -20.0f, 0.05f);
    // The stick must work at once, which shows that the truck was not left waiting for a transit.
    Stick(0, 1);
    Seconds(0.5f);
    EXPECT_EQ(Truck()->state, CharacterControl::STATE_RUN);
}

}  // namespace
}  // namespace slidehaul_test
