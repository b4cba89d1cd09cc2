// A puzzle board on its own: no game manager, only a host that records what
// the board asks of the game around it, driven from the first swipe to the
// win.
#include <gtest/gtest.h>

#include "board/BoardHost.h"
#include "board/MapType.h"
#include "tests/board/LevelHarness.h"

using namespace board_test;

namespace {

class RecordingHost : public BoardHost {
public:
    std::vector<std::string> calls;
    int map = MAP_TYPE::LEVEL;
    HintMoves* hints = nullptr;

    void PlaySound(BoardSound sound) override {
        const char* names[] = {"TruckComes", "TruckLeaves", "PieceSlides", "PieceBumps", "PieceLands"};
        calls.push_back(std::string("sound ") + names[static_cast<int>(sound)]);
    }
    void PlayClip(const std::string& clip) override { calls.push_back("clip " + clip); }
    int CurrentMap() const override { return map; }
    void FlyCoins(Vec3 from, int count) override {
        calls.push_back("coins " + std::to_string(count) + " from " + std::to_string(static_cast<int>(from.x)) + "," +
                        std::to_string(static_cast<int>(from.z)));
    }
    void ObstacleBroken() override { calls.push_back("broken"); }
    void LevelCompleted() override { calls.push_back("completed"); }
    void ShowUndoButton(bool on) override { calls.push_back(on ? "undo on" : "undo off"); }
    HintMoves* Hints() const override { return hints; }

    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

class BoardHostTest : public LevelHarness {
protected:
    void SetUp() override {
        LevelHarness::SetUp();
        dt = 0.125f;
    }
    void TearDown() override {
        BoardHost::current = nullptr;
        LevelHarness::TearDown();
    }
    // Two one-cell pieces in the left column of a board whose right half is
    // the truck's platform (goal cells in a puzzle level, floor cells that
    // act as goals in a bonus level); the truck with its animation controller.
    void Build(BoardHost* host, bool bonus = false) {
        BoardHost::current = host;
        Engine::BeginSceneBuild("Scenes/HostedLevel", 9);
        GameObject* hints_holder = Engine::CreateObject("Hints");
        recorder.hints = hints_holder->AddComponent<HintMoves>();
        LevelMapCont* board = MakeBoard(bonus ? std::vector<std::string>{"..  ", "..  "} : std::vector<std::string>{"..GG", "..GG"});
        if (bonus)
            for (int x : {5, 7})
                for (int z : {1, 3}) MakeCell(board->game_object, x, z, CellObject::TYPE_FLOOR, 0, true);
        pieces = {MakePiece("P0", CellPos(0, 0, 2)), MakePiece("P1", CellPos(0, 1, 2))};
        GameObject* truck_object = Engine::CreateObject("Truck");
        GameObject* cont = Engine::CreateObject("PlatformCont", &truck_object->transform);
        Animator* animator = truck_object->AddComponent<Animator>();
        animator->controller.path = "Animations/Truck";
        truck = truck_object->AddComponent<TruckPlatform>();
        truck->platform_cont = &cont->transform;
        truck->truck_animator = animator;
        truck->platform_tile.path = "Templates/Pieces/PlatformTile";
        Engine::EndSceneBuild();
    }
    void PlayToTheWin() {
        for (int i = 0; i < 40 && truck->state != TruckPlatform::STATE_PLAY; ++i) Frames(1);
        ASSERT_EQ(truck->state, TruckPlatform::STATE_PLAY);
        Swipe(pieces[0], {-120, 0});   // off the board's edge: refused
        Swipe(pieces[0], {120, 0});
        Swipe(pieces[1], {120, 0});
        for (int i = 0; i < 200 && truck->state != TruckPlatform::STATE_COMPLETED; ++i) Frames(1);
        ASSERT_EQ(truck->state, TruckPlatform::STATE_COMPLETED);
        Frames(10);
    }

    RecordingHost recorder;
    TruckPlatform* truck = nullptr;
    std::vector<SlideObject*> pieces;
};

TEST_F(BoardHostTest, ALevelPlayedToTheWinAsksItsHostForTheFiveThings) {
    Build(&recorder);
    PlayToTheWin();

    // Sounds, in the order the player hears them.
    std::vector<std::string> sounds;
    for (const std::string& c : recorder.calls)
        if (c.rfind("sound ", 0) == 0) sounds.push_back(c);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sound TruckComes", "sound PieceBumps", "sound PieceSlides", "sound PieceLands",
                                                 "sound PieceSlides", "sound PieceLands", "sound TruckLeaves"}));
    // The map kind turned the truck's animation on: it drove in and out.
    EXPECT_EQ(truck->truck_animator->CurrentStateName(), "truck_empty");
    // Five coins fly from each piece as it stands on the platform.
    EXPECT_EQ(recorder.Count("coins 5 from 7,3"), 1);
    EXPECT_EQ(recorder.Count("coins 5 from 7,1"), 1);
    EXPECT_EQ(recorder.Count("completed"), 1) << "reported once, however long the level stays";
    // Hidden as the level starts, shown by the first move that can be undone.
    auto first_undo = std::find(recorder.calls.begin(), recorder.calls.end(), "undo off");
    auto shown = std::find(recorder.calls.begin(), recorder.calls.end(), "undo on");
    ASSERT_NE(first_undo, recorder.calls.end());
    ASSERT_NE(shown, recorder.calls.end());
    EXPECT_LT(first_undo, shown);
    EXPECT_LT(std::find(recorder.calls.begin(), recorder.calls.end(), "sound TruckComes"), shown);
    // The win is the last thing the host hears of.
    EXPECT_EQ(recorder.calls.back(), "completed");
    EXPECT_EQ(recorder.Count("broken"), 0);
    EXPECT_EQ(Preferences::GetInt("current_level", 1), 1) << "the level flow, not the board, counts levels";
}

TEST_F(BoardHostTest, ABonusLevelsTruckStandsStillAndStillWins) {
    recorder.map = MAP_TYPE::BONUS;
    Build(&recorder, true);
    PlayToTheWin();
    EXPECT_FALSE(truck->truck_animator->Enabled()) << "no drive in or out in a bonus level";
    EXPECT_EQ(recorder.Count("sound TruckLeaves"), 0);
    EXPECT_EQ(recorder.Count("completed"), 1);
}

TEST_F(BoardHostTest, WithoutAHostTheBoardStillPlaysToTheEnd) {
    Build(nullptr);
    PlayToTheWin();
    EXPECT_TRUE(Engine::FindObjectsOfType<SlideObject>().empty()) << "the truck took the pieces away";
    EXPECT_EQ(Count("Completed"), 1);
}

}  // namespace
