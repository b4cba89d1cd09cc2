// Runs the churn helper over one data directory and kills it with SIGKILL at
// random moments (during Init or after a random number of frames), 200
// times. Every restart must load a consistent store, the same player, and a
// session number and counter that never go backwards.
#include <csignal>
#include <cstdio>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/store/TempDir.h"

namespace {

// The defaults are what Spawn returns when no pipe could be made; the test's two assertions on pid
// and out catch that.
struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;
};

// Starts the helper with its standard output going into a pipe. The parent must close its own copy
// of the write end, or reading would never see the end of the output once the helper is dead.
Child Spawn(const std::string& data_dir, const std::string& prefs) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(SLIDEHAUL_CHURN_PATH, SLIDEHAUL_CHURN_PATH, data_dir.c_str(), prefs.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    return Child{pid, ::fdopen(fds[0], "r")};
}

// Returns one line with its line break, or false at the end of the output. A line longer than 511
// characters would arrive in pieces.
bool ReadLine(FILE* in, std::string* line) {
    char buffer[512];
    if (!std::fgets(buffer, sizeof buffer, in)) return false;
    *line = buffer;
    return true;
}

}  // namespace

TEST(SavedDataKill, TwoHundredKillsNeverLoseOrMixState) {
    slidehaul_test::TempDir dir;
    const std::string data_dir = dir.Path() + "/data";
    const std::string prefs = dir.Path() + "/prefs.sqlite";
    // The fixed seed repeats the same choice of runs and frame counts. Where exactly a kill lands
    // still depends on process timing.
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> frames(0, 40);
    std::uniform_int_distribution<int> percent(0, 99);

    int kills = 0, loads = 0, last_session = 0, last_counter = 0;
    std::string player;
    for (int run = 0; run < 200; ++run) {
        Child child = Spawn(data_dir, prefs);
        ASSERT_GT(child.pid, 0);
        ASSERT_NE(child.out, nullptr);
        // About 15 in 100 runs are killed without reading any output, so the kill can fall at any
        // point of startup. Such a run reports nothing, and the next loaded run is compared with
        // the last one that did.
        const bool during_init = percent(random) < 15;
        if (!during_init) {
            std::string line;
            ASSERT_TRUE(ReadLine(child.out, &line)) << "helper died before loading, run " << run;
            std::istringstream fields(line);
            std::string word, id;
            int session = 0, counter = 0, consistent = 0;
            fields >> word >> session >> counter >> consistent >> id;
            ASSERT_EQ(word, "ready") << line;
            ++loads;
            EXPECT_EQ(consistent, 1) << "mixed state at run " << run << ": " << line;
            EXPECT_GE(session, last_session) << "session_num went backwards at run " << run;
            // Equal is allowed, as a run may be killed before any new frame was saved.
            EXPECT_GE(counter, last_counter) << "saved counter went backwards at run " << run;
            if (!player.empty()) {
                EXPECT_EQ(id, player) << "a new player at run " << run;
            }
            player = id;
            last_session = session;
            last_counter = counter;
            // Waits for up to 40 frame lines, then kills. The helper does not wait for the reader,
            // so it may be further on, in the middle of a later save.
            for (int n = frames(random); n > 0 && ReadLine(child.out, &line);) --n;
        }
        ::kill(child.pid, SIGKILL);
        // Reaping the child before the next run makes sure two helpers never work on the same
        // directory at once.
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        std::fclose(child.out);
        // Only a death by SIGKILL counts, so a helper that ended or crashed by itself lowers the
        // total. The check below leaves room for ten such runs.
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;
    }
    std::printf("SIGKILL restarts: %d of 200 runs, loads checked: %d, last session_num %d, last counter %d\n", kills,
                loads, last_session, last_counter);
    EXPECT_GE(kills, 190) << "the helper should still be running when killed";
    EXPECT_GT(last_session, 100);
    EXPECT_GT(last_counter, 0);
}
