// The log lists: trimming to their limit every frame whether shown or not,
// the service debug log drained oldest first and filtered by its switches,
// and copying and saving the logs.
#include "tests/console/ConsoleFixture.h"

#include "console/ConsoleClipboard.h"
#include "console/ContentSDKDebugging.h"
#include "console/ContentText.h"
#include "platform/store/DataDirectory.h"
#include "services/SDKDebug.h"
#include "services/SavedData.h"

namespace slidehaul_test {
namespace {

using console::ContentSDKDebugging;
using console::ContentText;
using Pebblin::Utils::Debug::SDKDebug;
using Pebblin::Utils::Debug::ServiceName;

// Follows log lines from where they are written to the tab's list, the clipboard and the saved
// file, inside a launched game. Service lines first wait in a static queue; a frame, or a direct
// FillFromQueue call, moves them into the service tab, where the switches decide which are hidden.
// Platform lines go straight into the Logs tab. Frames also trim the lists, so tests add lines,
// run a frame and then count. The service log is reset before and after each test, as its queue
// does not end with the game.
class ContentTextTest : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        SDKDebug::ResetForTests();
    }
    void TearDown() override {
        ConsoleFixture::TearDown();
        SDKDebug::ResetForTests();
        // The copying test's writer refers to a local string of that test, so it must not be left
        // for later tests.
        console::ConsoleClipboard::writer = nullptr;
    }
    ContentText& Logs() { return *Console().console.content_logs; }
    ContentText& SdkLogs() { return *Console().console.content_sdk_debugging_logs; }
    // The last switch of a service: the one that decides.
    console::SDKDebuggingEntry& Switch(const std::string& title) {
        auto& entries = ContentSDKDebugging::instance->entries;
        // Searched from the end, because a service can have more than one switch with the same
        // title.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->textTitle == title) return *it;
        // ADD_FAILURE records the failure but does not leave the function, so some entry still has
        // to be returned.
        ADD_FAILURE() << "no switch " << title;
        return entries.front();
    }
    // Compares just the first line of each visible row, which leaves out whatever the tab appends
    // below it. A row without a line break is taken whole.
    std::vector<std::string> ShownSdkLines() {
        std::vector<std::string> out;
        for (const auto& line : SdkLogs().transform_content_list)
            if (!line.hidden) out.push_back(line.full_text.substr(0, line.full_text.find('\n')));
        return out;
    }
};

TEST_F(ContentTextTest, TheFiftyFirstLineRemovesTheOldestInTheNextFrameShownOrNot) {
    Launch();
    // The console must be closed here, or the test would not show that trimming also works out of
    // sight.
    ASSERT_FALSE(Console().console_active);
    ContentText& logs = Logs();
    logs.transform_content_list.clear();
    for (int i = 1; i <= 51; ++i) logs.AddLog("line " + std::to_string(i), console::LOG_LOG);
    // Adding does not trim by itself: the list may exceed its limit until the next frame.
    EXPECT_EQ(logs.transform_content_list.size(), 51u);
    Frames(1);
    // The services may log in the frame as well; the list holds its newest 50.
    EXPECT_LE(logs.transform_content_list.size(), 50u);
    // The rows are searched rather than indexed, since lines logged by the services can shift
    // positions.
    bool oldest_kept = false, newest_kept = false;
    for (const auto& line : logs.transform_content_list) {
        oldest_kept = oldest_kept || line.full_text == "line 1";
        newest_kept = newest_kept || line.full_text == "line 51";
    }
    EXPECT_FALSE(oldest_kept);
    EXPECT_TRUE(newest_kept);
    // A flood of log lines in one frame is cut back in the next.
    for (int i = 0; i < 500; ++i) platform::Log::Info("flood");
    Frames(1);
    EXPECT_EQ(logs.transform_content_list.size(), 50u);
}

TEST_F(ContentTextTest, ServiceLinesAreDrainedOldestFirstAndShownByTheirSwitch) {
    Launch();
    SDKDebug::InitDebugService(ServiceName::SuperAwesome);
    SDKDebug::InitDebugService(ServiceName::Chartboost);
    console::SDKDebuggingEntry& super_awesome = Switch("SuperAwesome");
    EXPECT_EQ(super_awesome.textButton, "Disabled");
    // The queue is drained before the list is cleared. Otherwise lines waiting since the launch
    // would arrive in the next frame, ahead of this test's own.
    SdkLogs().FillFromQueue();
    SdkLogs().transform_content_list.clear();
    SDKDebug::Log(ServiceName::SuperAwesome, "SuperAwesome: Load interstitial ad");
    SDKDebug::Log(ServiceName::Chartboost, "Chartboost: Show video");
    SDKDebug::Log(ServiceName::SuperAwesome, "SuperAwesome: Event interstitial ad loaded");
    SDKDebug::Log(ServiceName::HuaweiAds, "HuaweiAds: no switch");
    Frames(1);
    EXPECT_TRUE(SDKDebug::Queue().empty());
    // At least the four lines from above, including the one whose service has no switch; the
    // services may add more.
    ASSERT_GE(SdkLogs().transform_content_list.size(), 4u);
    // rfind with position 0 matches only at the very start, so this tests for a prefix.
    EXPECT_EQ(SdkLogs().transform_content_list.front().full_text.rfind("SuperAwesome: Load interstitial ad\n", 0), 0u);
    EXPECT_TRUE(SdkLogs().transform_content_list.front().is_debug_log);
    // Every switch is off at first: the lines are kept, hidden.
    EXPECT_TRUE(ShownSdkLines().empty());
    // One toggle changes the caption, saves the setting, puts the service in test mode and filters
    // the rows already in the list again.
    super_awesome.Toggle();
    EXPECT_EQ(super_awesome.textButton, "Enabled");
    EXPECT_EQ(Pebblin::SavedData::GetInt("SDKDebugging_SuperAwesome_enabled", 0), 1);
    EXPECT_TRUE(SDKDebug::IsServiceInTestMode(ServiceName::SuperAwesome));
    EXPECT_EQ(ShownSdkLines(), (std::vector<std::string>{"SuperAwesome: Load interstitial ad", "SuperAwesome: Event interstitial ad loaded"}));
    // New lines follow the switch at once; a service without a switch stays hidden.
    SDKDebug::Log(ServiceName::SuperAwesome, "SuperAwesome: Show interstitial ad");
    Frames(1);
    EXPECT_EQ(ShownSdkLines().size(), 3u);
    super_awesome.Toggle();
    EXPECT_TRUE(ShownSdkLines().empty());
    // The switch is read back at the next launch.
    Switch("Chartboost").Toggle();
    Launch();
    // The relaunch builds new switches, so the service is registered again and its switch looked
    // up anew. The earlier reference is not used past this point.
    SDKDebug::InitDebugService(ServiceName::Chartboost);
    EXPECT_EQ(Switch("Chartboost").textButton, "Enabled");
}

TEST_F(ContentTextTest, TheServiceQueueStaysBoundedWhileNothingDrainsIt) {
    // Written before any launch, so no tab is there to empty the queue.
    for (size_t i = 0; i < SDKDebug::MAX_QUEUED_LOGS + 10; ++i) SDKDebug::Log(ServiceName::Kidoz, "Kidoz: " + std::to_string(i));
    EXPECT_EQ(SDKDebug::Queue().size(), SDKDebug::MAX_QUEUED_LOGS);
    // The newest entry is at the front and the oldest at the back. Ten lines too many push out
    // numbers 0 to 9, which leaves 10 as the oldest.
    EXPECT_EQ(SDKDebug::Queue().back().message, "Kidoz: 10");
    // Drained into a list that keeps its own limit.
    Launch();
    Frames(2);
    EXPECT_EQ(SdkLogs().transform_content_list.size(), static_cast<size_t>(SdkLogs().rows_limit));
    bool newest_kept = false;
    // The last line written is number 1009: 1010 lines counted from 0. The line break after it
    // makes the match cover the whole number.
    for (const auto& line : SdkLogs().transform_content_list) newest_kept = newest_kept || line.full_text.starts_with("Kidoz: 1009\n");
    EXPECT_TRUE(newest_kept);
}

TEST_F(ContentTextTest, CopyingTheLogsPutsTheStateLinesAndEveryLineOnTheClipboard) {
    Launch();
    std::string clipboard;
    console::ConsoleClipboard::writer = [&](const std::string& text) { clipboard = text; };
    // Both lists are emptied so that the start of the copied text is known exactly.
    Logs().transform_content_list.clear();
    Console().console.content_versions->transform_content_list.clear();
    Logs().AddLog("first", console::LOG_LOG);
    Console().console.content_versions->AddLog("PebblinAds 1.0\n", 0);
    Logs().CopyLogs(false);
    // Each row is followed by a line break. The version block already ends in one, so an empty
    // line comes after it.
    EXPECT_TRUE(clipboard.starts_with("first\nPebblinAds 1.0\n\n")) << clipboard;
    EXPECT_NE(clipboard.find("AdServices.state: "), std::string::npos);
    EXPECT_TRUE(AnyLogHolds("Logs were coppied"));
    SdkLogs().FillFromQueue();
    SdkLogs().transform_content_list.clear();
    SDKDebug::InitDebugService(ServiceName::SuperAwesome);
    SDKDebug::Log(ServiceName::SuperAwesome, "SuperAwesome: Load");
    SdkLogs().FillFromQueue();
    SdkLogs().CopyLogs(true);
    EXPECT_TRUE(clipboard.starts_with("SuperAwesome: Load\n")) << clipboard;
    // With true, the state lines are left out and the service log stands alone.
    EXPECT_EQ(clipboard.find("AdServices.state"), std::string::npos);
}

TEST_F(ContentTextTest, SavingTheLogsWritesTheFileOrSaysItCouldNot) {
    // A fixed clock keeps the hour and minute in the file name the same between this test's calls
    // and the save itself.
    console::ConsoleText::clock = [] { return std::chrono::system_clock::time_point(std::chrono::hours(24 * 365)); };
    Launch();
    Logs().AddLog("kept line", console::LOG_LOG);
    const std::string name = ContentText::LogsFileName(false);
    EXPECT_EQ(name, "_com.pebblin.slidehaul_" + console::ConsoleText::LocalHoursMinutes() + "_logs.txt");
    EXPECT_EQ(ContentText::LogsFileName(true), "_com.pebblin.slidehaul_" + console::ConsoleText::LocalHoursMinutes() + "_sdk_logs.txt");
    const std::string path = platform::DataDirectory::Path() + "/" + name;
    ASSERT_TRUE(Logs().SaveLogs(false));
    std::ifstream file(path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Searched for, not compared whole, as the file also holds lines from the launch.
    EXPECT_NE(text.find("kept line\n"), std::string::npos);
    EXPECT_TRUE(AnyLogHolds("Logs were saved in: " + path));
    // A directory where the file should go: the write fails and says so.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    // Forgets the first save's success message, which would otherwise make the last check fail.
    log.clear();
    EXPECT_FALSE(Logs().SaveLogs(false));
    EXPECT_TRUE(AnyLogHolds("Logs could not be saved in: " + path));
    EXPECT_FALSE(AnyLogHolds("Logs were saved in"));
}

}  // namespace
}  // namespace slidehaul_test
