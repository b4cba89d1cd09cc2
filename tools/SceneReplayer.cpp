/*
 * Runs the game in two ways: inside this process, to play a solution through the scene, and as a
 * child process, to take a screenshot. Play starts the runtime, swipes one piece per hint step,
 * asks the level sim for the result and shuts the runtime down. Its temporary data directory is
 * made on the first call, emptied before each run and removed by the destructor. Screenshot picks
 * an executable and goes through RunProgram, which collects the child's output and status.
 */
#include "tools/SceneReplayer.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Runtime.h"
#include "board/SlideObject.h"
#include "levelflow/LevelSim.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/SavedData.h"

#ifndef SLIDEHAUL_GAME_BINARY
#define SLIDEHAUL_GAME_BINARY ""
#endif

namespace tools {

namespace fs = std::filesystem;

// The environment variable wins, then the path set at build time, then a neighbour of this tool:
// from /x/build/tools/prog it looks for /x/build/app/slidehaul. The bare name at the end leaves
// the search to PATH, through execvp.
std::string SceneReplayer::DefaultBinary() {
    if (const char* env = std::getenv("SLIDEHAUL_GAME"); env && *env) return env;
    if (fs::exists(SLIDEHAUL_GAME_BINARY)) return SLIDEHAUL_GAME_BINARY;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = self.parent_path().parent_path() / "app" / "slidehaul";
        if (fs::exists(beside)) return beside.string();
    }
    return "slidehaul";
}

// argv must hold at least the program name, since its first entry is what gets executed.
int SceneReplayer::RunProgram(const std::vector<std::string>& argv, std::string& out) {
    out.clear();
    int pipe_fd[2];
    if (pipe(pipe_fd) != 0) return -1;
    pid_t pid = fork();
    if (pid < 0) {
        close(pipe_fd[0]);
        close(pipe_fd[1]);
        return -1;
    }
    if (pid == 0) {
        dup2(pipe_fd[1], STDOUT_FILENO);
        int null_fd = open("/dev/null", O_WRONLY);
        if (null_fd >= 0) dup2(null_fd, STDERR_FILENO);
        close(pipe_fd[0]);
        close(pipe_fd[1]);
        std::vector<char*> args;
        // execvp wants a null-terminated array of mutable char pointers. The pointers borrow from
        // argv, which outlives the call.
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached when execvp fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent, which would otherwise run or be written twice.
        _exit(127);
    }
    // The parent must drop its own write end; while it is open, the read loop below never sees the
    // end of the output.
    close(pipe_fd[1]);
    char buf[4096];
    // The pipe is emptied before waiting: a child that fills it would block in its write, and the
    // parent would wait forever.
    for (ssize_t n; (n = read(pipe_fd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(pipe_fd[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // Status 127 is what the child reports when it could not execute, so it becomes -1, as does an
    // end by a signal.
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
    return -1;
}

SceneReplayer::~SceneReplayer() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!data_dir.empty()) fs::remove_all(data_dir, ec);
}

bool SceneReplayer::Play(const std::string& scene_path, const board::ScriptableMovesData& hints, std::string& message) {
    if (data_dir.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "slidehaul-levels-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own mutable buffer;
        // data_dir is set only once the directory exists.
        if (!mkdtemp(tmpl.data())) {
            message = "cannot create a temporary data directory";
            return false;
        }
        data_dir = tmpl;
    }
    // Every level starts from a player who has seen nothing yet.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data_dir, ec)) fs::remove_all(e.path(), ec);
    app::RuntimeOptions options;
    options.content_dir = content;
    options.data_dir = data_dir;
    if (!app::Runtime::Start(options)) {
        message = "the game runtime did not start";
        return false;
    }
    // The one-time hint tutorial holds play until the hints are opened; the
    // replay plays the solution itself, as a player who has seen it.
    Pebblin::SavedData::SetInt("hint_tutorial_showed", 1);
    // From here on the runtime is up, so failures set a message and fall through to the Shutdown
    // at the end instead of returning.
    bool ok = false;
    if (!app::Runtime::LoadFirstScene(scene_path)) {
        message = "the scene did not load";
    } else {
        // The sim advances the game through this callback, one runtime step per call. It lives in
        // the inner block, so it is gone before the runtime shuts down.
        levelflow::LevelSim player([](float dt) { app::Runtime::Step(dt); });
        std::string error;
        if (!player.WaitUntilPlayable(error)) {
            message = error;
        } else {
            ok = true;
            for (int i = 0; i < hints.StepCount() && ok; ++i) {
                // The piece standing where the step says, as the hints find it.
                const platform::Vec3 at = hints.objects_pos[static_cast<size_t>(i)];
                // Pieces are looked up afresh for each step because earlier swipes have moved
                // them. The limit is on the squared distance, so 1e-6 allows about 0.001 units of
                // rounding.
                std::string path;
                for (board::SlideObject* s : platform::Engine::FindObjectsOfType<board::SlideObject>())
                    if ((s->transform()->Position() - at).SqrLength() < 1e-6f) path = s->game_object->Path();
                if (path.empty()) {
                    message = "step " + std::to_string(i + 1) + ": no piece at its position";
                    ok = false;
                    break;
                }
                platform::Vec2 d = hints.directions[static_cast<size_t>(i)];
                std::vector<levelflow::SimStep> parsed;
                std::string bad;
                const char* swipe = d.x > 0.5f ? "right" : d.x < -0.5f ? "left" : d.y > 0.5f ? "up" : "down";
                // The step is handed over as a JSON script with a single entry, which is why the
                // first parsed step is taken below.
                if (!levelflow::LevelSim::ParseSteps(nlohmann::json::array({{{"object", path}, {"swipe", swipe}}}), parsed, bad)) {
                    message = bad;
                    ok = false;
                    break;
                }
                const levelflow::SimStep& step = parsed[0];
                nlohmann::json r = player.Play(step, i);
                if (std::getenv("LEVELS_DEBUG")) std::fprintf(stderr, "%s\n", r.dump().c_str());
            }
            if (ok) {
                nlohmann::json last = player.Finish();
                // "stars" may be absent or not a number; both count as 0, so such a run cannot
                // pass.
                int stars = last.value("stars", nlohmann::json()).is_number() ? last["stars"].get<int>() : 0;
                bool completed = last.value("completed", false);
                ok = completed && stars == 3;
                message = completed ? "completed, " + std::to_string(stars) + " stars, " + std::to_string(last.value("frames", 0)) + " frames"
                                    : "not completed: platform " + last.value("platform_state", std::string("?")) + ", " +
                                          std::to_string(last.value("on_platform", 0)) + " on the truck";
            }
        }
    }
    app::Runtime::Shutdown();
    return ok;
}

bool SceneReplayer::Screenshot(const std::string& game_binary, const std::string& scene_path, const std::string& png, std::string& error) {
    std::string exe = game_binary.empty() ? DefaultBinary() : game_binary;
    std::string out;
    int rc = RunProgram({exe, "--scene", scene_path, "--frames", "2", "--screenshot", png}, out);
    // A zero status is not enough: the picture must also be there. A program that could not be
    // started shows up as status -1 in the message.
    if (rc != 0 || !fs::exists(png)) {
        error = "'" + exe + " --scene " + scene_path + " --frames 2 --screenshot " + png + "' failed (status " + std::to_string(rc) + ")";
        return false;
    }
    return true;
}

}  // namespace tools
