// The outbox against the local services server: messages kept on disk until
// the server took them, hits grouped into batches, back-off after failures,
// the bound on what is kept, and the id that lets the server count a
// message once.
#include "services/Outbox.h"

#include <sys/stat.h>

#include <chrono>
#include <set>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/Http.h"

#include <nlohmann/json.hpp>
#include "services/ServiceRandom.h"
#include "tests/store/TempDir.h"
#include "tests/tools/LocalServices.h"
#include "tools/services/ServicesServer.h"

namespace {

using Pebblin::Outbox;
using services_server::ServicesServer;

class OutboxOnServer : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        std::string error;
        ASSERT_TRUE(slidehaul_test::StartTrustedServer(server, dir.Path(), &error)) << error;
        // Jitter at its top: back-off times are exact.
        Pebblin::ServiceRandom::SetSourceForTests([] { return 1.0; });
        outbox.Open(journal());
    }
    void TearDown() override {
        platform::Http::CancelAll();
        outbox.Close();
        Pebblin::ServiceRandom::SetSourceForTests(nullptr);
        platform::Settings::Clear();
        server.Stop();
    }
    std::string journal() const { return dir.File("outbox.sqlite"); }
    std::string Collect(int n) const { return server.BaseUrl() + "/collect?v=1&t=event&ec=e" + std::to_string(n); }
    std::string Tracker(int n) const { return server.BaseUrl() + "/tracker?action=a" + std::to_string(n); }

    // Frames of 50 ms until the outbox has nothing it may send now.
    void Settle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            platform::Http::Wait(20);
            outbox.Update(0.05);
        } while (!outbox.Idle() && std::chrono::steady_clock::now() < deadline);
    }
    // The "ec" or "action" of every message the server took, in arrival order.
    std::vector<std::string> Taken(const std::string& kind, const std::string& key) const {
        std::vector<std::string> names;
        for (const auto& request : server.Received(kind))
            for (const auto& [k, v] : request.query)
                if (k == key) names.push_back(v);
        return names;
    }
    void Fail(int status) {
        services_server::Behaviour b;
        b.events_status = status;
        server.SetBehaviour(b);
    }

    slidehaul_test::TempDir dir;
    ServicesServer server;
    Outbox& outbox = Outbox::Shared();
};

TEST(OutboxBackOff, DoublesPerFailureUpToTheCapWithJitterBelow) {
    struct Case {
        int failures;
        double jitter;
        double seconds;
    };
    const Case cases[] = {{1, 1.0, 2.0}, {2, 1.0, 4.0}, {3, 1.0, 8.0}, {8, 1.0, 256.0}, {9, 1.0, 300.0},
                          {60, 1.0, 300.0}, {1, 0.0, 1.0}, {3, 0.5, 6.0}, {9, 0.0, 150.0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Outbox::BackOffSeconds(c.failures, 2.0, 300.0, c.jitter), c.seconds)
            << c.failures << " failures, jitter " << c.jitter;
    }
}

TEST(OutboxBatch, OnlyCollectionEndpointsHaveABatchAddress) {
    EXPECT_EQ(Outbox::BatchAddress("https://a.test/collect?v=1&t=event"), "https://a.test/batch");
    EXPECT_EQ(Outbox::BatchAddress("https://a.test/g/collect"), "https://a.test/g/batch");
    EXPECT_EQ(Outbox::BatchAddress("https://a.test/tracker?x=/collect"), "");
    EXPECT_EQ(Outbox::BatchAddress("https://a.test/ledgerly?category=ads"), "");
}

TEST(OutboxQueueTime, TheWaitIsAddedToTheHitsQueueTime) {
    struct Case {
        const char* query;
        long long waited_ms;
        const char* sent;
    };
    const Case cases[] = {{"v=1&t=event&qt=250&xid=5", 3000, "v=1&t=event&qt=3250&xid=5"},
                          {"v=1&t=event", 1500, "v=1&t=event&qt=1500"},
                          {"qt=10&v=1", 90, "qt=100&v=1"},
                          {"v=1&t=event&qt=7", 0, "v=1&t=event&qt=7"},
                          {"v=1&aqt=5", 20, "v=1&aqt=5&qt=20"}};
    for (const Case& c : cases) EXPECT_EQ(Outbox::WithQueueTime(c.query, c.waited_ms), c.sent) << c.query;
}

TEST_F(OutboxOnServer, AHitSentLateCarriesItsWholeWaitInItsQueueTime) {
    double now = 5000.0;
    outbox.wall_clock = [&now] { return now; };
    Fail(503);
    outbox.Add(Collect(0) + "&qt=40");
    outbox.Add(Collect(1));
    Settle();
    // The game is quit and launched again an hour and a half later.
    platform::Http::CancelAll();
    outbox.Close();
    now += 5400.0;
    server.SetBehaviour({});
    outbox.Open(journal());
    outbox.Flush(5.0);
    EXPECT_EQ(Taken("analytics", "qt"), (std::vector<std::string>{"5400040", "5400000"}));
    outbox.wall_clock = nullptr;
}

TEST_F(OutboxOnServer, WhatWasNotSentGoesAtTheNextLaunchAndIsCountedOnce) {
    Fail(503);
    for (int i = 0; i < 5; ++i) outbox.Add(Tracker(i));
    Settle();
    EXPECT_EQ(outbox.Pending(), 5u);
    EXPECT_TRUE(server.Received("tracker").empty());
    EXPECT_GT(outbox.RetryIn(), 0.0);
    // The journal file is the player's: this user's only.
    struct stat st {};
    ASSERT_EQ(::stat(journal().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);

    // A launch that ends without a word: nothing was sent, all is on disk.
    platform::Http::CancelAll();
    outbox.Close();
    server.SetBehaviour({});
    outbox.Open(journal());
    EXPECT_EQ(outbox.Pending(), 5u);
    Settle();
    EXPECT_EQ(Taken("tracker", "action"), (std::vector<std::string>{"a0", "a1", "a2", "a3", "a4"}));
    EXPECT_EQ(outbox.Pending(), 0u);
    EXPECT_EQ(outbox.Sent(), 5u);

    // Sent again (an answer lost on the way): the server knows the ids.
    const auto first = server.RequestsOfKind("tracker").back();
    platform::Http::Get(server.BaseUrl() + first.target);
    for (int i = 0; i < 100 && platform::Http::PendingCount() > 0; ++i) platform::Http::Wait(20);
    EXPECT_TRUE(server.RequestsOfKind("tracker").back().duplicate);
    EXPECT_EQ(server.Received("tracker").size(), 5u);
}

TEST_F(OutboxOnServer, AFailedAddressWaitsForItsBackOffThenTriesAgain) {
    platform::Settings::Merge({{"outbox_retry_base_ms", 1000}});
    Fail(503);
    outbox.Add(Tracker(0));
    Settle();
    ASSERT_EQ(server.RequestsOfKind("tracker").size(), 1u);
    EXPECT_DOUBLE_EQ(outbox.RetryIn(), 1.0);
    server.SetBehaviour({});
    // Game frames before the back-off ran out send nothing.
    outbox.Update(0.5);
    for (int i = 0; i < 5; ++i) platform::Http::Wait(10);
    EXPECT_EQ(server.RequestsOfKind("tracker").size(), 1u);
    outbox.Update(0.6);
    Settle();
    EXPECT_EQ(Taken("tracker", "action"), std::vector<std::string>{"a0"});
}

TEST_F(OutboxOnServer, HitsThatWaitTogetherGoAsBatchesOfTwentyInOrder) {
    Fail(503);
    for (int i = 0; i < 45; ++i) outbox.Add(Collect(i));
    Settle();
    server.SetBehaviour({});
    server.ClearRequests();
    outbox.Flush(5.0);
    EXPECT_EQ(outbox.Pending(), 0u);
    std::vector<std::string> expected;
    for (int i = 0; i < 45; ++i) expected.push_back("e" + std::to_string(i));
    EXPECT_EQ(Taken("analytics", "ec"), expected);
    size_t batched = 0;
    for (const auto& request : server.Received("analytics")) batched += request.path == "/batch";
    EXPECT_EQ(batched, 45u) << "20, 20 and 5 hits in three posts";
}

TEST_F(OutboxOnServer, AFullOutboxDropsTheOldestAndCountsThem) {
    platform::Settings::Merge({{"outbox_capacity", 3}});
    Fail(503);
    for (int i = 0; i < 5; ++i) outbox.Add(Tracker(i));
    EXPECT_EQ(outbox.Pending(), 3u);
    EXPECT_EQ(outbox.Dropped(), 2u);
    Settle();
    server.SetBehaviour({});
    outbox.Flush(5.0);
    // a0 was in flight when it was dropped from the journal: its first try may
    // have failed or not, but it is never tried again.
    EXPECT_EQ(Taken("tracker", "action"), (std::vector<std::string>{"a2", "a3", "a4"}));
}

TEST_F(OutboxOnServer, AMessageRefusedForGoodIsDroppedNotRetried) {
    outbox.Add(server.BaseUrl() + "/nowhere?x=1");
    Settle();
    EXPECT_EQ(outbox.Pending(), 0u);
    EXPECT_EQ(outbox.Dropped(), 1u);
    EXPECT_EQ(outbox.Add("http://127.0.0.1:1/collect?v=1"), "only https addresses are fetched");
    EXPECT_EQ(outbox.Pending(), 0u);
}

TEST_F(OutboxOnServer, ABrokenJournalIsMovedAsideAndANewOneKeepsWorking) {
    outbox.Close();
    {
        FILE* f = std::fopen(journal().c_str(), "w");
        std::fputs("this is not a database, but a long enough line of text to look like a file header", f);
        std::fclose(f);
    }
    outbox.Open(journal());
    outbox.Add(Tracker(7));
    Settle();
    EXPECT_EQ(Taken("tracker", "action"), std::vector<std::string>{"a7"});
    struct stat st {};
    EXPECT_EQ(::stat((journal() + ".corrupt").c_str(), &st), 0);
}

}  // namespace
