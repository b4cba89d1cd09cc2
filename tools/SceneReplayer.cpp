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

#ifndef SLIDEHAUL_GAME_BINARY
#define SLIDEHAUL_GAME_BINARY ""
#endif

namespace tools {

namespace fs = std::filesystem;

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
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(pipe_fd[1]);
    char buf[4096];
    for (ssize_t n; (n = read(pipe_fd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(pipe_fd[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
    return -1;
}

bool SceneReplayer::Ready(const std::string& game_binary, std::string& why) {
    binary = game_binary.empty() ? DefaultBinary() : game_binary;
    std::string out;
    int rc = RunProgram({binary, "sim", "--help"}, out);
    if (rc != 0) {
        why = "cannot run '" + binary + " sim' (build the slidehaul target, or pass --game, or --no-sim)";
        return false;
    }
    return true;
}

bool SceneReplayer::Play(const std::string& scene_path, const board::ScriptableMovesData& hints, std::string& message) {
    (void)scene_path;
    (void)hints;
    message = "the game has no sim command yet";
    return false;
}

bool SceneReplayer::Screenshot(const std::string& game_binary, const std::string& scene_path, const std::string& png, std::string& error) {
    std::string exe = game_binary.empty() ? DefaultBinary() : game_binary;
    std::string out;
    int rc = RunProgram({exe, "--scene", scene_path, "--frames", "2", "--screenshot", png}, out);
    if (rc != 0 || !fs::exists(png)) {
        error = "'" + exe + " --scene " + scene_path + " --frames 2 --screenshot " + png + "' failed (status " + std::to_string(rc) + ")";
        return false;
    }
    return true;
}

}  // namespace tools
