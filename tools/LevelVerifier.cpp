/*
 * Checks a level from several sides and gathers what fails as text in a VerifyRow. Verify loads
 * the scene into a LevelBoard, searches it for the optimum, plays the hint asset on the same
 * board, compares scene and hints with the text form if there is one, and searches once more from
 * the text form alone. A scene that is missing, does not load or is not solved ends the check at
 * once, while later findings add up. The replay callback comes last and needs a row without
 * problems. Header and FormatRow print the rows as aligned columns.
 */
#include "tools/LevelVerifier.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "levelflow/GameManager.h"
#include "tools/LevelBoard.h"
#include "tools/LevelBuilder.h"
#include "tools/LevelImporter.h"
#include "tools/LevelSolver.h"
#include "board/BoardSolver.h"
#include "board/LevelText.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

// Only the first prefix that matches is removed, and a path with neither comes back whole.
std::string NameOf(const std::string& scene_path) {
    for (const std::string& prefix : {std::string(levelflow::GameManager::LEVELS_PATH), std::string("Scenes/")})
        if (scene_path.rfind(prefix, 0) == 0) return scene_path.substr(prefix.size());
    return scene_path;
}

// Keeps what follows the last slash, so "Scenes/Bonus_Levels/Bonus_01" gives "Bonus_01". Hint
// assets and text forms are found by this short name, without the scene's folder.
std::string SceneName(const std::string& scene_path) {
    size_t slash = scene_path.find_last_of('/');
    return slash == std::string::npos ? scene_path : scene_path.substr(slash + 1);
}

// A file that cannot be opened and one that is not valid JSON both give nullopt. The parser's
// exceptions are turned off, so bad syntax arrives as a discarded value.
std::optional<nlohmann::json> ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

}  // namespace

std::vector<std::string> LevelVerifier::AllLevels(const std::string& content_root) {
    std::vector<std::string> out;
    if (auto order = ReadJson(content_root + "/build_order.json"); order && order->contains("scenes"))
        for (const auto& s : (*order)["scenes"])
            if (s.is_string() && s.get<std::string>().rfind("Scenes/Puzzle_levels/Level_", 0) == 0) out.push_back(s.get<std::string>());
    std::vector<std::string> bonus;
    // With an error code, a missing bonus folder gives an empty range instead of an exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(content_root + "/Scenes/Bonus_Levels", ec))
        if (e.path().extension() == ".json") bonus.push_back("Scenes/Bonus_Levels/" + e.path().stem().string());
    // Directory iteration has no fixed order, so the bonus levels are sorted as text; puzzle
    // levels keep the order of the build list.
    std::sort(bonus.begin(), bonus.end());
    out.insert(out.end(), bonus.begin(), bonus.end());
    return out;
}

// row.ok stays false on the early returns, and row.optimum stays -1 until a search has succeeded.
// `error` is shared by the steps, so a message is used right after the call that set it.
VerifyRow LevelVerifier::Verify(const std::string& scene_path, const std::string& content_root, const SceneReplay& replay) {
    VerifyRow row;
    row.name = NameOf(scene_path);
    auto problem = [&](const std::string& p) { row.problems.push_back(p); };
    const std::string scene_file = content_root + "/" + scene_path + ".json";
    if (!fs::exists(scene_file)) {
        problem("no scene " + scene_path);
        return row;
    }
    LevelBoard board;
    std::string error;
    if (!board.LoadScene(scene_path, error)) {
        problem(error);
        return row;
    }
    row.budget = board.gold_move_number;
    SolveResult solved = LevelSolver::Solve(board);
    row.solve_ms = solved.seconds * 1000.0;
    row.states = solved.states;
    if (!solved.solved) {
        problem(solved.exhausted ? "search reached its state limit" : "unsolvable");
        return row;
    }
    row.optimum = solved.optimum;
    // A budget equal to the optimum passes: optimum 7 accepts 7 and reports 6. The check goes on
    // afterwards, so hint faults show in the same row.
    if (row.budget < row.optimum) problem("budget " + std::to_string(row.budget) + " below the optimum");

    const std::string name = SceneName(scene_path);
    const std::string hint_file = content_root + "/Level_Hints/Hints_" + name + ".json";
    std::optional<board::ScriptableMovesData> hints;
    {
        std::ifstream in(hint_file);
        if (!in) {
            problem("no hint asset Level_Hints/Hints_" + name);
        } else {
            std::stringstream ss;
            ss << in.rdbuf();
            hints = board::ScriptableMovesData::Parse(ss.str(), error);
            if (!hints) problem("hint asset: " + error);
        }
    }
    if (hints) {
        row.hint_moves = hints->StepCount();
        std::vector<SolveStep> steps;
        for (int i = 0; i < hints->StepCount(); ++i) {
            SolveStep s;
            s.position = hints->objects_pos[static_cast<size_t>(i)];
            platform::Vec2 d = hints->directions[static_cast<size_t>(i)];
            // A component must exceed half a unit to count, and x is tested before y. (0, 1) fails
            // both x tests and gives up; what matches none of the first three tests becomes down.
            s.dir = d.x > 0.5f ? board::DIR_RIGHT : d.x < -0.5f ? board::DIR_LEFT : d.y > 0.5f ? board::DIR_UP : board::DIR_DOWN;
            steps.push_back(s);
        }
        // `end` is read only after Replay has succeeded. The chain reports one hint problem at
        // most: a failed move, then an unfilled truck, then too many moves.
        LevelBoard::State end = 0;
        if (!LevelSolver::Replay(board, steps, end, error)) {
            problem("hint asset " + error);
        } else if (!board.Solved(end)) {
            problem("hint asset does not fill the truck");
        } else if (row.hint_moves > row.budget) {
            problem("hint asset takes " + std::to_string(row.hint_moves) + " moves, over the budget");
        }
    }

    // A level with a text form must be what the text form builds.
    const std::string text_file = content_root + "/Levels/" + name + ".txt";
    if (fs::exists(text_file)) {
        board::LevelDesc level;
        BuiltLevel built;
        if (!board::LevelText::ReadFile(text_file, level, error)) {
            problem(error);
        } else if (!LevelBuilder::Build(level, built, error)) {
            problem("text form: " + error);
        } else {
            auto shipped = ReadJson(scene_file);
            // Dumping and parsing turns the built scene into the same plain json type as the
            // file's. Member order then plays no part in the comparison, but the order of array
            // elements does.
            if (!shipped || *shipped != nlohmann::json::parse(built.scene.dump())) problem("scene differs from its text form (run build)");
            if (hints && (hints->objects_pos != built.hints.objects_pos || hints->directions != built.hints.directions))
                problem("hint asset differs from the text form's solution (run build)");
        }
    }

    // The workshop searches the board read back into its text form, without
    // the scene: it must find the optimum the board's own code proves.
    {
        board::LevelDesc level;
        board::BoardSolution plain;
        // The conditions stop at the first failure, so `error` belongs to the step that failed.
        // Format finishes its string before Parse writes into the same `level`, which makes the
        // text the only source for the search.
        if (!LevelImporter::Import(scene_path, content_root, level, error) ||
            !board::LevelText::Parse(board::LevelText::Format(level), level, error) || !board::BoardSolver::Solve(level, plain, error)) {
            problem("text form read back: " + error);
        } else if (plain.optimum != row.optimum) {
            problem("the plain board's search finds " + std::to_string(plain.optimum) + " moves");
        }
    }

    // An empty callback skips the replay. Its message lands in row.replay on success too, where
    // FormatRow shows it behind "ok".
    if (replay && hints && row.problems.empty()) {
        if (!replay(scene_path, *hints, row.replay)) problem("replay: " + row.replay);
    }
    row.ok = row.problems.empty();
    return row;
}

// `next` is the level the coming area must start with. Areas 1-20 and 21-40 move it from 1 to 21
// to 41, which fits a level_count of 40.
std::vector<std::string> LevelVerifier::CheckLevelLists(const std::string& content_root) {
    std::vector<std::string> problems;
    auto doc = ReadJson(content_root + "/Levels/LevelLists.json");
    if (!doc || !doc->contains("level_lists") || !(*doc)["level_lists"].is_array()) return {"no level lists in Levels/LevelLists.json"};
    // The numbers serve only to rank the names; two areas with equal requirements are still in
    // order.
    static const std::pair<const char*, int> REQUIREMENTS[] = {{"SUBURBS", 0}, {"FARM", 20}, {"OCEAN", 40}, {"TOWN", 60}, {"WESTERN", 80}, {"WINTER", 100}};
    int next = 1, last_requirement = -1;
    const int count = doc->value("level_count", 0);
    for (const auto& list : (*doc)["level_lists"]) {
        std::string area = list.value("area_name", "?");
        std::string req = list.value("star_requirement", "");
        int value = -1;
        for (auto& [name, v] : REQUIREMENTS)
            if (req == name) value = v;
        if (value < 0) problems.push_back(area + ": unknown star requirement '" + req + "'");
        if (value < last_requirement) problems.push_back(area + ": areas are not in order of their star requirements");
        // Keeping the maximum means later areas are measured against the highest requirement so
        // far, not just the one before.
        last_requirement = std::max(last_requirement, value);
        int first = list.value("first_level", 0), end = list.value("last_level", 0);
        if (first != next || end < first) problems.push_back(area + ": levels " + std::to_string(first) + "-" + std::to_string(end) + " do not follow level " + std::to_string(next - 1));
        // Continues from the area's own end even after a mismatch, so one gap is reported once. If
        // 22-40 follows 1-20, that area is reported and the next is expected at 41.
        next = end + 1;
    }
    if (next != count + 1) problems.push_back("the lists end at level " + std::to_string(next - 1) + ", not at " + std::to_string(count));
    if (doc->contains("bonus_levels"))
        for (const auto& b : (*doc)["bonus_levels"]) {
            std::string name = b.value("name", "");
            if (!fs::exists(content_root + "/Scenes/Bonus_Levels/" + name + ".json")) problems.push_back("bonus level " + name + " has no scene");
        }
    return problems;
}

// The column widths must stay equal to those in FormatRow, or the titles no longer stand over
// their values.
std::string LevelVerifier::Header() {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%-26s %7s %6s %5s %8s %8s  %s", "level", "optimum", "budget", "hint", "solve_ms", "states", "result");
    return buf;
}

std::string LevelVerifier::FormatRow(const VerifyRow& row) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "%-26s %7d %6d %5d %8.2f %8zu  ", row.name.c_str(), row.optimum, row.budget, row.hint_moves, row.solve_ms,
                  row.states);
    // Problems are appended to a string after the fixed columns are formatted, so the buffer's 200
    // bytes do not limit their length.
    std::string s = buf;
    if (row.ok) {
        s += "ok";
        if (!row.replay.empty()) s += " (" + row.replay + ")";
    } else {
        s += "FAIL:";
        for (const std::string& p : row.problems) s += " " + p + ";";
    }
    return s;
}

}  // namespace tools
