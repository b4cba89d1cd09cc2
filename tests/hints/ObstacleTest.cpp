// Breakable obstacles, built beside the sheep's path on Level_001 (the sheep
// stands at (3, 3); "left" slides it to (1, 3), "right" onto the truck).
#include <gtest/gtest.h>

#include "board/HintMoves.h"
#include "board/ObstacleObject.h"
#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "board/UndoMoves.h"
#include "levelflow/CompletedScreen.h"
#include "levelflow/GameManager.h"
#include "levelflow/ProgressCont.h"
#include "platform/audio/Audio.h"
#include "platform/content/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Preferences.h"
#include "tests/rewards/LevelFixture.h"

using board::ObstacleObject;
using board::TruckPlatform;
using platform::Engine;
using platform::GameObject;
using platform::Vec3;

namespace {

// Places breakable obstacles in or beside the sheep's path and checks contact, breaking, restoring
// through undo, the break sound and the lost bonus. MakeObstacle builds one in code; a swipe then
// drives the sheep through its trigger, and the platform's Undo brings the intact model back. Two
// pieces of shared state outlive a single step: the list of played sounds, which is emptied by
// reading it, and the `broke_stuff` flag, which stays set after an undo. The order in which sounds
// are counted therefore matters.
class ObstacleTest : public slidehaul_test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        platform::Audio::RegisterClip({"break", 0.4f});
        Load("Level_001");
        // Drops the sounds played while loading, so that Breaks() counts only what the test
        // causes.
        platform::Audio::TakePlayed();
    }
    // An obstacle with a trigger the sheep passes through and, unless
    // `with_pieces` is false, a broken model of two physics pieces.
    ObstacleObject* MakeObstacle(Vec3 at, bool with_pieces = true) {
        // The obstacle's fields are filled in after its component is added, so the batch stays
        // open until both models are attached. After the one frame that follows, the broken model
        // is hidden and the start positions of its pieces are recorded.
        Engine::BeginBatch();
        GameObject* root = Engine::CreateObject("Vase");
        root->transform.SetPosition(at);
        auto* trigger = root->AddComponent<platform::BoxCollider>();
        trigger->is_trigger = true;
        // Thin enough to sit in the gap between two resting objects.
        trigger->size = {0.1f, 1.0f, 0.1f};
        GameObject* intact = Engine::CreateObject("Default", &root->transform);
        auto* o = root->AddComponent<ObstacleObject>();
        o->default_object = intact;
        o->break_sound = "break";
        if (with_pieces) {
            GameObject* broken = Engine::CreateObject("Broken", &root->transform);
            for (int i = 0; i < 2; ++i) {
                GameObject* piece = Engine::CreateObject("Piece" + std::to_string(i), &broken->transform);
                // The pieces sit 0.3 to either side and 0.5 up: for an obstacle at (2, 1, 7) they
                // start at (1.7, 1.5, 7) and (2.3, 1.5, 7).
                piece->transform.SetPosition(at + Vec3{0.3f * (i ? 1.f : -1.f), 0.5f, 0});
                piece->AddComponent<platform::Rigidbody>();
                piece->AddComponent<platform::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
            }
            o->broken_object = broken;
        }
        Engine::EndBatch();
        Frames(1);
        return o;
    }
    // Counts the break sounds since the last reading and uses them up: a second call with no new
    // break in between gives 0.
    static int Breaks() {
        auto p = platform::Audio::TakePlayed();
        return static_cast<int>(std::count(p.begin(), p.end(), "break"));
    }
    static levelflow::ProgressCont* Coins() { return levelflow::ProgressCont::itself; }
    static board::UndoMoves* Undo() { return TruckPlatform::itself->undo_system; }
};

TEST_F(ObstacleTest, StartHidesTheBrokenModelAndRemembersThePieces) {
    // This spot is off the sheep's row at z = 3, so nothing touches the obstacle and its starting
    // state can be read.
    ObstacleObject* o = MakeObstacle({2, 1, 7});
    EXPECT_FALSE(o->broken_object->ActiveSelf());
    ASSERT_EQ(o->broken_parts_rigid_bodies.size(), 2u);
    EXPECT_EQ(o->broken_parts_start_positions[1], Vec3(2.3f, 1.5f, 7));
    EXPECT_FALSE(o->broken);
}

TEST_F(ObstacleTest, ASlidingObjectBreaksItOnContactAndUndoPutsItBackButTheBonusIsLost) {
    // The sheep slides from x = 3 to x = 1 along z = 3 and so has to cross x = 2.
    ObstacleObject* o = MakeObstacle({2, 1, 3});
    ASSERT_TRUE(Swipe("Sheep", "left")["moved"].get<bool>());
    ASSERT_TRUE(o->broken) << "the physics contact with the sliding sheep breaks it";
    EXPECT_FALSE(o->default_object->ActiveSelf());
    EXPECT_TRUE(o->broken_object->ActiveSelf());
    EXPECT_TRUE(Coins()->broke_stuff);
    EXPECT_EQ(Breaks(), 1);
    ASSERT_EQ(Undo()->GetUndoMovesCount(), 1);
    // The move's undo record carries the obstacle it broke, which links taking back the slide to
    // repairing the obstacle.
    EXPECT_EQ(Undo()->GetLastUndoData()->broken_obstacle, o);
    // The pieces need time to drop clearly below their start, or the halfway check during the
    // restore would have nothing to measure.
    Seconds(0.5f);
    Vec3 fallen = o->broken_parts_rigid_bodies[0]->transform()->Position();
    EXPECT_LT(fallen.y, o->broken_parts_start_positions[0].y - 0.05f) << "the pieces fall under physics";

    o->Touch(Engine::Find("Sheep"));
    EXPECT_EQ(Breaks(), 0) << "a broken obstacle ignores further touches";

    TruckPlatform::itself->Undo();
    EXPECT_TRUE(o->restoring);
    // While they are moved back the pieces are kinematic, so gravity doesn't pull against the
    // restore.
    EXPECT_TRUE(o->broken_parts_rigid_bodies[0]->is_kinematic);
    // After a quarter of a second the piece must be between its fallen and its start height, which
    // shows that it glides back rather than jumps. The later wait brings the total to 0.55
    // seconds, by which time the restore has to be over.
    Seconds(0.25f);
    Vec3 mid = o->broken_parts_rigid_bodies[0]->transform()->Position();
    EXPECT_GT(mid.y, fallen.y);
    EXPECT_LT(mid.y, o->broken_parts_start_positions[0].y);
    Seconds(0.3f);
    EXPECT_FALSE(o->restoring);
    EXPECT_FALSE(o->broken);
    EXPECT_TRUE(o->default_object->ActiveSelf());
    EXPECT_FALSE(o->broken_object->ActiveSelf());
    EXPECT_EQ(o->broken_parts_rigid_bodies[0]->transform()->Position(), o->broken_parts_start_positions[0]);
    // The bodies are handed back to physics, so the pieces can fall again at the next break.
    EXPECT_FALSE(o->broken_parts_rigid_bodies[0]->is_kinematic);
    EXPECT_TRUE(Coins()->broke_stuff) << "a restore never clears the flag";

    // Win with three stars: no bonus, so no bonus badge.
    Swipe("Sheep", "right");
    auto* screen = levelflow::GameManager::itself->complete_gui->GetComponent<levelflow::CompletedScreen>();
    // The screen's states are compared by order, so the loop also ends if a later state than
    // STATE_REWARD has been reached. After 900 frames it gives up and leaves the verdict to the
    // checks below.
    for (int i = 0; i < 900 && screen->state < levelflow::CompletedScreen::STATE_REWARD; ++i) Frames(1);
    EXPECT_EQ(screen->collected_star_num, 3);
    EXPECT_FALSE(screen->bonus_animator->game_object->ActiveSelf());
    Seconds(3);
    EXPECT_EQ(platform::Preferences::GetInt("total_coins", 0), 5) << "no counted coins, only the truck's";
}

TEST_F(ObstacleTest, OnlySlidingObjectsBreakIt) {
    ObstacleObject* o = MakeObstacle({2, 1, 7});
    // Neither the truck nor a null object counts as a sliding object, so both touches must leave
    // the obstacle, the bonus flag and the sound list alone.
    o->Touch(Engine::Find("Truck"));
    o->Touch(nullptr);
    EXPECT_FALSE(o->broken);
    EXPECT_FALSE(Coins()->broke_stuff);
    EXPECT_EQ(Breaks(), 0);
}

TEST_F(ObstacleTest, WithoutABrokenModelEveryTouchPlaysTheSoundAndNothingBreaks) {
    ObstacleObject* o = MakeObstacle({2, 1, 3}, false);
    ASSERT_TRUE(Swipe("Sheep", "left")["moved"].get<bool>());
    // Undo slides the sheep back over the same trigger. As the obstacle isn't broken, this second
    // touch isn't ignored and the sound plays again.
    TruckPlatform::itself->Undo();
    Seconds(0.5f);
    EXPECT_FALSE(o->broken);
    EXPECT_EQ(Breaks(), 2) << "once on the way out, once sliding back";
    EXPECT_EQ(Undo()->GetUndoMovesCount(), 0);
    o->Restore();
    EXPECT_FALSE(o->restoring) << "nothing to put back";
}

TEST_F(ObstacleTest, BrokenWhileHintsRunItIsNotOnTheUndoStackAndStaysBroken) {
    // Here the obstacle stands to the right of the sheep, on its way to the truck, because the
    // hinted move goes right.
    ObstacleObject* o = MakeObstacle({7, 1, 3});
    TruckPlatform::itself->StartHints();
    auto* hints = TruckPlatform::itself->hint_moves;
    // While hints are on only the shown move is accepted, so the swipe has to wait until the arrow
    // is up.
    for (int i = 0; i < 120 && hints->state != board::HintMoves::STATE_WAIT_FOR_USER; ++i) Frames(1);
    ASSERT_TRUE(Swipe("Sheep", "right")["moved"].get<bool>());
    EXPECT_TRUE(o->broken);
    // A hinted move leaves no undo record, so there is nothing that could lead back to this
    // obstacle and restore it.
    EXPECT_EQ(Undo()->GetUndoMovesCount(), 0);
    Seconds(1);
    EXPECT_TRUE(o->broken);
}

}  // namespace

namespace {

TEST_F(ObstacleTest, TheShippedFlowerpotBreaksUnderTheSheepAndComesBack) {
    // Uses the template from the game content instead of one built in code, which checks that its
    // models, pieces and sound are connected the way ObstacleObject expects.
    GameObject* pot = Engine::Instantiate("Templates/Obstacles/Flowerpot", {2, 0.5f, 3}, platform::Quat::Identity());
    ASSERT_NE(pot, nullptr);
    // The pieces are gathered when the obstacle starts, so one frame must pass before they are
    // counted or the sheep is sent through.
    Frames(1);
    auto* o = pot->GetComponent<ObstacleObject>();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->broken_parts_rigid_bodies.size(), 4u);
    EXPECT_FALSE(o->broken) << "nothing rests on it";
    ASSERT_TRUE(Swipe("Sheep", "left")["moved"].get<bool>());
    EXPECT_TRUE(o->broken);
    EXPECT_EQ(Breaks(), 1);
    TruckPlatform::itself->Undo();
    // Long enough for the whole restore, which the test with the built obstacle expects to be over
    // within 0.55 seconds.
    Seconds(0.6f);
    EXPECT_FALSE(o->broken);
    EXPECT_TRUE(o->default_object->ActiveSelf());
    EXPECT_FALSE(o->broken_object->ActiveSelf());
}

}  // namespace
