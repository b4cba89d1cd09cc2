// The local services server as the game's HTTPS client sees it: documents,
// recorded requests, the control path, and the executable's command line.
#include "tools/services/ServicesServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Settings.h"
#include "platform/net/Http.h"
#include "tests/store/TempDir.h"

// POSIX leaves the declaration of environ to the program; the spawned server below gets its
// environment through it.
extern char** environ;

namespace slidehaul_test {

namespace {

// Gives up after 500 waits and returns the request as it then stands, so a caller that depends on
// the answer has to check it.
std::shared_ptr<platform::HttpRequest> Fetch(const std::string& url) {
    auto request = platform::Http::Get(url);
    for (int i = 0; i < 500 && !request->done; ++i) platform::Http::Wait(20);
    return request;
}

}  // namespace

// Gives each test a server of its own, with documents and certificate in one temporary folder, and
// points the HTTP client at that certificate.
class ServicesServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(root.File("com.pebblin.slidehaul.android.json"))
            << R"({"info": {"bundle_id": "com.pebblin.slidehaul"}, "settings": {"ledgerly_url": ""}})";
        services_server::Options options;
        options.root = root.Path();
        options.certificate_dir = root.Path();
        // Makes the server write its own addresses into the documents it serves, which
        // ServesDocumentsWithItsOwnEndpointsAndRecordsRequests relies on.
        options.fill_endpoints = true;
        std::string error;
        ASSERT_TRUE(server.Start(options, &error)) << error;
        // Clearing comes first, as it would otherwise drop the certificate setting made on the
        // next line.
        platform::Settings::Clear();
        platform::Settings::SetString("http_ca_file", server.CertificatePath());
    }
    // The client's requests are cancelled while the server still runs. The settings are shared by
    // the whole process, so they are cleared to keep this server's certificate out of the next
    // test.
    void TearDown() override {
        platform::Http::CancelAll();
        server.Stop();
        platform::Settings::Clear();
    }

    // Declared before the server and so destroyed after it: the folder outlives the server that
    // uses it.
    TempDir root;
    services_server::ServicesServer server;
};

TEST_F(ServicesServerTest, ABatchIsOneRequestPerHitAndAnIdTakenTwiceIsADuplicate) {
    // Each line of the body is one hit, so this single POST is recorded as two requests.
    auto post = platform::Http::Post(server.BaseUrl() + "/batch", "v=1&t=event&ec=a&event_id=e1\nv=1&t=event&ec=b&event_id=e2\n",
                                     "text/plain");
    for (int i = 0; i < 500 && !post->done; ++i) platform::Http::Wait(20);
    ASSERT_EQ(post->error, platform::HttpError::None) << post->error_message;
    // The second hit again, alone, as a sender would after a lost answer.
    ASSERT_EQ(Fetch(server.BaseUrl() + "/collect?v=1&t=event&ec=b&event_id=e2")->error, platform::HttpError::None);
    const auto hits = server.RequestsOfKind("analytics");
    // Two hits from the batch and one from /collect. The event id is matched across both paths, so
    // e2 is marked as a duplicate though it came another way; Received leaves it out and counts
    // two.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].path, "/batch");
    EXPECT_EQ(hits[0].event_id, "e1");
    EXPECT_EQ(hits[1].event_id, "e2");
    EXPECT_FALSE(hits[1].duplicate);
    EXPECT_TRUE(hits[2].duplicate);
    EXPECT_EQ(server.Received("analytics").size(), 2u);

    // Refusing: answered 503, and not taken.
    services_server::Behaviour refusing;
    refusing.events_status = 503;
    server.SetBehaviour(refusing);
    EXPECT_EQ(Fetch(server.BaseUrl() + "/tracker?action=show&event_id=e3")->status, 503);
    EXPECT_TRUE(server.Received("tracker").empty());
}

TEST_F(ServicesServerTest, ServesDocumentsWithItsOwnEndpointsAndRecordsRequests) {
    // The document is found by the last part of the path; the folders before it do not matter, and
    // the query is only recorded.
    auto document = Fetch(server.BaseUrl() + "/some/prefix/com.pebblin.slidehaul.android.json?lang=de");
    ASSERT_TRUE(document->done);
    EXPECT_EQ(document->status, 200);
    auto json = nlohmann::json::parse(document->text);
    EXPECT_EQ(json["settings"]["ledgerly_url"], server.BaseUrl() + "/ledgerly");
    EXPECT_EQ(json["settings"]["ad_tracker_link"], server.BaseUrl() + "/tracker");

    EXPECT_EQ(Fetch(server.BaseUrl() + "/com.other.android.json")->status, 404);
    // %2F decodes to a slash, so this name would lead out of the document folder; it must be
    // answered like an unknown document.
    EXPECT_EQ(Fetch(server.BaseUrl() + "/..%2Fsecret.android.json")->status, 404);
    EXPECT_EQ(Fetch(server.BaseUrl() + "/ledgerly?msg=a%26b%20c&x=1")->text, "ok");
    EXPECT_EQ(Fetch(server.BaseUrl() + "/v3/insert/temp_event?title=test")->status, 200);

    const auto requests = server.Requests();
    // The two requests answered 404 are recorded as well, at indexes 1 and 2, which puts the
    // ledgerly request at 3.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].kind, "config");
    EXPECT_EQ(requests[0].query, (std::vector<std::pair<std::string, std::string>>{{"lang", "de"}}));
    EXPECT_EQ(requests[3].kind, "ledgerly");
    // The target keeps the request as it was sent, while the query holds decoded values: %26
    // becomes an ampersand inside the value instead of starting a new parameter.
    EXPECT_EQ(requests[3].target, "/ledgerly?msg=a%26b%20c&x=1");
    EXPECT_EQ(requests[3].query[0].second, "a&b c");
    EXPECT_EQ(requests[4].kind, "event");
    auto line = nlohmann::json::parse(requests[3].ToJsonLine());
    EXPECT_EQ(line["query"]["msg"], "a&b c");
    EXPECT_EQ(line["status"], 200);

    // One line per recorded request. The count stays at five, so the listing does not include the
    // request that asked for it.
    const std::string listed = Fetch(server.BaseUrl() + "/_requests")->text;
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 5);
}

TEST_F(ServicesServerTest, HandsOutTheHouseAdsCatalogueAndItsPictures) {
    auto catalog = Fetch(server.HouseAdsUrl());
    ASSERT_TRUE(catalog->done);
    ASSERT_EQ(catalog->error, platform::HttpError::None) << catalog->error_message;
    nlohmann::json document = nlohmann::json::parse(catalog->text);
    ASSERT_EQ(document["creatives"].size(), 3u);
    for (const auto& creative : document["creatives"]) {
        // rfind with position 0 can only match at the start, which makes this a prefix test.
        EXPECT_EQ(creative["click_url"].get<std::string>().rfind("https://www.example.com/games/", 0), 0u);
        auto picture = Fetch(server.BaseUrl() + "/house-ads/" + creative["image"].get<std::string>());
        ASSERT_EQ(picture->status, 200) << creative.dump();
        // A PNG file begins with these eight bytes, so a picture is recognised without decoding
        // it.
        EXPECT_EQ(picture->text.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
    EXPECT_EQ(Fetch(server.BaseUrl() + "/house-ads/images/missing.png")->status, 404);
    // One catalogue, three pictures and the missing one make five; a 404 counts here too.
    EXPECT_EQ(server.RequestsOfKind("house_ads").size(), 5u);
    // A test's own set replaces the drawn one.
    server.SetHouseAds({R"({"creatives": []})", {{"x.png", "not a picture"}}});
    EXPECT_EQ(Fetch(server.HouseAdsUrl())->text, R"({"creatives": []})");
    EXPECT_EQ(Fetch(server.BaseUrl() + "/house-ads/images/x.png")->text, "not a picture");
}

TEST_F(ServicesServerTest, TheControlPathChangesHowDocumentsAreAnswered) {
    const std::string document_url = server.BaseUrl() + "/com.pebblin.slidehaul.android.json";
    // Fetched before any control request, as the reference the altered answers are compared with.
    const std::string full = Fetch(document_url)->text;
    struct Case {
        const char* control;
        long status;
        std::function<bool(const std::string&)> body_ok;
    };
    // Control values stay in force until changed, so each case after the first starts with
    // reset=1. Without it, the 404 and HTML body of the first case would carry over. Status and
    // body are independent: the 500 answer still has the full document.
    const Case cases[] = {
        {"body=html&status=404", 404, [](const std::string& b) { return b.rfind("<!DOCTYPE html>", 0) == 0; }},
        {"reset=1&status=500", 500, [&](const std::string& b) { return b == full; }},
        {"reset=1&body=empty", 200, [](const std::string& b) { return b.empty(); }},
        {"reset=1&body=truncated", 200, [&](const std::string& b) { return !b.empty() && b.size() < full.size() && full.rfind(b, 0) == 0; }},
        {"reset=1", 200, [&](const std::string& b) { return b == full; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        ASSERT_EQ(Fetch(server.BaseUrl() + "/_control?" + c.control)->text, "ok");
        auto answer = Fetch(document_url);
        EXPECT_EQ(answer->status, c.status);
        EXPECT_TRUE(c.body_ok(answer->text)) << answer->text;
    }
    // Control requests are not recorded.
    EXPECT_EQ(server.RequestsOfKind("config").size(), 6u);
    EXPECT_TRUE(server.RequestsOfKind("other").empty());
}

TEST_F(ServicesServerTest, AHeldAnswerComesOnRelease) {
    Fetch(server.BaseUrl() + "/_control?hold=1");
    auto held = platform::Http::Get(server.BaseUrl() + "/com.pebblin.slidehaul.android.json");
    // The request is recorded before its answer is sent, so its appearance shows that the server
    // has it and is holding it back.
    for (int i = 0; i < 500 && server.Requests().empty(); ++i) platform::Http::Wait(20);
    ASSERT_EQ(server.Requests().size(), 1u);
    // Gives the client further chances to receive an answer, so that `done` staying false means
    // something.
    for (int i = 0; i < 5; ++i) platform::Http::Wait(10);
    EXPECT_FALSE(held->done);
    server.Release();
    for (int i = 0; i < 500 && !held->done; ++i) platform::Http::Wait(20);
    EXPECT_EQ(held->status, 200);
}

// The executable: prints where it listens, writes the game's settings file,
// answers over HTTPS with its throw-away certificate, stops on SIGTERM.
TEST(ServicesServerCommand, ListensAndWritesGameSettings) {
    TempDir root;
    std::ofstream(root.File("com.pebblin.slidehaul.android.json")) << R"({"info": {}, "settings": {}})";
    const std::string settings_path = root.File("game-settings.json");
    // A key already in the settings file, which the executable must keep when it adds its own.
    std::ofstream(settings_path) << R"({"aes_default_iv": "KeepThisIvValue1"})";
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes into the pipe, and the child drops the read end, which only
    // this process uses.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Port 0 lets the system pick a free port, so the real number has to be read from the line the
    // server prints.
    std::vector<std::string> args = {SLIDEHAUL_SERVICES_BINARY, "--port", "0", "--root", root.Path(),
                                     "--cert-dir", root.Path(), "--game-settings", settings_path};
    // The pointers lead into the strings of `args`, which must stay unchanged until the spawn; the
    // list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a child that exits early ends the pipe, and read returns
    // 0 instead of leaving the loop to wait out all its rounds.
    close(out[1]);

    std::string first_line;
    pollfd ready{out[0], POLLIN, 0};
    // A read may bring only part of the line, so pieces are joined until a newline appears. Up to
    // 500 polls of 20 ms bound the wait at about ten seconds.
    for (int i = 0; i < 500 && first_line.find('\n') == std::string::npos; ++i) {
        if (poll(&ready, 1, 20) <= 0) continue;
        char buffer[512];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        first_line.append(buffer, static_cast<size_t>(n));
    }
    // Parsed without exceptions: a missing or broken line gives a value that is not an object, and
    // the assertion then prints what was received.
    auto listening = nlohmann::json::parse(first_line.substr(0, first_line.find('\n')), nullptr, false);
    ASSERT_TRUE(listening.is_object()) << first_line;
    EXPECT_EQ(listening["event"], "listening");
    const int port = listening["port"];
    EXPECT_GT(port, 0);

    auto settings = nlohmann::json::parse(std::ifstream(settings_path));
    EXPECT_EQ(settings["app_config_primary_url"], "https://primary.localhost:" + std::to_string(port) + "/");
    EXPECT_EQ(settings["aes_default_iv"], "KeepThisIvValue1");
    // The file held no such key before, so the executable must have added it.
    EXPECT_EQ(settings["aes_default_password"].get<std::string>().size(), 50u);
    platform::Settings::Clear();
    // From here the client works only from what the settings file says: its certificate, and the
    // secondary host for the fetch.
    platform::Settings::SetString("http_ca_file", settings["http_ca_file"].get<std::string>());
    auto document = Fetch(settings["app_config_secondary_url"].get<std::string>() + "com.pebblin.slidehaul.android.json");
    EXPECT_EQ(document->status, 200) << document->error_message;
    // The command line did not ask for endpoints to be filled in, and the document comes back
    // exactly as written.
    EXPECT_EQ(document->text, R"({"info": {}, "settings": {}})");

    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    // WIFEXITED is false for a process killed by a signal, so this requires the server to handle
    // SIGTERM and exit with 0. The waitpid above also keeps the child from staying behind as a
    // zombie.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(out[0]);
    platform::Settings::Clear();
}

}  // namespace slidehaul_test
