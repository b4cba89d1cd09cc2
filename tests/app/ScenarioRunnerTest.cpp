// The scenario runner's results: exit statuses, failure messages that name
// the condition, the value seen and the frame, positions of broken JSON, and
// the same output for the same scenario.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/scenario/ScenarioRunner.h"

using app::scenario::ScenarioRunner;
using nlohmann::json;

namespace {

// Each test writes a scenario to a file in a temporary directory of its own, runs it through
// ScenarioRunner with string streams for output and errors, and checks the status and the printed
// JSON. The output has one line for each step that ran and a summary last. Status 0 means all
// steps passed, 1 that a step failed, and 2 that the scenario could not be run as written. Run
// replaces output, errors and lines, so a test must check one run before it starts the next.
class ScenarioRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter does so
        // for the tests within one. A leftover directory under a reused id is emptied first.
        dir = std::filesystem::temp_directory_path() / ("slidehaul_scenarios_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code the removal does not throw, so a file that cannot be deleted does not
        // fail a test that passed.
        std::filesystem::remove_all(dir, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (dir / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a caller runs the file. Writing the same name again replaces the text.
        std::ofstream(path) << text;
        return path;
    }
    // Runs a file; keeps its output lines and error text.
    int Run(const std::string& path) {
        std::ostringstream out, err;
        int status = ScenarioRunner::RunFile(path, {}, out, err);
        output = out.str();
        errors = err.str();
        lines.clear();
        std::istringstream in(output);
        // Every output line must be a complete JSON value by itself; parse throws on anything
        // else, which fails the test.
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return status;
    }
    int RunText(const std::string& text) { return Run(Write("scenario.json", text)); }
    // Needs at least one line from the last run, since back() on an empty vector is undefined.
    const json& Summary() const { return lines.back(); }

    std::filesystem::path dir;
    std::string output, errors;
    std::vector<json> lines;
};

// The swipe uses the last move, so 0 in place of %s lets the scenario pass and 1 makes its second
// condition fail while the first still holds.
const char* WIN_LEVEL_001 = R"({"setup": {"scene": "Level_001"}, "steps": [
    {"swipe": "Sheep", "direction": "right"},
    {"expect": [{"field": "MoveCounter.stars_count", "equals": 3}, {"field": "MoveCounter.moves_left", "equals": %s}]},
    {"wait": 0.5}]})";

std::string Format(const char* pattern, const std::string& value) {
    std::string s = pattern;
    // Replaces the first %s only. A pattern without one makes find return npos, and replace then
    // throws.
    s.replace(s.find("%s"), 2, value);
    return s;
}

TEST_F(ScenarioRunnerTest, PassingScenarioPrintsOneLinePerStepAndASummary) {
    EXPECT_EQ(RunText(Format(WIN_LEVEL_001, "0")), 0) << errors;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kind"], "swipe");
    EXPECT_EQ(lines[0]["moved"], true);
    // The piece starts at [3, 3], as the tap test below shows, so the swipe carries it 8 units
    // along the first axis.
    EXPECT_EQ(lines[0]["to"], json::array({11.0, 3.0}));
    EXPECT_EQ(lines[2]["frame"].get<int>() - lines[1]["frame"].get<int>(), 30) << "half a second at 1/60 s";
    EXPECT_EQ(Summary()["summary"], true);
    EXPECT_EQ(Summary()["status"], 0);
    EXPECT_EQ(Summary()["steps_run"], 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ScenarioRunnerTest, WrongExpectationFailsNamingConditionValueAndFrame) {
    EXPECT_EQ(RunText(Format(WIN_LEVEL_001, "1")), 1);
    // Two step lines and the summary: the wait after the failed expectation never runs.
    ASSERT_EQ(lines.size(), 3u) << "the scenario stops at the failed step";
    const json& failed = lines[1];
    EXPECT_EQ(failed["ok"], false);
    // The frame is taken from the output, so the test does not depend on how long the swipe lasts.
    int frame = failed["frame"].get<int>();
    EXPECT_GT(frame, 0);
    std::string expected = "field MoveCounter.moves_left: expected equals 1, saw 0 (frame " + std::to_string(frame) + ")";
    EXPECT_EQ(failed["message"], expected);
    // Conditions are reported one by one, so the one that held is listed beside the one that
    // failed, while the message names only the latter.
    EXPECT_EQ(failed["conditions"][0]["ok"], true);
    EXPECT_EQ(failed["conditions"][1]["seen"], 0);
    EXPECT_EQ(Summary()["status"], 1);
    EXPECT_EQ(Summary()["steps_run"], 2);
    // The summary puts the step's index, counted from 0, and its kind before the same message.
    EXPECT_EQ(Summary()["message"], "steps[1] expect: " + expected);
    EXPECT_NE(errors.find(expected), std::string::npos) << "also told on stderr";
}

TEST_F(ScenarioRunnerTest, TapPressesASceneObjectThroughTheCamera) {
    // The tap reaches the piece; a press released without moving slides nothing.
    EXPECT_EQ(RunText(R"({"setup": {"scene": "Level_001"}, "steps": [
        {"wait_until": {"field": "TruckPlatform.state_name", "equals": "play"}},
        {"tap": "Sheep"},
        {"wait": 0.5},
        {"expect": {"field": "SlideObject.position", "object": "Sheep", "equals": [3, 3]}}]})"), 0) << output;
    // The tap is the second step, so its line has index 1.
    EXPECT_EQ(lines[1]["reached"], true);
    // An object that exists but is inactive is a failed step with status 1; a name that matches no
    // object gives 2, as in the table of scenarios that cannot run.
    EXPECT_EQ(RunText(R"({"setup": {"scene": "Level_001"}, "steps": [{"tap": "CompleteScreen/NoThanksButton"}]})"), 1);
    EXPECT_EQ(lines[0]["message"], "CompleteScreen/NoThanksButton is not shown (inactive)");
}

// The coins and hints are read both from storage and from the texts on screen, which shows that
// the scene was built on the setup's values. Names that were never set are seen as null. "at" is a
// path into a saved text read as JSON: entry 1 of the star list is Level_004 with its area. A path
// that leads nowhere, or a text such as "x" that is not JSON, gives null as well.
TEST_F(ScenarioRunnerTest, SetupValuesReachTheGameBeforeTheFirstScene) {
    EXPECT_EQ(RunText(R"({"setup": {"scene": "Level_002", "settings": {"app_version": "9.8.7", "http_timeout_ms": 1234},
        "preferences": {"total_coins": 500, "last_map_used": "FARM"}, "saved": {"hints_left_count": 5, "note": "x"},
        "stars": {"Level_001": 2, "Level_004": {"stars": 1, "area": "FARM"}}},
      "steps": [{"wait_until": {"field": "TruckPlatform.state_name", "equals": "play"}},
        {"expect": [{"setting": "app_version", "equals": "9.8.7"}, {"setting": "http_timeout_ms", "equals": 1234},
                    {"setting": "bundle_id", "equals": "com.pebblin.slidehaul"}, {"setting": "nothing", "equals": null},
                    {"pref": "total_coins", "equals": 500}, {"pref": "last_map_used", "equals": "FARM"},
                    {"text": "Canvas/Coins/CoinsText", "equals": "500"}, {"text": "Canvas/HintButton/Count", "equals": "5"},
                    {"saved": "note", "equals": "x"}, {"stars": "Level_001", "equals": 2}, {"stars": "Level_003", "equals": null},
                    {"saved": "levels_stars_data_key", "at": "/level_stars_data/1/area_name", "equals": "FARM"},
                    {"saved": "levels_stars_data_key", "at": "/level_stars_data/x/y", "equals": null},
                    {"saved": "note", "at": "/0", "equals": null}]}]})"), 0)
        << output;
}

TEST_F(ScenarioRunnerTest, WaitUntilFailsWhenItsTimeOutRunsOut) {
    EXPECT_EQ(RunText(R"({"setup": {"scene": "Level_001"}, "steps": [
        {"wait_until": {"pref": "total_coins", "at_least": 5}, "timeout": 0.5}]})"), 1);
    // Half a second at 60 frames a second is 30 frames. The preference was never set, so the
    // condition sees null, which no "at_least" accepts.
    EXPECT_EQ(lines[0]["message"], "timed out after 0.5 s: pref total_coins: expected at least 5, saw null (frame 30)");
    EXPECT_EQ(lines[0]["waited"], 0.5);
}

TEST_F(ScenarioRunnerTest, ScenariosThatCannotRunExitWithTwo) {
    // Messages starting "steps[0]:" come from reading a step, those with a kind, such as "steps[0]
    // tap:", from running it. 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, so the
    // range must be checked on the full number. The last case waits out 0.1 s, or 6 frames, yet
    // gives 2 and not 1, because its text object never existed to be compared.
    struct Case {
        const char* text;
        const char* message;   // found in the summary's message
    } cases[] = {
        {R"({"steps": [{"jump": 1}]})", "steps[0]: a step needs one of "},
        {R"({"steps": [{"wait": 1, "tap": "X"}]})", "steps[0]: a step has one kind"},
        {R"({"steps": [{"wait": -1}]})", "steps[0]: \"wait\" is seconds"},
        {R"({"steps": [{"wait": 1e999}]})", "broken JSON: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
        {R"({"steps": [{"swipe": "Sheep", "direction": "sideways"}]})", "unknown direction \"sideways\""},
        {R"({"steps": [{"expect": {"field": "MoveCounter.moves"}}]})", "no readable field MoveCounter.moves (readable: moves_gold, moves_left"},
        {R"({"steps": [{"expect": {"pref": "a", "color": 1}}]})", "condition \"pref\" has an unknown key \"color\""},
        {R"({"steps": [{"expect": []}]})", "expects at least one condition"},
        {R"({"steps": [{"expect": {"log_matches": "a{123456789012345678901}"}}]})", "bad regular expression"},
        {R"({"setup": {"scene": "Level_999"}, "steps": []})", "no scene Level_999 in the content"},
        {R"({"setup": {"colour": 1}, "steps": []})", "setup: unknown key \"colour\""},
        {R"({"setup": {"preferences": {"a": 1.5}}, "steps": []})", "setup: \"preferences\": \"a\" is a whole number (32 bits) or a text"},
        {R"({"setup": {"preferences": {"a": 4294967297}}, "steps": []})", "\"a\" is a whole number (32 bits)"},
        {R"({"setup": {"stars": {"Level_001": 4294967297}}, "steps": []})", "\"Level_001\" is a star count from 0 to 3"},
        {R"({"setup": {"scene": "Level_001"}, "steps": [{"tap": "Canvas/Nothing"}]})", "steps[0] tap: no object Canvas/Nothing"},
        {R"({"setup": {"scene": "Level_001"}, "steps": [{"swipe": "Unicorn", "direction": "up"}]})", "no sliding object named Unicorn"},
        {R"({"setup": {"scene": "Level_001"}, "steps": [{"call": "Canvas/UndoButton", "operation": "Fly"}]})", "no operation Fly on Canvas/UndoButton"},
        {R"({"setup": {"scene": "Level_001"}, "steps": [{"expect": {"text": "Canvas/Nothing", "equals": ""}}]})", "text Canvas/Nothing: no object Canvas/Nothing"},
        {R"({"setup": {"scene": "Level_001"}, "steps": [{"expect": {"field": "HintButton.hint_left", "object": "Sheep"}}]})", "Sheep has no HintButton"},
        {R"({"setup": {"scene": "Level_001"}, "steps": [{"wait_until": {"text": "Nothing"}, "timeout": 0.1}]})",
         "timed out after 0.1 s: text Nothing: no object Nothing (frame 6)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunText(c.text), 2) << c.text;
        // Summary reads the last line, so a run that printed nothing must stop the test here.
        ASSERT_FALSE(lines.empty()) << c.text;
        EXPECT_NE(Summary()["message"].get<std::string>().find(c.message), std::string::npos)
            << c.text << "\n  gave: " << Summary()["message"];
    }
}

TEST_F(ScenarioRunnerTest, BrokenJsonIsReportedWithLineAndColumn) {
    std::string path = Write("broken.json", "{\n  \"steps\": [\n    {\"wait\": 1}\n    {\"wait\": 2}\n  ]\n}\n");
    EXPECT_EQ(Run(path), 2);
    ASSERT_EQ(lines.size(), 1u);
    std::string message = Summary()["message"];
    EXPECT_EQ(message.rfind(path + ":4:5: broken JSON: ", 0), 0u) << message;
    // A file that cannot be read still prints a summary, so callers can rely on a last line.
    EXPECT_EQ(Run((dir / "missing.json").string()), 2);
    EXPECT_NE(Summary()["message"].get<std::string>().find("cannot read"), std::string::npos);
}

// The 62 coins are the 7 from the setup plus 55 earned in the level, so progress lasts through the
// restart inside a run. Had it also lasted into the second run, that run would start from 62 and
// miss the expected total.
TEST_F(ScenarioRunnerTest, SameScenarioGivesTheSameOutputTwiceInOneProcess) {
    // A restart and saved progress in between: the second run must start afresh.
    std::string path = Write("twice.json", R"({"setup": {"scene": "Level_001", "preferences": {"total_coins": 7}}, "steps": [
        {"swipe": "Sheep", "direction": "right"},
        {"wait_until": {"active": "CompleteScreen/NoThanksButton"}, "timeout": 15},
        {"tap": "CompleteScreen/NoThanksButton"},
        {"restart": {"scene": "Level_002"}},
        {"expect": [{"pref": "total_coins", "equals": 62}, {"stars": "Level_001", "equals": 3}, {"log": "Completed", "equals": 1}]}]})");
    ASSERT_EQ(Run(path), 0) << output;
    std::string first = output;
    ASSERT_EQ(Run(path), 0) << output;
    // Compares the raw text, so frame numbers and the order of keys must repeat too.
    EXPECT_EQ(output, first);
}

TEST_F(ScenarioRunnerTest, KeptDataDirectoryHoldsTheSavedFileAndIsNeverPlayedOver) {
    std::string path = Write("keep.json", R"({"setup": {"scene": "Level_001", "saved": {"hints_left_count": 4}}, "steps": [{"wait": 0.1}]})");
    app::scenario::RunnerOptions options;
    options.keep_data = (dir / "kept").string();
    std::ostringstream out, err;
    ASSERT_EQ(ScenarioRunner::RunFile(path, options, out, err), 0) << err.str();
    // Data is kept in a subdirectory named after the scenario file without its extension, here
    // keep for keep.json.
    std::ifstream saved(dir / "kept" / "keep" / "saved_data.json");
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("hints_left_count"), std::string::npos);
    // The directory now holds the first run's save, so the runner refuses with status 2 and does
    // not clear it.
    EXPECT_EQ(ScenarioRunner::RunFile(path, options, out, err), 2) << "a second run would start on old data";
    EXPECT_NE(err.str().find("is not empty"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, SeveralFilesGiveTheWorstStatus) {
    std::string pass = Write("pass.json", R"({"setup": {"scene": "Level_001"}, "steps": [{"expect": {"scene": "Level_001"}}]})");
    std::string fail = Write("fail.json", R"({"setup": {"scene": "Level_001"}, "steps": [{"expect": {"scene": "Level_002"}}]})");
    // An array that is never closed, so this file gives 2 before any step runs.
    std::string broken = Write("broken.json", "[");
    std::ostringstream out, err;
    EXPECT_EQ(ScenarioRunner::RunFiles({pass, fail}, {}, out, err), 1);
    // The broken file comes first, which shows that neither the later pass nor the later failure
    // lowers the status.
    EXPECT_EQ(ScenarioRunner::RunFiles({broken, pass, fail}, {}, out, err), 2);
    EXPECT_EQ(ScenarioRunner::RunFiles({pass}, {}, out, err), 0);
}

}  // namespace
