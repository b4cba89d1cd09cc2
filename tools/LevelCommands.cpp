/*
 * Runs the subcommands of the slidehaul-levels tool: build, solve, verify, generate, import, code,
 * decode and preview. Each Run function takes the parsed options, hands the work to the builder,
 * solver, verifier, importer or replayer, prints the outcome and returns 0 or 1 as the exit
 * status. Level arguments pass through ScenePathOf, which accepts several short spellings, or are
 * recognised as text forms by their .txt ending. Commands that need game content call ContentRoot
 * before anything is loaded, since it sets the resource root for the whole process.
 */
#include "tools/LevelCommands.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "levelflow/GameManager.h"
#include "platform/content/Resources.h"
#include "platform/core/Log.h"
#include "tools/LevelBuilder.h"
#include "tools/LevelImporter.h"
#include "tools/LevelObstacles.h"
#include "tools/LevelSolver.h"
#include "board/LevelText.h"
#include "tools/LevelVerifier.h"
#include "workshop/ShareCode.h"
#include "tools/SceneReplayer.h"
#include "board/SceneWriter.h"

#ifndef SLIDEHAUL_CONTENT_DIR
// Used when the build doesn't define a content directory; being relative, it depends on the
// working directory.
#define SLIDEHAUL_CONTENT_DIR "content"
#endif

namespace tools {

namespace fs = std::filesystem;

namespace {

// A directory given in the options is used as it stands, even if it doesn't exist, so that a
// mistyped path isn't silently replaced. Only the built-in default falls back to "content" under
// the working directory.
std::string ContentRoot(const CommandOptions& o) {
    std::string root = o.content_dir.empty() ? std::string(SLIDEHAUL_CONTENT_DIR) : o.content_dir;
    if (!fs::is_directory(root) && o.content_dir.empty()) root = "content";
    platform::Resources::SetRoot(root);
    // The board's own diagnostics ("LOOP CRASHED") are not the tool's output.
    platform::Log::SetEcho(false);
    return root;
}

// "12", "Level_012", "Scenes/Puzzle_levels/Level_012", "Bonus_Levels/Bonus_01" -> a scene path.
std::string ScenePathOf(const std::string& arg) {
    // An argument of digits alone is a level number, padded to at least three digits: "7" becomes
    // Level_007 and "1234" becomes Level_1234. The empty string is excluded because all_of is true
    // for an empty range.
    if (!arg.empty() && std::all_of(arg.begin(), arg.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Scenes/Puzzle_levels/Level_%03d", std::atoi(arg.c_str()));
        return buf;
    }
    std::string s = arg;
    // The extension is cut off because scene paths are handled without it; LevelBuilder::Write
    // adds ".json" itself.
    if (s.size() > 5 && s.substr(s.size() - 5) == ".json") s = s.substr(0, s.size() - 5);
    // A path already under "Scenes/" is kept. A bare "Level_012" gets the puzzle level folder, and
    // anything else, such as "Bonus_Levels/Bonus_01", gets just "Scenes/" in front.
    if (s.rfind("Scenes/", 0) != 0) s = (s.rfind("Level_", 0) == 0 ? levelflow::GameManager::LEVELS_PATH : "Scenes/") + s;
    return s;
}

bool IsTextForm(const std::string& arg) { return arg.size() > 4 && arg.substr(arg.size() - 4) == ".txt"; }

std::vector<std::string> TextForms(const std::string& root) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a missing Levels folder gives an empty list instead of an exception,
    // and RunBuild reports that.
    for (const auto& e : fs::directory_iterator(root + "/Levels", ec))
        if (e.path().extension() == ".txt") out.push_back(e.path().string());
    // Directory order is unspecified, so sorting keeps the build order and its output the same
    // between runs.
    std::sort(out.begin(), out.end());
    return out;
}

void PrintSolution(const LevelBoard& board, const SolveResult& r) {
    for (size_t i = 0; i < r.moves.size(); ++i) {
        const SolveStep& s = r.moves[i];
        std::printf("  %2zu. %-18s at (%g, %g) %s\n", i + 1, board.Pieces()[static_cast<size_t>(s.piece)].name.c_str(), s.position.x,
                    s.position.z, board::DIR_NAMES[s.dir]);
    }
}

}  // namespace

int RunBuild(const CommandOptions& o) {
    const std::string root = ContentRoot(o);
    std::vector<std::string> files;
    if (o.levels.empty()) {
        files = TextForms(root);
    } else {
        // A .txt argument is used as a path. Otherwise only the last part of the scene path
        // counts: "12" becomes Level_012 and then Levels/Level_012.txt under the root.
        for (const std::string& a : o.levels) files.push_back(IsTextForm(a) ? a : root + "/Levels/" + fs::path(ScenePathOf(a)).filename().string() + ".txt");
    }
    if (files.empty()) {
        std::fprintf(stderr, "slidehaul-levels build: no text forms under %s/Levels\n", root.c_str());
        return 1;
    }
    int failures = 0;
    for (const std::string& f : files) {
        board::LevelDesc level;
        BuiltLevel built;
        std::string error;
        // Reading, building and writing stop at the first stage that fails, so error holds that
        // stage's message. The loop goes on with the other files, and one failure is enough for
        // exit status 1.
        if (!board::LevelText::ReadFile(f, level, error) || !LevelBuilder::Build(level, built, error) || !LevelBuilder::Write(built, root, error)) {
            std::fprintf(stderr, "%s: %s\n", f.c_str(), error.c_str());
            ++failures;
            continue;
        }
        // Skips seven characters, the length of "Scenes/", to keep the column short.
        std::printf("%-26s optimum %2d  budget %2d  solution %zu moves\n", board::SceneWriter::ScenePath(level).substr(7).c_str(), built.optimum,
                    built.budget, built.hints.objects_pos.size());
    }
    return failures ? 1 : 0;
}

int RunSolve(const CommandOptions& o) {
    const std::string root = ContentRoot(o);
    // Needs at least one level argument; at() throws when the list is empty.
    const std::string& arg = o.levels.at(0);
    LevelBoard board;
    std::string error;
    bool loaded = false;
    if (IsTextForm(arg)) {
        board::LevelDesc level;
        // A text form is solved straight from memory, with nothing written to disk. The budget of
        // 1 just completes the scene, since the optimum is what is being asked for.
        loaded = board::LevelText::ReadFile(arg, level, error) && board.LoadDocument(board::SceneWriter::Scene(level, 1), board::SceneWriter::ScenePath(level), error);
    } else {
        loaded = board.LoadScene(ScenePathOf(arg), error);
    }
    if (!loaded) {
        std::fprintf(stderr, "slidehaul-levels solve: %s\n", error.c_str());
        return 1;
    }
    SolveResult r = LevelSolver::Solve(board);
    if (!r.solved) {
        // Reaching the state limit leaves open whether a solution exists, so it is worded
        // differently from a finished search that found none.
        std::printf("%s: %s after %zu states (%.2f ms)\n", arg.c_str(), r.exhausted ? "state limit reached" : "no solution", r.states,
                    r.seconds * 1000);
        return 1;
    }
    std::printf("%s: optimum %d moves, %zu states, %.2f ms, %llu board walks\n", arg.c_str(), r.optimum, r.states, r.seconds * 1000,
                static_cast<unsigned long long>(board.walks));
    PrintSolution(board, r);
    return 0;
}

int RunVerify(const CommandOptions& o) {
    const std::string root = ContentRoot(o);
    std::vector<std::string> levels;
    if (o.all || o.levels.empty()) {
        levels = LevelVerifier::AllLevels(root);
    } else {
        for (const std::string& a : o.levels) levels.push_back(ScenePathOf(a));
    }
    // Stays an empty function under no_sim, which is how the verifier is told to do without a
    // replay.
    SceneReplay replay;
    SceneReplayer replayer(root);
    if (!o.no_sim) {
        // The lambda holds the replayer by reference, so the replayer has to outlive the loop
        // below.
        replay = [&](const std::string& scene, const board::ScriptableMovesData& hints, std::string& message) {
            return replayer.Play(scene, hints, message);
        };
    }
    std::printf("%s\n", LevelVerifier::Header().c_str());
    int failed = 0;
    double solve_ms = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (const std::string& scene : levels) {
        VerifyRow row = LevelVerifier::Verify(scene, root, replay);
        solve_ms += row.solve_ms;
        if (!row.ok) ++failed;
        std::printf("%s\n", LevelVerifier::FormatRow(row).c_str());
        // Levels can take a while, so each row is pushed out at once even when the output goes to
        // a pipe or file.
        std::fflush(stdout);
    }
    // The level lists are checked only in a run over all levels, not when single levels were
    // named.
    if (o.all || o.levels.empty()) {
        std::vector<std::string> lists = LevelVerifier::CheckLevelLists(root);
        for (const std::string& p : lists) std::printf("level lists: FAIL: %s\n", p.c_str());
        if (lists.empty()) std::printf("level lists: ok\n");
        // List problems are added to the failed levels: two bad levels and one bad list entry are
        // reported as 3 failed.
        failed += static_cast<int>(lists.size());
    }
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%zu levels, %d failed; solving %.1f ms in all; verify %.2f s\n", levels.size(), failed, solve_ms, total);
    return failed ? 1 : 0;
}

int RunGenerate(const CommandOptions& o) {
    // Called for its effect on the resource root and the log echo; the path itself isn't needed
    // here.
    ContentRoot(o);
    std::vector<Candidate> found = LevelGenerator::Generate(o.gen);
    if (found.empty()) {
        std::fprintf(stderr, "slidehaul-levels generate: no board met the limits\n");
        return 1;
    }
    for (const Candidate& c : found) {
        BuiltLevel built;
        std::string error;
        // Each candidate goes through the full build, which also fills in the solution that is
        // printed with the level.
        if (!LevelBuilder::Build(c.level, built, error)) {
            std::fprintf(stderr, "candidate dropped: %s\n", error.c_str());
            continue;
        }
        // Obstacles go into built.level, the copy printed below. A negative result means they
        // could not be placed, and the candidate is skipped.
        if (o.gen.obstacles > 0 && LevelObstacles::Place(built.level, o.gen.obstacles, o.gen.seed, error) < 0) {
            std::fprintf(stderr, "candidate dropped: %s\n", error.c_str());
            continue;
        }
        std::printf("# optimum %d, %d of %d first moves lead nowhere, %zu placements searched\n", c.optimum, c.dead_first_moves, c.first_moves,
                    c.placements);
        std::printf("%s\n", board::LevelText::Format(built.level).c_str());
    }
    return 0;
}

int RunImport(const CommandOptions& o) {
    const std::string root = ContentRoot(o);
    board::LevelDesc level;
    std::string error;
    if (!LevelImporter::Import(ScenePathOf(o.level), root, level, error)) {
        std::fprintf(stderr, "slidehaul-levels import: %s\n", error.c_str());
        return 1;
    }
    // Only the level text goes to standard output and errors go to standard error, so the output
    // can be redirected into a .txt file.
    std::printf("%s", board::LevelText::Format(level).c_str());
    return 0;
}

// A text form, or a shipped level read back from its scene.
int RunCode(const CommandOptions& o) {
    board::LevelDesc level;
    std::string error;
    // ContentRoot is called only on the import branch, so a text form can be encoded without any
    // content directory.
    const bool read = IsTextForm(o.level) ? board::LevelText::ReadFile(o.level, level, error)
                                          : LevelImporter::Import(ScenePathOf(o.level), ContentRoot(o), level, error);
    if (!read) {
        std::fprintf(stderr, "slidehaul-levels code: %s\n", error.c_str());
        return 1;
    }
    const std::string code = workshop::ShareCode::Encode(level);
    // An empty string is the encoder's refusal, not a code.
    if (code.empty()) {
        std::fprintf(stderr, "slidehaul-levels code: %s has what a share code cannot hold (up to 16 by 16 cells, 8 pieces of the tray, 15 flowerpots)\n",
                     o.level.c_str());
        return 1;
    }
    std::printf("%s\n", code.c_str());
    return 0;
}

int RunDecode(const CommandOptions& o) {
    board::LevelDesc level;
    const workshop::ShareCode::Error e = workshop::ShareCode::Decode(o.level, level);
    if (e != workshop::ShareCode::NONE) {
        // Indexed by the error value, so the order must follow ShareCode::Error. The empty first
        // entry fills the place of NONE, which never gets here.
        static const char* WHY[] = {"", "no code given", "a character is no letter or digit of a code", "a character is wrong or two are swapped",
                                    "the code holds no board"};
        std::fprintf(stderr, "slidehaul-levels decode: %s\n", WHY[e]);
        return 1;
    }
    std::printf("%s", board::LevelText::Format(level).c_str());
    return 0;
}

int RunPreview(const CommandOptions& o) {
    const std::string root = ContentRoot(o);
    SceneReplayer replayer(root);
    std::string error;
    if (!replayer.Screenshot(o.game_binary, ScenePathOf(o.level), o.png, error)) {
        std::fprintf(stderr, "slidehaul-levels preview: %s\n", error.c_str());
        return 1;
    }
    // The image path is printed only once the screenshot has succeeded, so a script can take it
    // from the output.
    std::printf("%s\n", o.png.c_str());
    return 0;
}

}  // namespace tools
