/*
 * Runs the level verifier on a shipped level that must pass, on a spoiled copy that must be
 * reported, and on the lists of shipped levels. The step that plays a level in its scene is passed
 * in as a callback, so these tests replace it with a small function giving a fixed answer. The
 * spoiled copy lives in a temporary content directory, which is made the resource root for that
 * test and must be swapped back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/content/Resources.h"
#include "tools/LevelVerifier.h"

namespace fs = std::filesystem;

namespace {

// True when any reported problem contains the given text, so the tests do not depend on the full
// wording or the order of problems.
bool Has(const tools::VerifyRow& row, const std::string& what) {
    for (const std::string& p : row.problems)
        if (p.find(what) != std::string::npos) return true;
    return false;
}

TEST(LevelVerifier, ShippedLevelPassesWithReplay) {
    const std::string root = SLIDEHAUL_CONTENT_DIR;
    platform::Resources::SetRoot(root);
    int replays = 0;
    // Reports success without playing anything, and counts its calls so the test can check that
    // the verifier asked for one replay.
    tools::SceneReplay replay = [&](const std::string&, const board::ScriptableMovesData&, std::string& m) {
        ++replays;
        m = "fine";
        return true;
    };
    tools::VerifyRow row = tools::LevelVerifier::Verify("Scenes/Puzzle_levels/Level_020", root, replay);
    // On failure the formatted row is printed, which names the problems found.
    EXPECT_TRUE(row.ok) << tools::LevelVerifier::FormatRow(row);
    EXPECT_GE(row.budget, row.optimum);
    EXPECT_EQ(replays, 1);
}

// A copy of the content with one level spoiled: a budget below the
// optimum, a hint asset one move short, a failing replay.
TEST(LevelVerifier, SpoiledLevelIsReported) {
    const fs::path src = SLIDEHAUL_CONTENT_DIR;
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("levels-verify-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Scenes/Puzzle_levels");
    fs::create_directories(root / "Level_Hints");
    // Directories that stay unchanged are linked. Scenes and hints get real directories, because
    // files are written there and a link would change the shipped content.
    for (const char* shared : {"Templates", "Animations", "Levels"}) fs::create_directory_symlink(src / shared, root / shared);
    fs::copy_file(src / "build_order.json", root / "build_order.json");

    nlohmann::json scene = nlohmann::json::parse(std::ifstream(src / "Scenes/Puzzle_levels/Level_020.json"));
    // Lowers the gold move number to 1, below the optimum. The scene then also no longer matches
    // its text form, which is still the shipped one behind the "Levels" link, so this one change
    // accounts for two of the problems expected below.
    for (auto& o : scene["objects"])
        if (o["name"] == "Truck")
            for (auto& c : o["components"])
                if (c["type"] == "TruckPlatform") c["gold_move_number"] = 1;
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // verifier reads it.
    std::ofstream(root / "Scenes/Puzzle_levels/Level_020.json") << scene.dump();
    nlohmann::json hints = nlohmann::json::parse(std::ifstream(src / "Level_Hints/Hints_Level_020.json"));
    // Drops the last step, so following the hints stops short of a full truck.
    hints["steps"].erase(hints["steps"].size() - 1);
    std::ofstream(root / "Level_Hints/Hints_Level_020.json") << hints.dump();

    platform::Resources::SetRoot(root.string());
    tools::SceneReplay replay = [](const std::string&, const board::ScriptableMovesData&, std::string& m) {
        m = "not completed";
        return false;
    };
    tools::VerifyRow row = tools::LevelVerifier::Verify("Scenes/Puzzle_levels/Level_020", root.string(), replay);
    EXPECT_FALSE(row.ok);
    EXPECT_TRUE(Has(row, "below the optimum")) << tools::LevelVerifier::FormatRow(row);
    EXPECT_TRUE(Has(row, "does not fill the truck")) << tools::LevelVerifier::FormatRow(row);
    EXPECT_TRUE(Has(row, "differs from its text form")) << tools::LevelVerifier::FormatRow(row);

    // Level_021 was not copied into this directory, so the verifier must report the missing scene.
    tools::VerifyRow missing = tools::LevelVerifier::Verify("Scenes/Puzzle_levels/Level_021", root.string(), replay);
    EXPECT_TRUE(Has(missing, "no scene"));
    // The root is shared by the whole process, so it is set back before the directory it points to
    // is deleted.
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    // Removes the links themselves and does not follow them, so the shipped directories stay.
    fs::remove_all(root);
}

TEST(LevelVerifier, ShippedLevelListsCoverEveryLevel) {
    // Compared with an empty list instead of testing for emptiness, so a failure prints the
    // problems found.
    EXPECT_EQ(tools::LevelVerifier::CheckLevelLists(SLIDEHAUL_CONTENT_DIR), std::vector<std::string>{});
}

}  // namespace
