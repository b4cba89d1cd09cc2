// Runs the engine demonstration scene headless, as `slidehaul --headless
// --scene Scenes/Demo --input ... --trace FILE` does, and reads its trace.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Runtime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

// Plays sixty fixed steps of the demo scene through the app runtime with a scripted button press,
// then judges the run by its trace file. TraceLines keeps the log lines and scene loads in the
// order they were written, one JSON object to a line, and At turns an entry into its index, so
// that comparing two indices compares two moments of the run. The runtime has to be shut down
// before the trace is read.
std::vector<std::string> TraceLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["event"] == "log") lines.push_back(j["line"].get<std::string>());
        if (j["event"] == "scene_load") lines.push_back("load " + j["scene"].get<std::string>());
    }
    return lines;
}

// Matches whole entries from the given index on and returns -1 when there is none, so an index
// that is built upon is first asserted to be zero or more.
int At(const std::vector<std::string>& lines, const std::string& entry, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[i] == entry) return i;
    return -1;
}

}  // namespace

TEST(DemoScene, HeadlessRunTracesTheStepsInOrder) {
    platform::Log::SetEcho(false);
    // The process id keeps test processes running at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("slidehaul_demo_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    app::RuntimeOptions o;
    o.data_dir = dir.string();
    o.trace_file = (dir / "trace.jsonl").string();
    o.input_file = std::string(SLIDEHAUL_CONTENT_DIR) + "/Demo/press_button.json";
    ASSERT_TRUE(app::Runtime::Start(o));
    ASSERT_TRUE(app::Runtime::LoadFirstScene("Scenes/Demo"));
    platform::GameObject* mover = platform::Engine::Find("Mover");
    ASSERT_NE(mover, nullptr);
    for (int i = 0; i < 30; ++i) app::Runtime::Step(0.02f);
    EXPECT_NEAR(mover->transform.Position().x, 0.6f, 1e-4f) << "moved 1 unit per second for 0.6 s";
    // The scene reloads during the run, so the mover pointer is not used after these steps.
    for (int i = 0; i < 30; ++i) app::Runtime::Step(0.02f);
    app::Runtime::Shutdown();

    auto lines = TraceLines(o.trace_file);
    int loaded = At(lines, "load Demo");
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(At(lines, "Demo: Mover Awake"), loaded + 1) << "the scene's first step follows its load";
    // Every Awake of the scene before any Start.
    EXPECT_LT(At(lines, "Demo: Keeper Awake"), At(lines, "Demo: Mover Start"));
    EXPECT_LT(At(lines, "Demo: Pulse Awake"), At(lines, "Demo: Mover Start"));
    // The template copy lives from frame 5 to frame 15.
    int spawned = At(lines, "Demo: spawned DemoCoin");
    ASSERT_GE(spawned, 0);
    EXPECT_LT(At(lines, "Demo: Coin copy Awake"), At(lines, "Demo: Coin copy Start"));
    EXPECT_LT(At(lines, "Demo: destroyed the copy"), At(lines, "Demo: Coin copy OnDestroy"));
    EXPECT_GE(At(lines, "Demo: Pulse animation event"), 0);
    EXPECT_GE(At(lines, "Demo: Mover button pressed"), 0) << "the scripted press clicked the bound button";
    // The reload replaces the scene; the keeper is not destroyed by it.
    int reload = At(lines, "load Demo", loaded + 1);
    ASSERT_GT(reload, 0);
    // Entries about the old scene's objects may be written shortly before the load entry, so an
    // index up to four places earlier is accepted.
    EXPECT_GT(At(lines, "Demo: Mover OnDestroy"), reload - 5);
    // The first search starts at the beginning and the second at the reload; the same index from
    // both means that no such line came before the reload.
    EXPECT_EQ(At(lines, "Demo: Keeper OnDestroy"), At(lines, "Demo: Keeper OnDestroy", reload)) << "kept across the reload";
    std::filesystem::remove_all(dir);
}
