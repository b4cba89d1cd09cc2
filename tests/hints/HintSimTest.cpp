// `slidehaul sim LEVEL --hints` on every shipped level: pressing the hint
// button and following each arrow wins with three stars, also after wasted
// moves the hints have to rewind, and the saved data afterwards holds the
// level's star record and the coins of the reward sequence.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct SimRun {
    std::vector<json> lines;
    int status = -1;
    const json& Last() const { return lines.back(); }
};

SimRun Sim(const std::vector<std::string>& args) {
    std::string cmd = SLIDEHAUL_BINARY;
    cmd += " sim";
    for (const std::string& a : args) cmd += " '" + a + "'";
    cmd += " 2>/dev/null";
    SimRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::string text;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) text.append(buf, n);
    r.status = pclose(p);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) r.lines.push_back(json::parse(text.substr(start, end - start), nullptr, false));
        start = end + 1;
    }
    return r;
}

json Scene(const std::string& level) {
    std::ifstream in(fs::path(SLIDEHAUL_CONTENT_DIR) / "Scenes" / "Puzzle_levels" / (level + ".json"));
    return json::parse(in, nullptr, false);
}

// The area name the level's star record must carry: its truck platform's area.
std::string AreaOf(const std::string& level) {
    static const char* names[] = {"TOWN", "OCEAN", "SUBURBS", "FARM", "WESTERN", "WINTER", "LEVEL", "STARTSCENE", "BONUS", "MAIN_MAP"};
    const json scene = Scene(level);
    for (const json& o : scene["objects"])
        for (const json& c : o.value("components", json::array()))
            if (c.value("type", "") == "TruckPlatform") return names[c.value("area_type", 2)];
    return "SUBURBS";
}

// The sliding pieces of a level, by object name.
std::vector<std::string> Pieces(const std::string& level) {
    std::vector<std::string> out;
    const json scene = Scene(level);
    for (const json& o : scene["objects"])
        if (o.value("template", "").rfind("Templates/Pieces/", 0) == 0 && o.value("template", "") != "Templates/Pieces/PlatformTile")
            out.push_back(o["name"]);
    return out;
}

std::string Record(const std::string& level) {
    return R"({"level_name":")" + level + R"(","stars_collected":3,"area_name":")" + AreaOf(level) + R"("})";
}

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(fs::path(SLIDEHAUL_CONTENT_DIR) / "Scenes" / "Puzzle_levels")) {
        std::string name = e.path().stem().string();
        if (name.rfind("Level_", 0) == 0) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The data directory of a player who won `level` by the hints, and its saved
// values: played once per process, copied into each test that starts from it.
struct HintedProfile {
    fs::path dir;
    json saved;
};

const HintedProfile* HintedProfileOf(const std::string& level) {
    static std::map<std::string, HintedProfile> played;
    static const struct RemoveAtExit {
        ~RemoveAtExit() {
            for (const auto& entry : played) fs::remove_all(entry.second.dir);
        }
    } remove_at_exit;
    if (auto it = played.find(level); it != played.end()) return &it->second;
    const fs::path dir = fs::temp_directory_path() / ("slidehaul_hintsim_" + std::to_string(::getpid()) + "_profile_" + level);
    fs::remove_all(dir);
    fs::create_directories(dir);
    SimRun r = Sim({level, "--hints", "--data-dir", dir.string()});
    if (r.lines.empty() || !r.Last().is_object()) {
        fs::remove_all(dir);
        return nullptr;
    }
    return &played.emplace(level, HintedProfile{dir, r.Last()["saved"]}).first->second;
}

class HintSim : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("slidehaul_hintsim_" + std::to_string(::getpid()) + "_" + GetParam());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Data() const { return (dir / "data").string(); }
    fs::path dir;
};

// Played by the hints alone the level keeps its no-breakage bonus; moves of
// the player's own may have broken an obstacle, and the bonus with it.
void ExpectWonByHints(const SimRun& r, const std::string& level, int coins_before, int stars_before, bool own_moves = false) {
    ASSERT_FALSE(r.lines.empty());
    const json& last = r.Last();
    ASSERT_TRUE(last.is_object()) << "last line is JSON";
    EXPECT_EQ(r.status, 0) << last.dump();
    EXPECT_EQ(last["level"], level);
    EXPECT_TRUE(last["completed"].get<bool>()) << last.dump();
    EXPECT_EQ(last["stars"], 3);
    EXPECT_TRUE(last["rewards_done"].get<bool>());
    bool broke = last["broke_stuff"].get<bool>();
    if (!own_moves) { EXPECT_FALSE(broke) << "the hints' moves break nothing"; }
    EXPECT_EQ(last["coins_counted"], broke ? 30 : 50) << "30 for the stars and, when nothing broke, the bonus of 20";
    const int screen_coins = broke ? 0 : 50;   // after a break only the rewarded ad pays
    const json& saved = last["saved"];
    EXPECT_NE(saved["levels_stars_data_key"].get<std::string>().find(Record(level)), std::string::npos) << saved.dump();
    int goal = last["goal_number"].get<int>();
    EXPECT_EQ(saved["total_coins"].get<int>() - coins_before, 5 * goal + screen_coins) << "5 per object from the truck and the screen's";
    EXPECT_EQ(saved["total_stars"].get<int>() - stars_before, 3);
    int hinted = 0;
    for (const json& l : r.lines)
        if (l.contains("hint")) {
            EXPECT_FALSE(l.contains("error")) << l.dump();
            EXPECT_TRUE(l["accepted"].get<bool>()) << l.dump();
            EXPECT_TRUE(l["moved"].get<bool>()) << l.dump();
            EXPECT_EQ(l["hint"].get<int>(), hinted++) << "each step in order";
        }
    EXPECT_GT(hinted, 0);
}

TEST_P(HintSim, FreshPlayerWinsWithThreeStarsByFollowingTheArrows) {
    const std::string level = GetParam();
    SimRun r = Sim({level, "--hints", "--data-dir", Data()});
    ExpectWonByHints(r, level, 0, 0);
    EXPECT_EQ(r.Last()["saved"]["levels_stars_data_key"], R"({"level_stars_data":[)" + Record(level) + "]}");
    EXPECT_EQ(r.Last()["saved"]["hints_left_count"], 2) << "one hint used";
}

TEST_P(HintSim, AfterWastedMovesTheHintsRewindThemFirst) {
    const std::string level = GetParam();
    // A profile that has used hints before (so Level_003's tutorial is done).
    const std::string other = level == "Level_001" ? "Level_002" : "Level_001";
    const HintedProfile* before = HintedProfileOf(other);
    ASSERT_NE(before, nullptr) << "playing " << other << " with the hints gave no saved data";
    fs::copy(before->dir, Data(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const json saved = before->saved;

    // Wasted moves: the first two pieces pushed away from the truck side, each tried once;
    // those that move are what the hints must take back.
    json waste = json::array();
    std::vector<std::string> pieces = Pieces(level);
    ASSERT_FALSE(pieces.empty());
    pieces.resize(std::min<size_t>(pieces.size(), 2));
    for (const std::string& obj : pieces)
        for (const char* d : {"left", "down", "up"}) waste.push_back({{"object", obj}, {"swipe", d}});
    fs::path file = dir / "waste.json";
    std::ofstream(file) << waste.dump();

    SimRun r = Sim({level, "--swipes", file.string(), "--hints", "--data-dir", Data()});
    ASSERT_GT(r.lines.size(), waste.size());
    int moved = 0;
    bool won_early = false;
    for (size_t i = 0; i < waste.size(); ++i) {
        moved += r.lines[i]["moved"].get<bool>();
        won_early = won_early || r.lines[i]["on_platform"] == r.Last()["goal_number"];
    }
    if (won_early) GTEST_SKIP() << "a wasted move happened to win the level";
    ASSERT_GT(moved, 0) << "some wasted move must move";
    const json& first_hint = r.lines[waste.size()];
    EXPECT_GT(first_hint.value("rewound", 0), 0) << first_hint.dump();
    EXPECT_EQ(first_hint["rewound"], r.lines[waste.size() - 1].value("undo_moves", first_hint["rewound"].get<int>()));
    ExpectWonByHints(r, level, saved["total_coins"].get<int>(), saved["total_stars"].get<int>(), true);
    if (r.Last()["broke_stuff"].get<bool>()) {
        EXPECT_NE(Scene(level).dump().find("Templates/Obstacles/"), std::string::npos) << "only an obstacle breaks";
    }
    EXPECT_EQ(r.Last()["saved"]["hints_left_count"], 1);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, HintSim, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
