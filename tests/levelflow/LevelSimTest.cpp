/*
 * Plays shipped levels without a window and checks what the player would get: moves, stars, saved
 * progress, scene changes and analytics events. The fixture starts the runtime on a fresh data
 * folder, a level is loaded and awaited until playable, and JSON steps are then parsed and played
 * one by one, each giving a JSON result. Finish() runs the level out and reports its end. Much of
 * the state is static (preferences, sent events, the current GameManager and truck), so it is
 * reset between tests and the pointers are read again after a scene change. The remaining tests
 * need no running level: names, titles, step parsing and horizontal swipes.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "analytics/AnalyticsWrapper.h"
#include "app/Runtime.h"
#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "levelflow/GameManager.h"
#include "levelflow/Inputs.h"
#include "levelflow/LevelSim.h"
#include "levelflow/MapType.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Label.h"
#include "services/SavedData.h"

using levelflow::GameManager;
using levelflow::LevelSim;
using levelflow::SimStep;
using nlohmann::json;

namespace {

// One level played in-process through the same runtime as `slidehaul sim`.
class LevelPlay : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X characters, so it needs a writable buffer of
        // our own. Each test gets its own folder and cannot see another's saves.
        std::string tmpl = (std::filesystem::temp_directory_path() / "levelflow-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        data_dir = tmpl;
        platform::Log::SetEcho(false);
        app::RuntimeOptions options;
        options.content_dir = SLIDEHAUL_CONTENT_DIR;
        options.data_dir = data_dir;
        ASSERT_TRUE(app::Runtime::Start(options));
        // With the preferences emptied, reads fall back to their defaults, which the progress
        // checks below count on.
        platform::Preferences::DeleteAll();
        AnalyticsWrapper::Reset();
        // The callback captures this fixture and must be removed before the fixture goes away.
        listener = platform::Log::AddListener([this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // The listener goes first, so nothing logged during shutdown reaches the fixture, and the
    // folder goes last, once the runtime has stopped using it. The error code keeps a failed
    // delete from throwing.
    void TearDown() override {
        platform::Log::RemoveListener(listener);
        app::Runtime::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(data_dir, ec);
    }
    // A level opens with the truck still driving in, so steps may be played only after the wait
    // has succeeded.
    void Load(const std::string& level) {
        ASSERT_TRUE(app::Runtime::LoadFirstScene(GameManager::LEVELS_PATH + level));
        std::string error;
        ASSERT_TRUE(sim.WaitUntilPlayable(error)) << error;
    }
    // Takes either a bare list of steps or a solution document holding them under "swipes". The
    // whole list is parsed before the first step runs, and result i belongs to step i. The parse
    // check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    std::vector<json> Play(const json& steps) {
        std::vector<SimStep> parsed;
        std::string error;
        EXPECT_TRUE(LevelSim::ParseSteps(steps, parsed, error)) << error;
        std::vector<json> out;
        for (size_t i = 0; i < parsed.size(); ++i) out.push_back(sim.Play(parsed[i], static_cast<int>(i)));
        return out;
    }
    static json Swipes(const std::string& object, const std::vector<std::string>& dirs) {
        json j = json::array();
        for (auto& d : dirs) j.push_back({{"object", object}, {"swipe", d}});
        return j;
    }
    // Parsing throws if the file is absent, so a caller that is not sure of a solution has to test
    // for the file first.
    static json SolutionOf(const std::string& level) {
        std::ifstream in(std::string(SLIDEHAUL_CONTENT_DIR) + "/Solutions/" + level + ".json");
        return json::parse(in);
    }
    // Keyed by object name, so pieces in a level need different names to be compared separately.
    static std::map<std::string, platform::Vec3> Positions() {
        std::map<std::string, platform::Vec3> out;
        for (auto* s : platform::Engine::FindObjectsOfType<board::SlideObject>()) out[s->game_object->name] = s->transform()->Position();
        return out;
    }
    // Matches whole lines and counts from the start of the test, not from the last load.
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }

    std::string data_dir;
    LevelSim sim{[](float dt) { app::Runtime::Step(dt); }};
    std::vector<std::string> lines;
    int listener = 0;
};

TEST_F(LevelPlay, FirstLevelSolutionGivesThreeStars) {
    Load("Level_001");
    auto out = Play(SolutionOf("Level_001"));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["object"], "Sheep");
    EXPECT_TRUE(out[0]["moved"].get<bool>());
    // The piece's resting place after the swipe, as a pair of coordinates.
    EXPECT_EQ(out[0]["to"], json::array({11.0, 3.0}));
    EXPECT_EQ(out[0]["on_platform"], 1);
    json last = sim.Finish();
    EXPECT_TRUE(last["completed"].get<bool>()) << last.dump();
    EXPECT_EQ(last["platform_state"], "completed");
    EXPECT_EQ(last["stars"], 3);
    EXPECT_EQ(Count("Truck Full"), 1);
    EXPECT_EQ(Count("Completed"), 1);
    // The store was emptied in SetUp and the default here is 1, so a 2 can only have been written
    // by completing the level.
    EXPECT_EQ(platform::Preferences::GetInt("current_level", 1), 2);
    EXPECT_EQ(platform::Preferences::GetInt("current_phantom_level", 1), 2);
}

TEST_F(LevelPlay, WastedMovesLowerTheRating) {
    struct Case {
        std::vector<std::string> swipes;
        int stars;
        // What is left of the current tier after each swipe, with one entry per swipe because the
        // loop below indexes both lists together. Seven moves show it: the first uses up the
        // three-star tier (0), the second drops to two stars and shows 1, the third uses that (0),
        // and the fourth drops to one star and shows 0. From there the count runs on below zero:
        // -1, -2, -3.
        std::vector<int> moves_left;
    };
    // Level_001 has a budget of 1: tiers of 1, then 1, then unlimited.
    std::vector<Case> cases = {
        {{"up", "right"}, 2, {0, 1}},
        {{"down", "up", "right"}, 2, {0, 1, 0}},
        {{"up", "down", "up", "right"}, 1, {0, 1, 0, 0}},
        {{"up", "down", "right", "up", "right"}, 1, {0, 1, 1, 0, 0}},  // the bump on the corner wall costs nothing
        {{"down", "up", "down", "up", "down", "up", "right"}, 1, {0, 1, 0, 0, -1, -2, -3}},
    };
    for (const Case& c : cases) {
        // Every case reloads the level in the same runtime, so the budget has to start afresh with
        // the scene.
        app::Runtime::LoadFirstScene("Scenes/Puzzle_levels/Level_001");
        std::string error;
        ASSERT_TRUE(sim.WaitUntilPlayable(error));
        auto out = Play(Swipes("Sheep", c.swipes));
        for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i]["moves_left"], c.moves_left[i]) << out[i].dump();
        json last = sim.Finish();
        EXPECT_TRUE(last["completed"].get<bool>()) << last.dump();
        EXPECT_EQ(last["stars"], c.stars) << c.swipes.size() << " swipes";
    }
}

TEST_F(LevelPlay, UndoingEveryMoveRestoresTheLevel) {
    for (std::string level : {"Level_001", "Level_002", "Level_005"}) {
        app::Runtime::LoadFirstScene(GameManager::LEVELS_PATH + level);
        std::string error;
        ASSERT_TRUE(sim.WaitUntilPlayable(error));
        auto start = Positions();
        json steps = SolutionOf(level)["swipes"];
        // The last swipe of a solution is cut off so that the level does not complete before the
        // undos. Level_001 is solved by a single swipe and would have nothing left to undo, so it
        // gets three harmless ones.
        if (level == "Level_001") steps = Swipes("Sheep", {"up", "down", "up"});
        else steps.erase(steps.size() - 1);
        // Taken before the undos are added, since the indices below depend on it. With 3 moves,
        // results 0 to 2 are swipes, 3 to 5 are undos that must be accepted, and 6 is the extra
        // undo that finds nothing to press.
        int moves = static_cast<int>(steps.size());
        for (int i = 0; i < moves + 1; ++i) steps.push_back({{"undo", true}});
        auto out = Play(steps);
        for (int i = moves; i < 2 * moves; ++i) EXPECT_TRUE(out[i]["accepted"].get<bool>()) << level << " " << out[i].dump();
        EXPECT_FALSE(out.back()["pressed"].get<bool>()) << "the undo button hides when nothing is left to undo";
        EXPECT_EQ(Positions(), start) << level;
        board::TruckPlatform* truck = board::TruckPlatform::itself;
        // Undo gives back the moves as well as the positions: the full budget and the three-star
        // rating return.
        EXPECT_EQ(out.back()["moves_left"], truck->gold_move_number) << level;
        EXPECT_EQ(out.back()["stars"], 3) << level;
        EXPECT_EQ(out.back()["on_platform"], 0) << level;
        // The level is still playable to the end after the rewind.
        Play(SolutionOf(level));
        json last = sim.Finish();
        EXPECT_TRUE(last["completed"].get<bool>()) << level;
        EXPECT_EQ(last["stars"], 3) << level;
    }
}

TEST_F(LevelPlay, EveryShippedSolutionCompletesWithThreeStars) {
    // The hint tutorial of level 3 holds play until it has been seen once.
    Pebblin::SavedData::SetInt("hint_tutorial_showed", 1);
    // Hand-authored levels ship a swipe solution; the tool-built ones are
    // proven by the level verifier from their text forms.
    int played = 0;
    for (int n = 1; n <= 71; ++n) {
        std::string level = GameManager::GetLevelFullName(n);
        // Levels without a solution file are skipped, so the count of played levels is checked at
        // the end. Otherwise the test would pass with nothing played.
        if (!std::filesystem::exists(std::filesystem::path(SLIDEHAUL_CONTENT_DIR) / "Solutions" / (level + ".json"))) continue;
        ++played;
        app::Runtime::LoadFirstScene(GameManager::LEVELS_PATH + level);
        std::string error;
        ASSERT_TRUE(sim.WaitUntilPlayable(error)) << level;
        // Eight scenes come after index 0 and before the second level, so level n is at build
        // index n + 8, with level 1 at 9.
        EXPECT_EQ(platform::Engine::ActiveScene().build_index, n + 8);
        json solution = SolutionOf(level);
        auto out = Play(solution);
        // A swipe that moves nothing costs nothing, so the star rating alone would not reveal a
        // useless step in a solution.
        for (auto& line : out) EXPECT_TRUE(line["moved"].get<bool>()) << level << " " << line.dump() << " " << platform::Engine::ActiveScene().name;
        json last = sim.Finish();
        EXPECT_TRUE(last["completed"].get<bool>()) << level << " " << last.dump();
        EXPECT_EQ(last["stars"], 3) << level;
        // The budget is written both in the solution file and in the level, and the two must
        // agree.
        EXPECT_EQ(solution["gold_move_number"], board::TruckPlatform::itself->gold_move_number) << level;
    }
    EXPECT_GT(played, 0) << "no level ships a swipe solution";
}

TEST_F(LevelPlay, RestartReloadsTheLevel) {
    Load("Level_002");
    auto start = Positions();
    // The sheep is moved first, so that matching positions afterwards prove a reload and not an
    // untouched level.
    auto out = Play(json::array({{{"object", "Sheep"}, {"swipe", "up"}}, {{"restart", true}}}));
    EXPECT_TRUE(out[1]["pressed"].get<bool>()) << out[1].dump();
    EXPECT_TRUE(out[1]["scene_changed"].get<bool>());
    // The truck is looked up after the restart because the reload has replaced the one from
    // before.
    EXPECT_EQ(out[1]["moves_left"], board::TruckPlatform::itself->gold_move_number);
    EXPECT_EQ(Positions(), start);
    EXPECT_EQ(platform::Engine::ActiveScene().name, "Level_002");
    ASSERT_FALSE(AnalyticsWrapper::sent.empty());
    bool restart_sent = false;
    // Other events may have been sent around the restart, so the list is searched for the right
    // name and level together.
    for (auto& e : AnalyticsWrapper::sent) restart_sent |= e.name == "level_restart" && e.args == std::vector<std::string>{"Level_002"};
    EXPECT_TRUE(restart_sent);
}

TEST_F(LevelPlay, BackToMapWithNoStoredMapGoesToTheSuburbsAndReportsTheQuit) {
    Load("Level_001");
    GameManager* gm = GameManager::itself;
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->current_map, 6);
    // The preference holds a build index. Index 1 is the start menu, so it is replaced by 2, the
    // suburbs, while 5, the farm, is kept.
    platform::Preferences::SetInt("last_map_used", 1);
    gm->BackToMap();
    EXPECT_EQ(gm->next_scene_num, 2) << "the start menu is no map";
    platform::Preferences::SetInt("last_map_used", 5);
    gm->BackToMap();
    EXPECT_EQ(gm->next_scene_num, 5);
    platform::Preferences::DeleteKey("last_map_used");
    // Clears the events of the two earlier calls, so the quit checked below must come from this
    // last one.
    AnalyticsWrapper::sent.clear();
    gm->BackToMap();
    EXPECT_EQ(gm->next_scene_num, 2) << "no stored map: the suburbs";
    ASSERT_FALSE(AnalyticsWrapper::sent.empty());
    EXPECT_EQ(AnalyticsWrapper::sent.back().name, "level_quit");
    // One and a half seconds of frames, enough for the requested scene change to take place. The
    // earlier calls were only checked for their target, with no frame run between them.
    for (int i = 0; i < 90; ++i) app::Runtime::Step(1.0f / 60.0f);
    EXPECT_EQ(platform::Engine::ActiveScene().name, "Suburbs");
    // Leaving the level must clear the static truck pointer, or code on the map would reach a
    // destroyed object.
    EXPECT_EQ(board::TruckPlatform::itself, nullptr);
}

TEST_F(LevelPlay, QuitIsNotReportedAfterCompletion) {
    Load("Level_001");
    Play(SolutionOf("Level_001"));
    sim.Finish();
    // Only what BackToMap sends from here on is of interest, so the events of the played level are
    // dropped.
    AnalyticsWrapper::sent.clear();
    GameManager::itself->BackToMap();
    for (auto& e : AnalyticsWrapper::sent) EXPECT_NE(e.name, "level_quit");
}

TEST_F(LevelPlay, LoadLevelCountsAndKeepsTheMap) {
    Load("Level_001");
    platform::Preferences::SetInt("last_map_used", 4);
    // LoadLevel takes a level number, but next_scene_num is a build index: level 3 becomes 3 + 8 =
    // 11.
    GameManager::itself->LoadLevel(3);
    EXPECT_EQ(platform::Preferences::GetInt("levels_played"), 1);
    EXPECT_EQ(platform::Preferences::GetInt("last_map_used"), 4) << "a level is no map to come back to";
    EXPECT_EQ(GameManager::itself->next_scene_num, 11);
    // Stops as soon as the level is there and gives up after two seconds, so a load that never
    // happens fails the next check instead of hanging.
    for (int i = 0; i < 120 && platform::Engine::ActiveScene().name != "Level_003"; ++i) app::Runtime::Step(1.0f / 60.0f);
    EXPECT_EQ(platform::Engine::ActiveScene().name, "Level_003");
    bool started = false;
    for (auto& e : AnalyticsWrapper::sent) started |= e.name == "level_started" && e.args == std::vector<std::string>{"Level_003"};
    EXPECT_TRUE(started);
}

TEST(LevelNames, PaddedToThreeDigits) {
    struct Case {
        int n;
        const char* name;
    };
    // Three digits is the least width: 7 is padded to 007, while 123 stays as it is.
    for (Case c : {Case{1, "Level_001"}, Case{7, "Level_007"}, Case{10, "Level_010"}, Case{42, "Level_042"}, Case{99, "Level_099"},
                   Case{100, "Level_100"}, Case{123, "Level_123"}})
        EXPECT_EQ(GameManager::GetLevelFullName(c.n), c.name);
}

TEST(SwipeFile, BadStepsAreNamed) {
    struct Case {
        const char* doc;
        const char* error;
    };
    // Steps are numbered from zero, so the bad second entry is reported as step 1. One bad step
    // refuses the whole file, even when the steps before it are good.
    for (Case c : {Case{R"({"moves": []})", "a swipe file is a list"}, Case{R"([{"swipe": "up"}])", "step 0: a swipe needs \"object\""},
                   Case{R"([{"undo": true}, {"object": "A", "swipe": "sideways"}])", "step 1: unknown swipe"},
                   Case{R"([{"object": "A", "drag": [1]}])", "step 0: \"drag\" is [dx, dy]"}, Case{R"([{"wait": -1}])", "step 0: \"wait\""}}) {
        std::vector<SimStep> steps;
        std::string error;
        EXPECT_FALSE(LevelSim::ParseSteps(json::parse(c.doc), steps, error)) << c.doc;
        // Only part of the message is compared, so its remaining wording may change freely.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::vector<SimStep> steps;
    std::string error;
    // The object form with "swipes" is accepted beside the bare list. The steps cover every form
    // used here, including the swipe "none" and whole numbers for a drag.
    ASSERT_TRUE(LevelSim::ParseSteps(json::parse(R"({"swipes": [{"object": "A", "swipe": "none"}, {"object": "B", "drag": [10, -40]},
        {"undo": true}, {"restart": true}, {"button": "Canvas/RestartButton"}, {"wait": 0.5}]})"), steps, error)) << error;
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[1].drag.y, -40);
    EXPECT_EQ(steps[2].kind, SimStep::UNDO);
    EXPECT_EQ(steps[5].seconds, 0.5f);
}

TEST(HorizontalSwipe, ReportedOncePerPressBeyondHalfTheScreen) {
    // Pointer input and the engine are static, so whatever an earlier test left there is cleared
    // first.
    platform::Engine::Reset();
    platform::Input::Reset();
    platform::Input::Install();
    levelflow::Inputs inputs;
    EXPECT_EQ(levelflow::Inputs::swiping_treshold, 540.0f);
    struct Frame {
        int kind;   // 0 down, 1 move, 2 up
        float x;
        levelflow::Inputs::SWIPE_SIDE want;
    };
    // The distance is measured from where the press began and must pass 540. From 100, a move to
    // 600 covers only 500 and one to 700 covers 600, which reports RIGHT. The move to 900 stays
    // silent because that press has already reported. The second press covers 500 to the left and
    // gives nothing, and the third covers 600 and gives LEFT.
    std::vector<Frame> frames = {{0, 100, levelflow::Inputs::NONE}, {1, 600, levelflow::Inputs::NONE}, {1, 700, levelflow::Inputs::RIGHT},
                                 {1, 900, levelflow::Inputs::NONE}, {2, 900, levelflow::Inputs::NONE}, {0, 1000, levelflow::Inputs::NONE},
                                 {1, 500, levelflow::Inputs::NONE}, {2, 500, levelflow::Inputs::NONE}, {0, 1000, levelflow::Inputs::NONE},
                                 {1, 400, levelflow::Inputs::LEFT}};
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        if (f.kind == 0) platform::Input::FeedPointerDown({f.x, 500});
        if (f.kind == 1) platform::Input::FeedPointerMove({f.x, 500});
        if (f.kind == 2) platform::Input::FeedPointerUp({f.x, 500});
        // Fed pointer events are taken up at the start of a frame, so each one gets its own frame
        // before the swipe is asked for.
        platform::Input::BeginFrame();
        EXPECT_EQ(levelflow::Inputs::CheckForSwiping(), f.want) << "frame " << i;
    }
}

TEST(HorizontalSwipe, APressHeldAcrossAChangeOfSceneReportsNothingInTheNext) {
    platform::Engine::Reset();
    platform::Input::Reset();
    platform::Input::Install();
    {
        // The inner block ends this object's life in the middle of a press, as leaving a scene
        // would, and its static pointer must be cleared with it.
        levelflow::Inputs old_scene;
        platform::Input::FeedPointerDown({100, 500});
        platform::Input::BeginFrame();
        EXPECT_EQ(levelflow::Inputs::CheckForSwiping(), levelflow::Inputs::NONE);
    }
    EXPECT_EQ(levelflow::Inputs::itself, nullptr);
    levelflow::Inputs next_scene;
    // The pointer is now 800 from where it went down, well over the limit. Still nothing may be
    // reported, because this object never saw the press begin.
    platform::Input::FeedPointerMove({900, 500});
    platform::Input::BeginFrame();
    EXPECT_EQ(levelflow::Inputs::CheckForSwiping(), levelflow::Inputs::NONE) << "no swipe from the last scene's press";
    EXPECT_EQ(levelflow::Inputs::itself, &next_scene);
    // Lets go of the pointer and runs one more check, so the press does not stay open after the
    // test.
    platform::Input::FeedPointerUp({900, 500});
    platform::Input::BeginFrame();
    levelflow::Inputs::CheckForSwiping();
}

}  // namespace

TEST_F(LevelPlay, WinScreenTakesThePressesMeantForTheGameBehindIt) {
    Load("Level_001");
    EXPECT_EQ(platform::Engine::Find("Canvas/LevelLabel")->GetComponent<platform::Label>()->text, "Level 1");
    Play(SolutionOf("Level_001"));
    ASSERT_TRUE(sim.Finish()["completed"].get<bool>());
    // Let the stars and coins count in; the screen's own restart shows.
    for (int i = 0; i < 240; ++i) app::Runtime::Step(1.0f / 60.0f);
    platform::GameObject* home = platform::Engine::Find("CompleteScreen/HomeButton", true);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(GameManager::itself->MapAvailable()) << "the suburbs are in the content";
    // Compared with MapAvailable() and not with plain true, so the rule that ties the button to
    // the map is what gets checked.
    EXPECT_EQ(home->ActiveSelf(), GameManager::itself->MapAvailable()) << "home shows exactly when it leads to a map";

    struct Case {
        const char* button;
        bool restarts;
    };
    // The level's own restart lies under the win screen's panel; the screen's restart is on it.
    for (const Case& c : {Case{"Canvas/RestartButton", false}, Case{"CompleteScreen/RestartButton", true}}) {
        // Both presses count as made, and only the scene change tells which control received them.
        // The covered button has to come first, since the other one reloads the level and takes
        // the win screen away.
        auto out = Play(json::array({{{"button", c.button}}}));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(out[0]["pressed"].get<bool>()) << c.button << ": " << out[0].dump();
        EXPECT_EQ(out[0]["scene_changed"].get<bool>(), c.restarts) << c.button;
    }
}

TEST(LevelTitles, PuzzleLevelsByNumberBonusLevelsByName) {
    // Level numbers come from the shipped build order.
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    // The number comes from the build index, so 79 gives 71 and the padding of the scene name is
    // dropped. A bonus level takes its title from the scene name, with spaces for underscores and
    // the 01 kept.
    EXPECT_EQ(GameManager::LevelTitle(levelflow::MAP_TYPE::LEVEL, 9, "Level_001"), "Level 1");
    EXPECT_EQ(GameManager::LevelTitle(levelflow::MAP_TYPE::LEVEL, 79, "Level_071"), "Level 71");
    EXPECT_EQ(GameManager::LevelTitle(levelflow::MAP_TYPE::BONUS, 90, "Bonus_Level_01"), "Bonus Level 01");
}
