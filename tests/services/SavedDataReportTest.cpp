// Error reports reach a local HTTPS server: the path, the query keys in
// order, percent-encoded values, and at most five per launch.
#include "services/SavedData.h"

#include <chrono>

#include "platform/net/Http.h"
#include "platform/store/Files.h"
#include "services/Outbox.h"
#include "tests/net/TestHttpsServer.h"
#include "tests/services/SavedDataFixture.h"

using Pebblin::SavedData;

namespace {

// A list of pairs, not a map, so that the order of the keys and a key that comes twice both stay
// visible to the tests.
struct Query {
    std::string path;
    std::vector<std::pair<std::string, std::string>> fields;  // raw, as sent
};

// Splits before anything is decoded, so an encoded "&" inside a value does not start a new field.
// "/p?a=1&b" gives the path "/p" and the fields a with "1" and b with an empty value.
Query Split(const std::string& target) {
    Query query;
    size_t mark = target.find('?');
    query.path = target.substr(0, mark);
    if (mark == std::string::npos) return query;
    std::string rest = target.substr(mark + 1);
    size_t start = 0;
    // The comparison includes the end of the text, so "a=1&" gives a second, empty field and a
    // stray "&" shows up in the count.
    while (start <= rest.size()) {
        size_t amp = rest.find('&', start);
        std::string field = rest.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        size_t eq = field.find('=');
        // Splits at the first "=", so later ones stay in the value. Without any, substr(0, npos)
        // takes the whole field as the key.
        query.fields.emplace_back(field.substr(0, eq), eq == std::string::npos ? "" : field.substr(eq + 1));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return query;
}

// Turns "%C3%A9" into the two bytes C3 A9. A "+" stays a plus, a "%" with fewer than two
// characters after it is copied as it is, and two characters that are no hex number make stoi
// throw, which fails the test.
std::string Decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Until the outbox has nothing in flight and nothing it may send now.
void DrainRequests() {
    // Returns quietly when the 20 seconds are over; the count of received requests in the caller
    // then fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto& outbox = Pebblin::Outbox::Shared();
    while ((platform::Http::PendingCount() > 0 || !outbox.Idle()) && std::chrono::steady_clock::now() < deadline) {
        platform::Http::Wait(50);
        outbox.Update(0.05);
    }
}

class SavedDataReports : public slidehaul_test::SavedDataFixture {
protected:
    void SetUp() override {
        SavedDataFixture::SetUp();
        server = std::make_unique<slidehaul_test::TestHttpsServer>(root.Path());
        ASSERT_TRUE(server->Running());
    }
    // Kept out of SetUp so that a test can choose when reports get an address, or leave it out.
    void Configure() {
        platform::Settings::SetString("events_base_url", server->BaseUrl() + "/");
        platform::Settings::SetString("http_ca_file", server->CertificatePath());
    }
    void TearDown() override {
        // Requests are cancelled and the outbox closed while the server still stands, so nothing
        // is left trying to reach it.
        platform::Http::CancelAll();
        Pebblin::Outbox::Shared().Close();
        server.reset();
        SavedDataFixture::TearDown();
    }
    std::unique_ptr<slidehaul_test::TestHttpsServer> server;
};

}  // namespace

TEST_F(SavedDataReports, SkippedSavesReportAtMostFivePerLaunch) {
    Launch();
    Configure();
    // The byte FF cannot occur in UTF-8, so each save below is skipped and has an error to report.
    SavedData::SetString("bad", "\xFF not UTF-8");
    // Seven failing saves for a limit of five: the last two send nothing and do not raise
    // error_counter.
    for (int i = 0; i < 7; ++i) SavedData::Save();
    DrainRequests();
    auto targets = server->Targets();
    ASSERT_EQ(targets.size(), 5u);
    EXPECT_EQ(SavedData::error_counter, 5);
    for (const std::string& target : targets) {
        Query query = Split(target);
        EXPECT_EQ(query.path, "/v3/insert/temp_event");
        ASSERT_EQ(query.fields.size(), 6u) << target;
        const char* keys[] = {"title", "bundle_id", "param1", "param2", "event_data", "event_id"};
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(query.fields[i].first, keys[i]) << target;
        EXPECT_EQ(query.fields[0].second, "test");
        EXPECT_EQ(query.fields[1].second, "com.pebblin.slidehaul") << "air. prefix removed";
        EXPECT_EQ(query.fields[2].second, "saved_data_error_v2");
        EXPECT_EQ(query.fields[3].second, "error_message");
        // rfind with position 0 tests that the text starts with the prefix.
        EXPECT_EQ(Decode(query.fields[4].second).rfind("SavedData::IsJsonFileValid: ", 0), 0u) << target;
        EXPECT_EQ(query.fields[4].second.find(' '), std::string::npos) << "sent unencoded";
    }

    Launch();  // the limit is per launch
    SavedData::SendError("after restart");
    DrainRequests();
    // The five from before and the one after the new launch.
    EXPECT_EQ(server->Targets().size(), 6u);
}

TEST_F(SavedDataReports, MessageCannotChangeTheKeys) {
    Launch();
    Configure();
    // Holds the characters that would break a query: sent raw, "&title=evil" would become a field
    // of its own and "#" would end the query. The count of six fields shows that neither happened.
    const std::string message = "bad path /x y&title=evil&event_data=z#frag\n\"q\" \xC3\xA9";
    SavedData::SendError(message);
    DrainRequests();
    auto targets = server->Targets();
    ASSERT_EQ(targets.size(), 1u);
    Query query = Split(targets[0]);
    ASSERT_EQ(query.fields.size(), 6u) << targets[0];
    EXPECT_EQ(query.fields[5].first, "event_id");
    EXPECT_EQ(query.fields[0].second, "test");
    EXPECT_EQ(query.fields[4].first, "event_data");
    EXPECT_EQ(Decode(query.fields[4].second), message);
}

TEST_F(SavedDataReports, BrokenFileAtLaunchIsReported) {
    Launch();
    SavedData::Save();
    // JSON that stops in the middle, so the next launch fails to read it. Configure comes before
    // that launch because the report is made during it.
    platform::Files::WriteText(SavedData::MainPath(), "{\"pairs\":[");
    Configure();
    Launch();
    DrainRequests();
    auto targets = server->Targets();
    ASSERT_EQ(targets.size(), 1u);
    const std::string data = Decode(Split(targets[0]).fields.at(4).second);
    // The report names the file, not where the player's data lies.
    EXPECT_EQ(data.rfind("SavedData::GetSavedData: Failed To read saved_data.json ", 0), 0u) << data;
    EXPECT_EQ(data.find(data_dir), std::string::npos) << data;
    EXPECT_TRUE(Logged("Failed To read " + SavedData::MainPath())) << "the log keeps the whole path";
}

TEST_F(SavedDataReports, MissingBaseAddressIsLoggedNotSent) {
    Launch();
    SavedData::SendError("nowhere to go");
    // The report is dropped at once and not queued, so there is nothing to drain before looking at
    // the server.
    EXPECT_EQ(platform::Http::PendingCount(), 0);
    EXPECT_TRUE(Logged("events_base_url"));
    EXPECT_TRUE(server->Targets().empty());
}
