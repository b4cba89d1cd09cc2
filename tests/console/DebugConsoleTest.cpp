// The hidden console on the running game's services root: the tap sequence,
// the unlock field's 15 seconds, the phrase, what is remembered across
// launches, the commands, and the safe forms around the phrase.
#include "tests/console/ConsoleFixture.h"

#include "analytics/SceneFPSTracker.h"
#include "services/SavedData.h"

namespace slidehaul_test {
namespace {

using console::ActionButton;
using console::DebugConsole;

class DebugConsoleTest : public ConsoleFixture {};

TEST_F(DebugConsoleTest, SevenTapsOnTheSpotShowTheUnlockFieldForFifteenSeconds) {
    Launch();
    TapSpot(6);
    EXPECT_FALSE(Console().input_active);
    TapSpot(1);
    ASSERT_TRUE(Console().input_active);
    EXPECT_TRUE(Console().input.active);
    EXPECT_FALSE(Console().console_active);
    Seconds(14.0);
    EXPECT_TRUE(Console().input_active);
    Seconds(1.1);
    EXPECT_FALSE(Console().input_active);
    EXPECT_FALSE(Console().input.active);
    // Counting starts from nothing again: an eighth tap is the first of a new sequence.
    TapSpot(1);
    EXPECT_EQ(ActionButton::actions_couted, 1);
    EXPECT_FALSE(Console().input_active);
}

TEST_F(DebugConsoleTest, ATapElsewhereStartsTheCountAgain) {
    Launch();
    TapSpot(5);
    TapElsewhere();
    EXPECT_EQ(ActionButton::actions_couted, 0);
    TapSpot(6);
    EXPECT_FALSE(Console().input_active);
    TapSpot(1);
    EXPECT_TRUE(Console().input_active);
}

TEST_F(DebugConsoleTest, ThePhraseOpensTheConsoleUntilCloseAcrossLaunches) {
    Launch();
    TapSpot(7);
    Enter(PHRASE);
    ASSERT_TRUE(Console().console_active);
    EXPECT_TRUE(Console().console.shown);
    EXPECT_EQ(Pebblin::SavedData::GetInt(DebugConsole::KEY_SAVED_STATE, 0), 1);
    // Open, the field no longer times out.
    Seconds(20.0);
    EXPECT_TRUE(Console().console_active);
    EXPECT_TRUE(Pebblin::SceneFPSTracker::console_open && Pebblin::SceneFPSTracker::console_open());
    EXPECT_NE(Console().txtGameInfo.find("Game ID: com.pebblin.slidehaul\nScene ID: "), std::string::npos);
    EXPECT_TRUE(Console().txtGameInfo.ends_with("\nFPS: " + console::ConsoleText::Shortest(1.0f / DT))) << Console().txtGameInfo;

    Launch();
    EXPECT_TRUE(Console().console_active);
    EXPECT_TRUE(Console().input.active);
    Enter("close");
    EXPECT_FALSE(Console().console_active);
    EXPECT_EQ(Pebblin::SavedData::GetInt(DebugConsole::KEY_SAVED_STATE, 1), 0);

    Launch();
    EXPECT_FALSE(Console().console_active);
    EXPECT_FALSE(Console().input.active);
}

TEST_F(DebugConsoleTest, AWrongPhraseClosesTheFieldAtOnce) {
    Launch();
    TapSpot(7);
    Enter("not the phrase");
    EXPECT_FALSE(Console().input_active);
    EXPECT_FALSE(Console().console_active);
    EXPECT_TRUE(Console().input.input_field.empty());
}

TEST_F(DebugConsoleTest, ThePhraseIsNeverLoggedNorEchoedBack) {
    Launch();
    TapSpot(7);
    Console().input.input_field = PHRASE;
    Enter(Console().input.input_field);
    ASSERT_TRUE(Console().console_active);
    // The field is emptied as soon as it is read.
    EXPECT_TRUE(Console().input.input_field.empty());
    // Typed again into the open console, it is no command, and is not said to be one.
    const size_t lines = LogsTab().size();
    Enter(PHRASE);
    Enter(std::string(PHRASE) + " with more");
    const auto logs = LogsTab();
    EXPECT_EQ(logs.size(), lines + 1);
    EXPECT_EQ(logs.back(), "Command 'tester's' not found, use 'help' to get all commands");
    for (const std::string& line : log) EXPECT_EQ(line.find(PHRASE), std::string::npos) << line;
    for (size_t i = 0; i < lines; ++i) EXPECT_EQ(logs[i].find(PHRASE), std::string::npos) << logs[i];
}

TEST_F(DebugConsoleTest, WithoutADigestTheConsoleCannotBeOpened) {
    for (const std::string& setting : {std::string(), std::string("not a digest"), console::ConsoleText::Sha512Hex(PHRASE).substr(1)}) {
        digest = setting;
        Launch();
        // Even when it was left open by a build that had one.
        Pebblin::SavedData::SetInt(DebugConsole::KEY_SAVED_STATE, 1);
        Launch();
        EXPECT_FALSE(Console().CanUnlock());
        EXPECT_FALSE(Console().console_active) << setting;
        TapSpot(7);
        EXPECT_FALSE(Console().input.active) << setting;
        Console().OpenUnlockField();
        EXPECT_FALSE(Console().input.active) << setting;
        Console().input.active = true;   // forced: still nothing opens it
        Enter(PHRASE);
        Enter("");
        EXPECT_FALSE(Console().console_active) << setting;
    }
    EXPECT_TRUE(AnyLogHolds("debug_console_key_sha512 is not 128 lowercase hexadecimal characters"));
}

TEST_F(DebugConsoleTest, NoCommandRunsOnTheLockedConsole) {
    Launch();
    // This build gives the unlock field no commands at all.
    EXPECT_TRUE(Console().locked_command_list.empty());
    EXPECT_EQ(Console().command_list.size(), 2u);
    TapSpot(7);
    const size_t lines = LogsTab().size();
    Enter("help");
    EXPECT_FALSE(Console().input_active);
    EXPECT_EQ(LogsTab().size(), lines);
    // A command given for the unlock field runs there, and only such a one.
    int ran = 0;
    DebugConsole::AddCommand("ping", "Answers", [&](const std::string&) { ++ran; }, true);
    TapSpot(7);
    Enter("ping now");
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(Console().input_active);
    Enter("close");
    EXPECT_FALSE(Console().input_active);
}

TEST_F(DebugConsoleTest, HelpListsTheCommandsAndAnUnknownWordIsSaid) {
    Launch();
    TapSpot(7);
    Enter(PHRASE);
    Enter("help me");
    EXPECT_EQ(LogsTab().back(), "List of all available commands:\n'close' - Closes console\n'help' - List of all commands");
    EXPECT_EQ(Console().console.content_logs->transform_content_list.back().color, console::LOG_LOG);
    Enter("jump");
    EXPECT_EQ(LogsTab().back(), "Command 'jump' not found, use 'help' to get all commands");
    EXPECT_TRUE(Console().console_active);
    const size_t lines = LogsTab().size();
    Enter("");
    EXPECT_EQ(LogsTab().size(), lines);
    std::string given;
    DebugConsole::AddCommand("give", "Gives", [&](const std::string& text) { given = text; }, false);
    Enter("give coins 100");
    EXPECT_EQ(given, "give coins 100");
}

TEST_F(DebugConsoleTest, TheDeskKeyOpensTheUnlockFieldLikeTheTaps) {
    Launch();
    Console().OpenUnlockField();
    EXPECT_TRUE(Console().input_active);
    EXPECT_DOUBLE_EQ(Console().input_timeout, DebugConsole::INPUT_ACTIVATION_LIMIT);
    Seconds(16.0);
    EXPECT_FALSE(Console().input_active);
}

TEST_F(DebugConsoleTest, TheLastAdAndThePackageVersionsReachTheirTabs) {
    Launch();
    DebugConsole::UpdateLastAdInfo("Kidoz", "video", true);
    EXPECT_EQ(Console().console.content_ads->last_ad_info,
              "Last completed ad info:\nAd network: Kidoz\nAd type: video\nReward given: True\n");
    // The build's seven packages arrive at the console's set-up, one block each.
    const auto& blocks = Console().console.content_versions->transform_content_list;
    ASSERT_EQ(blocks.size(), 7u);
    EXPECT_EQ(blocks.front().full_text, "Facebook  Package: 1.1.0 October 25, 2021\nFacebook Core SDK: 11.0.0 \n");
    DebugConsole::AddSDKVersion(nullptr);
    EXPECT_EQ(blocks.size(), 7u);
    const std::vector<std::string> versions{"PebblinAds 1.2.3", "Kidoz 9.0"};
    DebugConsole::AddSDKVersion(&versions);
    ASSERT_EQ(blocks.size(), 8u);
    EXPECT_EQ(blocks.back().full_text, "PebblinAds 1.2.3\nKidoz 9.0\n");
    EXPECT_EQ(blocks.back().color, 0);
}

}  // namespace
}  // namespace slidehaul_test
