// The game killed (SIGKILL) after it recorded analytics and tracking events
// that the server had not taken yet; the next launch sends them, and the
// server takes each exactly once.
#include <csignal>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/store/TempDir.h"
#include "tests/tools/LocalServices.h"
#include "tools/services/ServicesServer.h"

namespace {

// Runs the game helper twice as a separate process on one data directory, killing the first run
// and letting the second finish. Spawn connects the child's standard output to a pipe, and the
// line read from it tells the test when events are recorded. Between the runs the outbox database
// is read directly to learn which messages are waiting. The server's request list spans both
// launches, so counting accepted ids shows losses and repeats alike.
struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;
};

Child Spawn(const std::string& data_dir, const std::string& settings, const char* mode) {
    int fds[2];
    // The default Child has pid -1, which the caller's check for a positive pid catches, as it
    // does a failed fork.
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(OUTBOX_LAUNCH_PATH, OUTBOX_LAUNCH_PATH, data_dir.c_str(), settings.c_str(), mode, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent has closed its own write end by now. Otherwise reading would not reach the end of
    // the stream when the child exits.
    return Child{pid, ::fdopen(fds[0], "r")};
}

// Blocks until the child prints a line or its output ends; in the second case the result is empty.
std::string ReadLine(FILE* in) {
    char buffer[256];
    return std::fgets(buffer, sizeof buffer, in) ? std::string(buffer) : std::string();
}

// The ids of the messages the journal holds.
std::set<std::string> JournalIds(const std::string& path) {
    std::set<std::string> ids;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT id FROM outbox", -1, &select, nullptr) == SQLITE_OK) {
            while (sqlite3_step(select) == SQLITE_ROW)
                ids.insert(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
        }
        // Finalizing a null statement does nothing, so a failed prepare needs no case of its own
        // and yields an empty set.
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return ids;
}

}  // namespace

TEST(OutboxKill, EventsRecordedBeforeAKillAreSentAtTheNextLaunchAndCountedOnce) {
    slidehaul_test::TempDir root;
    services_server::ServicesServer server;
    std::string error;
    ASSERT_TRUE(slidehaul_test::StartLocalServices(server, root.Path(), slidehaul_test::AppConfigWithWebAnalytics(), true,
                                                   &error))
        << error;
    const std::string settings = root.File("settings.json");
    slidehaul_test::WriteLocalServicesSettings(server, settings);
    const std::string data_dir = root.File("data");

    // The server takes configuration documents but no event: they stay in the outbox.
    services_server::Behaviour refusing;
    refusing.events_status = 503;
    server.SetBehaviour(refusing);
    Child first = Spawn(data_dir, settings, "answer");
    ASSERT_GT(first.pid, 0);
    // This wait is the signal for the kill: the helper prints only once at least three messages
    // are pending, then plays on.
    const std::string recorded = ReadLine(first.out);
    ::kill(first.pid, SIGKILL);
    int status = 0;
    ::waitpid(first.pid, &status, 0);
    std::fclose(first.out);
    ASSERT_EQ(recorded.rfind("recorded ", 0), 0u) << "the game ended before recording: " << recorded;
    // Confirms that the signal ended the game, so no orderly shutdown had a chance to send the
    // queue.
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::set<std::string> waiting = JournalIds(data_dir + "/outbox.sqlite");
    ASSERT_GE(waiting.size(), 3u);
    EXPECT_TRUE(server.Received("analytics").empty());
    size_t tried = 0;
    for (const auto& request : server.Requests()) tried += request.status == 503;
    EXPECT_GT(tried, 0u) << "some were tried before the kill";

    server.SetBehaviour({});
    Child second = Spawn(data_dir, settings, "resume");
    ASSERT_GT(second.pid, 0);
    const std::string sent = ReadLine(second.out);
    ::waitpid(second.pid, &status, 0);
    std::fclose(second.out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << sent;
    EXPECT_NE(sent.find("pending 0"), std::string::npos) << sent;

    // Requests refused with 503 are left out, so a message tried before the kill and accepted
    // later counts once.
    std::map<std::string, int> taken;
    for (const auto& request : server.Requests())
        if (request.status == 200 && !request.event_id.empty()) ++taken[request.event_id];
    // Looking up an absent id yields 0, so a lost message fails here just as a repeated one does.
    for (const std::string& id : waiting) EXPECT_EQ(taken[id], 1) << "message " << id;
    for (const auto& [id, count] : taken) EXPECT_EQ(count, 1) << "message " << id << " taken twice";
    EXPECT_TRUE(JournalIds(data_dir + "/outbox.sqlite").empty());
}
