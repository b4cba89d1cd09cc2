/*
 * Runs the HTTP client against a local HTTPS server and checks how transfers end: with text, a
 * status, an error kind, a timeout or a refused size. Each fixture test gets its own server, whose
 * certificate the client trusts through the "http_ca_file" setting. A test starts a request and
 * then polls, because the request completes only through Http::Wait. The escaping and base address
 * tests at the end need no server.
 */
#include "platform/net/Http.h"

#include <chrono>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/Settings.h"
#include "tests/net/TestHttpsServer.h"
#include "tests/store/TempDir.h"

using platform::Http;
using platform::HttpError;
using platform::HttpRequest;
using slidehaul_test::TestHttpsServer;

namespace {

// Waits on the transfers' sockets (no sleeping), bounded so a hung request
// fails the test instead of the run.
bool PollUntilDone(const std::shared_ptr<HttpRequest>& request) {
    // The loop may also end because time ran out, so callers have to check the result.
    // steady_clock is not moved by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request->done && std::chrono::steady_clock::now() < deadline) Http::Wait(50);
    return request->done;
}

class HttpFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Settings::Clear();
        // Runs on the server's side, not on the test's thread, and captures nothing, so it needs
        // no lock. The query is already cut off, and a path not named here gets the default reply,
        // 200 with "ok".
        server = std::make_unique<TestHttpsServer>(dir.Path(), [](const std::string& target) {
            TestHttpsServer::Reply reply;
            // rfind from position 0 can only match at the start, so this is a prefix test.
            if (target.rfind("/missing", 0) == 0) reply.status = 404;
            if (target == "/to-http") {
                reply.status = 302;
                // Leads from https to plain http, which the client must not follow.
                reply.location = "http://127.0.0.1:9/plain";
            }
            if (target == "/to-https") {
                reply.status = 302;
                // A relative target stays on this https server, so it is followed to "/hello".
                reply.location = "/hello";
            }
            if (target == "/hello") reply.body = "hello there";
            if (target == "/big") reply.body = std::string(300000, 'x');
            return reply;
        });
        ASSERT_TRUE(server->Running());
        // Has to follow the server's construction, which writes the certificate.
        platform::Settings::SetString("http_ca_file", server->CertificatePath());
    }
    void TearDown() override {
        // Transfers are static state of Http, so one left by a failed test would otherwise run on
        // into the next test.
        Http::CancelAll();
        platform::Settings::Clear();
    }
    // Declared before the server and so destroyed after it: the directory with the certificate and
    // key outlives the server that uses them.
    slidehaul_test::TempDir dir;
    std::unique_ptr<TestHttpsServer> server;
};

}  // namespace

TEST_F(HttpFixture, GetsTextOverVerifiedTls) {
    auto request = Http::Get(server->BaseUrl() + "/hello?x=1");
    EXPECT_FALSE(request->done) << "completes only through polling";
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request->error, HttpError::None) << request->error_message;
    EXPECT_EQ(request->status, 200);
    EXPECT_EQ(request->text, "hello there");
    // The handler matched "/hello" without the query, while the server records the raw target, so
    // this shows that the query was really sent.
    EXPECT_EQ(server->Targets().back(), "/hello?x=1");
    EXPECT_EQ(Http::PendingCount(), 0);
}

TEST_F(HttpFixture, ErrorKinds) {
    struct Case {
        std::string url;
        HttpError error;
        long status;
    };
    // A closed port: bind one and close it again.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the kernel pick a free one; getsockname then reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    const int closed_port = ntohs(address.sin_port);
    ::close(probe);

    // Protocol covers bad statuses, a redirect to plain http and schemes other than https; the
    // refused redirect keeps its status of 302. Connection covers a peer that cannot be reached or
    // whose certificate does not match the host.
    const Case cases[] = {
        {server->BaseUrl() + "/missing", HttpError::Protocol, 404},
        {server->BaseUrl() + "/to-http", HttpError::Protocol, 302},
        {server->BaseUrl() + "/to-https", HttpError::None, 200},
        {"http://127.0.0.1:" + std::to_string(server->Port()) + "/hello", HttpError::Protocol, 0},
        {"ftp://127.0.0.1/file", HttpError::Protocol, 0},
        {"https://127.0.0.1:" + std::to_string(closed_port) + "/", HttpError::Connection, 0},
        // The certificate names 127.0.0.1 and localhost only.
        {"https://127.0.0.2:" + std::to_string(server->Port()) + "/hello", HttpError::Connection, 0},
    };
    for (const Case& c : cases) {
        auto request = Http::Get(c.url);
        ASSERT_TRUE(PollUntilDone(request)) << c.url;
        EXPECT_EQ(request->error, c.error) << c.url << ": " << request->error_message;
        // Zero marks a case whose status is not compared; it is not an expected value.
        if (c.status) {
            EXPECT_EQ(request->status, c.status) << c.url;
        }
    }
}

TEST_F(HttpFixture, RejectsUntrustedCertificate) {
    platform::Settings::SetString("http_ca_file", "");
    auto request = Http::Get(server->BaseUrl() + "/hello");
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request->error, HttpError::Connection);
    // The server records a target for each request it handles, so an empty list shows that the
    // transfer ended before a request got through.
    EXPECT_TRUE(server->Targets().empty()) << "nothing is sent to an unverified peer";
}

TEST_F(HttpFixture, TimesOutOnSilentPeer) {
    // Accepts TCP connections (the kernel's backlog) but never speaks TLS.
    int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
    // 300 ms is far below the 20 seconds PollUntilDone allows, so a request that finishes here was
    // ended by the client's own limit.
    platform::Settings::Merge(nlohmann::json{{"http_timeout_ms", 300}});
    auto request = Http::Get("https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request->error, HttpError::Timeout) << request->error_message;
    ::close(silent);
}

TEST_F(HttpFixture, DroppedRequestStillCompletes) {
    // The returned pointer is dropped at once, so the client has to keep the request alive itself.
    // PendingCount is then the only way left to see it finish.
    Http::Get(server->BaseUrl() + "/fire-and-forget");
    EXPECT_EQ(Http::PendingCount(), 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Http::PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) Http::Wait(50);
    EXPECT_EQ(Http::PendingCount(), 0);
    EXPECT_EQ(server->Targets().back(), "/fire-and-forget");
}

TEST(HttpEscape, QueryValues) {
    EXPECT_EQ(Http::EscapeQueryValue("saved_data_error_v2"), "saved_data_error_v2");
    // Escapes are a percent sign and two uppercase hex digits. A space becomes %20 and not a plus,
    // a slash is escaped too, and "~", "." and "-" stay as they are.
    EXPECT_EQ(Http::EscapeQueryValue("a b&c=d?e#f/\"\n~.-"), "a%20b%26c%3Dd%3Fe%23f%2F%22%0A~.-");
    // Escaping works byte by byte, so one two-byte UTF-8 character gives two escapes.
    EXPECT_EQ(Http::EscapeQueryValue("\xC3\xA9"), "%C3%A9");
}

TEST(HttpBase, FromSettings) {
    platform::Settings::Clear();
    EXPECT_EQ(Http::BaseAddress("events_base_url"), "");
    platform::Settings::SetString("events_base_url", "https://events.test//");
    // Both trailing slashes are removed, so a path that starts with a slash can be appended
    // directly.
    EXPECT_EQ(Http::BaseAddress("events_base_url"), "https://events.test");
    platform::Settings::Clear();
}

TEST_F(HttpFixture, ResponsesAreCappedInSize) {
    // The body is 300000 bytes, three times this cap.
    platform::Settings::Merge(nlohmann::json{{"http_max_response_bytes", 100000}});
    auto big = Http::Get(server->BaseUrl() + "/big");
    ASSERT_TRUE(PollUntilDone(big));
    EXPECT_EQ(big->error, HttpError::Protocol);
    EXPECT_NE(big->error_message.find("larger than 100000 bytes"), std::string::npos) << big->error_message;
    EXPECT_TRUE(big->text.empty()) << "no part of a body beyond the cap is kept";

    // A cap equal to the body's size still lets it through: only a larger body is refused.
    platform::Settings::Merge(nlohmann::json{{"http_max_response_bytes", 300000}});
    auto fits = Http::Get(server->BaseUrl() + "/big");
    ASSERT_TRUE(PollUntilDone(fits));
    EXPECT_EQ(fits->error, HttpError::None) << fits->error_message;
    EXPECT_EQ(fits->text.size(), 300000u);
}
