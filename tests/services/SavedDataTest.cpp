/*
 * Runs the key and value store through whole launches and then looks at what it left in its files,
 * in the preference store and in the log. The fixture's Launch starts the store again as a new
 * process would, so values have to come back from the main file, its temp and backup files or the
 * copy in the preferences. Many tests damage or remove some of these and check which source the
 * next launch used; session_num, which grows by one with each restored launch, tells a restore
 * from a new start. Where the file alone has to carry the data, the preferences are wiped before
 * the launch. The text format and its padding are also checked without a launch.
 */
#include "services/SavedData.h"

#include <regex>

#include "platform/device/Device.h"
#include "platform/store/Files.h"
#include "platform/store/Preferences.h"
#include "tests/services/SavedDataFixture.h"

using Pebblin::SavedData;
using Pebblin::SavedDataPairs;
using platform::Files;
using platform::Preferences;

namespace {

// A file that can't be read gives "<missing>" instead of an exception, so a comparison fails with
// a readable text. A check that some text is absent also holds for a missing file.
std::string Read(const std::string& path) { return Files::ReadText(path).value_or("<missing>"); }

}  // namespace

class SavedDataLaunches : public slidehaul_test::SavedDataFixture {};

TEST_F(SavedDataLaunches, FirstLaunchThenRestore) {
    Launch();
    EXPECT_TRUE(SavedData::first_run);
    EXPECT_EQ(SavedData::session_num, 1);
    ASSERT_TRUE(SavedData::player_id.has_value());
    // 16 characters in all: three digits, then 13 digits or capitals, as in "123ABCDEFGHIJKLM".
    EXPECT_TRUE(std::regex_match(*SavedData::player_id, std::regex("[0-9]{3}[0-9A-Z]{13}"))) << *SavedData::player_id;
    EXPECT_EQ(SavedData::first_launch_version_code, 1004002);
    // A floor for a time in Unix seconds, so a zero or unset clock fails.
    EXPECT_GT(SavedData::first_launch_timestamp, 1.6e9);
    EXPECT_TRUE(Logged("SavedData doesn't exist, creating new."));
    EXPECT_TRUE(SavedData::initialized);
    // The first save copies the temp file and leaves it.
    const std::string main = Read(SavedData::MainPath());
    // The five own pairs take far less room; the rest of the length is padding.
    EXPECT_EQ(main.size(), SavedData::PADDED_LENGTH);
    EXPECT_EQ(Read(SavedData::TempPath()), main);
    // There was no earlier main file that could have become the backup.
    EXPECT_FALSE(Files::Exists(SavedData::BackupPath()));
    EXPECT_EQ(Preferences::GetString("PlayerPref_has_backup"), "1");
    // The directory is remembered so that a later launch can notice that it has changed.
    EXPECT_EQ(Preferences::GetString("android_persistentDataPath"), data_dir);
    const std::string id = *SavedData::player_id;
    const double timestamp = SavedData::first_launch_timestamp;

    SavedData::SetInt("hints_left_count", 3);
    SavedData::SetDouble("ratio", 0.25);
    SavedData::Save();
    // Taken before the relaunch, because Init ends with a save that moves this text into the
    // backup file.
    const std::string before_second = Read(SavedData::MainPath());

    Launch();
    EXPECT_FALSE(SavedData::first_run);
    EXPECT_EQ(SavedData::session_num, 2);
    EXPECT_EQ(SavedData::player_id, id);
    EXPECT_DOUBLE_EQ(SavedData::first_launch_timestamp, timestamp);
    EXPECT_EQ(SavedData::first_launch_version_code, 1004002);
    EXPECT_EQ(SavedData::GetInt("hints_left_count", 0), 3);
    EXPECT_DOUBLE_EQ(SavedData::GetDouble("ratio", 0), 0.25);
    EXPECT_TRUE(RecoveredCause().empty());
    // Later saves replace the main file and keep the previous one.
    EXPECT_EQ(Read(SavedData::BackupPath()), before_second);
    EXPECT_FALSE(Files::Exists(SavedData::TempPath()));
    // Numbers are stored as strings, here "2", in the tab-indented layout that GenerateJSON
    // writes.
    EXPECT_NE(Read(SavedData::MainPath()).find("\"k\":\"session_num\",\n\t\t\t\"v\":\"2\""), std::string::npos);
}

// A save whose text the main file already holds leaves the files alone
// (no write, no sync, the backup stays the older one), also when every key
// was set again to the value it had; a real change is written as before.
TEST_F(SavedDataLaunches, ASaveOfWhatTheFileHoldsWritesNothing) {
    Launch();
    SavedData::SetInt("coins", 40);
    SavedData::Save();
    // The relaunch raises session_num and saves, so the main file holds the current state when it
    // is read. No Update runs after it, so the play time stands still and cannot change the text.
    Launch();
    const std::string main_before = Read(SavedData::MainPath());
    // With the backup gone, its return would give away that the main file was replaced.
    Files::Delete(SavedData::BackupPath());

    SavedData::SetInt("coins", 40);
    SavedData::Save();
    // The flag is cleared although nothing was written, or the store would go on seeing a change
    // to save.
    EXPECT_FALSE(SavedData::has_modifications);
    EXPECT_FALSE(Files::Exists(SavedData::BackupPath())) << "the main file was replaced with the same text";
    EXPECT_FALSE(Files::Exists(SavedData::TempPath()));
    EXPECT_EQ(Read(SavedData::MainPath()), main_before);

    SavedData::SetInt("coins", 41);
    SavedData::Save();
    EXPECT_EQ(Read(SavedData::BackupPath()), main_before);
    EXPECT_NE(Read(SavedData::MainPath()).find("\"k\":\"coins\",\n\t\t\t\"v\":\"41\""), std::string::npos);
    Launch();
    EXPECT_EQ(SavedData::GetInt("coins", 0), 41);
}

// The counters the preference store keeps are copied into the file; a save
// while they stay as they were keeps the file as it is, one after a counter
// moved writes the copy under a new revision.
TEST_F(SavedDataLaunches, CountersCopiedOnlyWhenTheyMove) {
    // Named before the launch and cleared again at the end, because the list is static and would
    // make later tests copy the counter too.
    SavedData::mirrored_preferences = {"total_coins"};
    Launch();
    Preferences::SetInt("total_coins", 12);
    SavedData::Save();
    const std::string main_before = Read(SavedData::MainPath());
    const int revision = Preferences::GetInt(SavedData::PREFERENCE_COPY_REVISION_KEY, 0);
    EXPECT_GT(revision, 0);
    Files::Delete(SavedData::BackupPath());

    // Frames in which no time passes (the game paused) and nothing moves.
    for (int frame = 0; frame < 3; ++frame) SavedData::Update(0.0);
    EXPECT_FALSE(SavedData::has_modifications);
    SavedData::Save();
    EXPECT_FALSE(Files::Exists(SavedData::BackupPath())) << "nothing new, nothing written";
    EXPECT_EQ(Read(SavedData::MainPath()), main_before);
    EXPECT_EQ(Preferences::GetInt(SavedData::PREFERENCE_COPY_REVISION_KEY, 0), revision);

    // Written to the preference store directly, past SavedData, so it is Update that has to notice
    // the change.
    Preferences::SetInt("total_coins", 13);
    SavedData::Update(0.0);
    EXPECT_TRUE(SavedData::has_modifications);
    SavedData::Save();
    EXPECT_EQ(Read(SavedData::BackupPath()), main_before);
    // One more than before: the idle frames and the save that wrote nothing did not use up a
    // revision.
    EXPECT_EQ(Preferences::GetInt(SavedData::PREFERENCE_COPY_REVISION_KEY, 0), revision + 1);
    // The copy is JSON text held inside a JSON string, so its quotes stand in the file with
    // backslashes before them.
    EXPECT_NE(Read(SavedData::MainPath()).find("\\\"total_coins\\\":13"), std::string::npos) << Read(SavedData::MainPath()).substr(0, 600);
    SavedData::mirrored_preferences.clear();
}

TEST_F(SavedDataLaunches, MainDeletedWithPreferenceCopyIntact) {
    Launch();
    const std::string id = *SavedData::player_id;
    SavedData::SetInt("total_ads_finished", 7);
    SavedData::SetString("map_data", "{\"x\":1}");
    SavedData::Save();
    // Makes this session 2, so the launch without the main file has to arrive at 3. A store
    // started anew would say 1.
    Launch();
    Files::Delete(SavedData::MainPath());

    Launch();
    EXPECT_FALSE(SavedData::first_run);
    EXPECT_EQ(SavedData::player_id, id);
    EXPECT_EQ(SavedData::session_num, 3);
    // The recorded cause marks data brought back from the preference copy. It stays empty when one
    // of the files could be read.
    EXPECT_EQ(RecoveredCause(), "file_does_not_exist");
    EXPECT_EQ(SavedData::GetInt("total_ads_finished", 0), 7);
    EXPECT_EQ(SavedData::GetString("map_data", ""), "{\"x\":1}");
    EXPECT_TRUE(SavedData::HasKey("map_data"));
    EXPECT_TRUE(Files::Exists(SavedData::MainPath())) << "Init always ends with a save";
}

TEST_F(SavedDataLaunches, BrokenMainFallsBackToTempThenBackup) {
    Launch();
    const std::string id = *SavedData::player_id;
    SavedData::SetInt("coins_in_file", 9);
    SavedData::Save();
    const std::string good = Read(SavedData::MainPath());

    // The main file's text is what breaks; the two flags say which of the other files hold the
    // good text. The texts are a record cut off after 300 characters, an empty file, and valid
    // JSON whose "pairs" is a number instead of a list.
    struct Case {
        const char* name;
        std::string main;
        bool temp;
        bool backup;
    };
    const Case cases[] = {
        {"broken main, valid temp", good.substr(0, 300), true, false},
        {"zero-length main, valid backup", "", false, true},
        {"main not the record shape, valid temp", "{\"pairs\":7}", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The launch of the round before left files of its own, which would offer a source that
        // the case does not name.
        Files::Delete(SavedData::TempPath());
        Files::Delete(SavedData::BackupPath());
        ASSERT_TRUE(Files::WriteText(SavedData::MainPath(), c.main));
        if (c.temp) Files::WriteText(SavedData::TempPath(), good);
        if (c.backup) Files::WriteText(SavedData::BackupPath(), good);
        Preferences::DeleteAll();  // the file alone has to carry the data
        Preferences::Save();
        Launch();
        EXPECT_FALSE(SavedData::first_run);
        EXPECT_EQ(SavedData::player_id, id);
        EXPECT_EQ(SavedData::GetInt("coins_in_file", 0), 9);
        EXPECT_TRUE(Logged("SavedData::GetSavedData: Failed To read " + SavedData::MainPath()));
        // No cause is recorded, since the data came from another file and not from the preference
        // copy.
        EXPECT_TRUE(RecoveredCause().empty());
        EXPECT_EQ(Preferences::GetString("coins_in_file"), "9") << "the copy is rebuilt from the file";
    }
}

TEST_F(SavedDataLaunches, UnreadableFileWithCopyLogsParseFailure) {
    Launch();
    SavedData::SetInt("level", 4);
    SavedData::Save();
    // All three files are out of use after these lines, so the preference copy is the one source
    // left. The file exists but cannot be parsed, hence a different cause than for a missing one.
    Files::WriteText(SavedData::MainPath(), "garbage");
    Files::Delete(SavedData::TempPath());
    Files::Delete(SavedData::BackupPath());
    Launch();
    EXPECT_EQ(RecoveredCause(), "file_parse_failed");
    EXPECT_EQ(SavedData::GetInt("level", 0), 4);
    // The count goes on from the copy's 1, so even a restore without a usable file is not a first
    // launch.
    EXPECT_EQ(SavedData::session_num, 2);
}

TEST_F(SavedDataLaunches, NeitherFileNorCopyIsAFirstLaunch) {
    Launch();
    const std::string id = *SavedData::player_id;
    Files::Delete(SavedData::MainPath());
    // A first launch leaves a main and a temp file but no backup, so these two deletions remove
    // all its files.
    Files::Delete(SavedData::TempPath());
    Preferences::DeleteAll();
    Preferences::Save();
    Launch();
    EXPECT_TRUE(SavedData::first_run);
    EXPECT_EQ(SavedData::session_num, 1);
    // The id is made anew and not derived from anything that outlives the data.
    EXPECT_NE(SavedData::player_id, id);
}

TEST_F(SavedDataLaunches, ChangedDataDirectory) {
    Launch();
    const std::string id = *SavedData::player_id;
    SavedData::SetString("buildings", "[1,2]");
    SavedData::Save();
    Launch();
    const std::string old_dir = data_dir;
    data_dir = root.Path() + "/moved";
    // The new directory holds no store yet, while the preferences still name the old one. That
    // difference is what gives the cause data_path_changed.
    platform::DataDirectory::SetOverride(data_dir);
    Launch();
    EXPECT_EQ(RecoveredCause(), "data_path_changed");
    EXPECT_EQ(Preferences::GetString("android_persistentDataPath"), data_dir);
    EXPECT_EQ(SavedData::player_id, id);
    EXPECT_EQ(SavedData::session_num, 3);
    EXPECT_EQ(SavedData::GetString("buildings", ""), "[1,2]");
    EXPECT_NE(Read(data_dir + "/saved_data.json").find("buildings"), std::string::npos)
        << "the old directory's data is carried over into the new file";
    // The path was updated by the launch before, so this one is an ordinary restore: no cause, and
    // the session goes from 3 to 4.
    Launch();
    EXPECT_TRUE(RecoveredCause().empty());
    EXPECT_EQ(SavedData::session_num, 4);
    EXPECT_EQ(SavedData::GetString("buildings", ""), "[1,2]");
}

// Values come back exactly after a restart, none can add pairs, and none
// makes a save be skipped. Values the quote-escaping writer can already
// express keep its exact bytes.
TEST_F(SavedDataLaunches, ValuesWithQuotesBackslashesAndNewlines) {
    struct Case {
        std::string key;
        std::string value;
        std::string after_restart;  // what GetString gives in the next launch
        std::string in_file;        // bytes expected in the file, when checked
    };
    // The injection value closes its own string and record and opens a pair that sets session_num
    // to 999. Written without escaping it would count as a pair of its own.
    const std::vector<Case> cases = {
        {"plain", "hello world", "hello world", "\"v\":\"hello world\""},
        {"json", "{\"a\":1,\"b\":\"x\"}", "{\"a\":1,\"b\":\"x\"}", "\"v\":\"{\\\"a\\\":1,\\\"b\\\":\\\"x\\\"}\""},
        {"json_escaped", "{\\\"a\\\":1}", "{\\\"a\\\":1}", "\"v\":\"{\\\\\\\"a\\\\\\\":1}\""},
        {"json_escaped_quote", "{\\\"}", "{\\\"}", ""},
        {"served_parameters", "{\"title\": \"say \\\"hi\\\"\"}", "{\"title\": \"say \\\"hi\\\"\"}", ""},
        {"quote", "say \"hi\"", "say \"hi\"", "\"v\":\"say \\\"hi\\\"\""},
        {"backslash", "C:\\path\\file", "C:\\path\\file", "\"v\":\"C:\\\\path\\\\file\""},
        {"newline", "line1\nline2\ttab\r\x01", "line1\nline2\ttab\r\x01", "\"v\":\"line1\\nline2\\ttab\\r\\u0001\""},
        {"pretty_json", "{\n  \"a\": \"b\\\"c\"\n}", "{\n  \"a\": \"b\\\"c\"\n}", ""},
        {"injection", "x\"\n\t\t},{\"k\":\"session_num\",\"v\":\"999", "x\"\n\t\t},{\"k\":\"session_num\",\"v\":\"999", ""},
        {"trailing_backslash", "{ends with \\", "{ends with \\", ""},
        {"unicode", "\xC3\xA9t\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x9A\x9A", "\xC3\xA9t\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x9A\x9A", ""},
        {"key \"with\" quote\n", "v", "v", "\"k\":\"key \\\"with\\\" quote\\n\""},
        {"empty", "", "", "\"v\":\"\""},
    };
    Launch();
    for (const Case& c : cases) SavedData::SetString(c.key, c.value);
    SavedData::SetJSON("set_json", "{\"nested\":\"q\\\"x\"}");
    SavedData::Save();
    const std::string file = Read(SavedData::MainPath());
    EXPECT_FALSE(Logged("IsJsonFileValid")) << "no value makes the save be skipped";
    for (const Case& c : cases) {
        // An empty in_file means that the exact bytes are left open and just the round trip below
        // counts.
        if (!c.in_file.empty()) {
            EXPECT_NE(file.find(c.in_file), std::string::npos) << c.key << " not written as " << c.in_file;
        }
    }

    Preferences::DeleteAll();  // read from the file alone
    Preferences::Save();
    Launch();
    EXPECT_EQ(SavedData::session_num, 2) << "an injected pair must not override the store's own";
    for (const Case& c : cases) EXPECT_EQ(SavedData::GetString(c.key, "<none>"), c.after_restart) << c.key;
    EXPECT_EQ(SavedData::GetJSON("set_json", ""), "{\"nested\":\"q\\\"x\"}");
    // The 14 cases, the one from SetJSON and the store's own five (player_id, session_num,
    // total_play_time and the two first_launch values) make 20. A value that broke out of its
    // string would raise the number.
    EXPECT_EQ(SavedData::pairs->Size(), cases.size() + 1 + 5);
}

TEST_F(SavedDataLaunches, JsonAccessors) {
    Launch();
    // SetJSON stores the text with a backslash before each quote, which GetString shows as it is
    // and GetJSON takes away again. A reader therefore has to use the getter that matches the
    // setter.
    SavedData::SetJSON("levels_stars_data_key", "{\"Level_001\":{\"stars\":3,\"area\":\"SUBURBS\"}}");
    EXPECT_EQ(SavedData::GetString("levels_stars_data_key", ""),
              "{\\\"Level_001\\\":{\\\"stars\\\":3,\\\"area\\\":\\\"SUBURBS\\\"}}");
    EXPECT_EQ(SavedData::GetJSON("levels_stars_data_key", ""), "{\"Level_001\":{\"stars\":3,\"area\":\"SUBURBS\"}}");
    // The default may be nullopt, so a caller can tell a missing key from an empty text.
    EXPECT_FALSE(SavedData::GetJSON("missing", std::nullopt).has_value());
    SavedData::Save();
    Launch();
    EXPECT_EQ(SavedData::GetJSON("levels_stars_data_key", ""), "{\"Level_001\":{\"stars\":3,\"area\":\"SUBURBS\"}}");
}

TEST_F(SavedDataLaunches, TypedGettersAndPreferenceFallback) {
    Launch();
    Preferences::SetString("only_in_prefs", "42");
    // The key was never set through SavedData, so the getter falls back to the preference store
    // and parses the text it finds there.
    EXPECT_EQ(SavedData::GetInt("only_in_prefs", 0), 42);
    SavedData::SetString("not_a_number", "12abc");
    // The whole text has to be a number; the leading 12 is not taken and the default comes back.
    EXPECT_EQ(SavedData::GetInt("not_a_number", -1), -1);
    SavedData::SetInt("negative", -17);
    EXPECT_EQ(SavedData::GetString("negative", ""), "-17");
    EXPECT_EQ(SavedData::GetInt("missing", 5), 5);
    SavedData::SetString("comma_double", "2,5");
    // A comma is read as the decimal mark, so "2,5" is 2.5 and neither 2 nor 25.
    EXPECT_DOUBLE_EQ(SavedData::GetDouble("comma_double", 0), 2.5);
    EXPECT_DOUBLE_EQ(SavedData::GetDouble("not_a_number", 8), 8);
    SavedData::DeleteKey("negative");
    EXPECT_FALSE(SavedData::HasKey("negative"));
    // Deleting has to reach both stores, or the fallback shown above would bring the value back.
    EXPECT_FALSE(Preferences::HasKey("negative"));
}

TEST_F(SavedDataLaunches, StoredDoublesDoNotFollowTheProcessLocale) {
    platform::Device::SetCulture(std::string("de_DE"));
    Launch();
    SavedData::SetDouble("d", 1.5);
    // The text is written with the decimal comma of the device's culture. The reader accepts it
    // under en_US as well, so a player who changes the language keeps the number.
    EXPECT_EQ(SavedData::GetString("d", ""), "1,5");
    SavedData::Save();
    platform::Device::SetCulture(std::string("en_US"));
    Launch();
    EXPECT_DOUBLE_EQ(SavedData::GetDouble("d", 0), 1.5);
    // The culture is an override for the whole process and would otherwise hold for the tests that
    // follow.
    platform::Device::ResetOverrides();
}

TEST_F(SavedDataLaunches, HasKeyRunsInit) {
    // Just the preference store is opened here and Launch is not called, so the Init under test is
    // the one that HasKey starts.
    Preferences::Open(prefs_path);
    EXPECT_FALSE(SavedData::initialized);
    EXPECT_TRUE(SavedData::HasKey("player_id"));
    EXPECT_TRUE(SavedData::initialized);
}

TEST(SavedDataText, Padding) {
    struct Case {
        size_t length;
        size_t padded;
        bool line_feed;
    };
    // The border is at 100000: a text of 99999 gets one character, the line feed, while one of
    // 100000 or more stays as it is.
    const Case cases[] = {{0, 100000, true}, {50, 100000, true}, {99999, 100000, true}, {100000, 100000, false},
                          {100001, 100001, false}};
    for (const Case& c : cases) {
        std::string text(c.length, 'x');
        SavedData::AddPadding(text);
        EXPECT_EQ(text.size(), c.padded) << c.length;
        if (c.length < text.size()) {
            // The padding begins with a line feed right after the text.
            EXPECT_EQ(text[c.length], '\n') << c.length;
        }
        if (c.length == 99999) {
            EXPECT_EQ(text.back(), '\n');
        }
    }
    // Length is counted as the platform counts text, not in UTF-8 bytes.
    std::string accented = "\xC3\xA9";
    SavedData::AddPadding(accented);
    // The letter is one character but two bytes, so 99999 characters are added and the text ends
    // up with 2 + 99999 = 100001 bytes.
    EXPECT_EQ(accented.size(), 100000u + 1);

    SavedDataPairs empty;
    std::string text = SavedData::GenerateJSON(empty);
    EXPECT_EQ(text, "{\n\t\"pairs\":[\n\t]\n}");
    SavedData::AddPadding(text);
    EXPECT_EQ(text.size(), 100000u);
    std::string error;
    // The padding must not disturb the parser, as files are read back with it in place.
    EXPECT_TRUE(SavedData::Parse(text, &error).has_value()) << error;

    SavedDataPairs two;
    two.Set("a", "1");
    two.Set("b", "2");
    EXPECT_EQ(SavedData::GenerateJSON(two),
              "{\n\t\"pairs\":[\n\t\t{\n\t\t\t\"k\":\"a\",\n\t\t\t\"v\":\"1\"\n\t\t},\n\t\t{\n\t\t\t\"k\":\"b\",\n\t\t\t\"v\":\"2\"\n\t\t}\n\t]\n}");
}

TEST_F(SavedDataLaunches, LargeStoreIsNotPadded) {
    Launch();
    // One value longer than the padded length, so the file has to end with the closing brace of
    // the JSON itself.
    SavedData::SetString("big", std::string(120000, 'b'));
    SavedData::Save();
    const std::string file = Read(SavedData::MainPath());
    EXPECT_GT(file.size(), 120000u);
    EXPECT_EQ(file.back(), '}');
}

TEST_F(SavedDataLaunches, PlayTimeRoundsHalfToEven) {
    Launch();
    struct Case {
        double seconds;
        const char* stored;
    };
    // A fraction of exactly one half goes to the even neighbour, so 12.5 gives 12 but 13.5 gives
    // 14. Anything off the half goes to the nearer number: 12.5001 gives 13.
    const Case cases[] = {{12.5, "12"}, {13.5, "14"}, {0.5, "0"}, {2.5, "2"}, {12.4999, "12"}, {12.5001, "13"}};
    for (const Case& c : cases) {
        SavedData::total_play_time = c.seconds;
        SavedData::Save();
        EXPECT_EQ(SavedData::GetString("total_play_time", ""), c.stored) << c.seconds;
        // If the rounded value went back into memory, each save would lose or add part of a
        // second.
        EXPECT_DOUBLE_EQ(SavedData::total_play_time, c.seconds) << "memory keeps the fraction";
    }
}

TEST_F(SavedDataLaunches, AutosaveAfterTimeoutOfFrameTime) {
    Launch();
    const double play_time = SavedData::total_play_time;
    SavedData::SetInt("autosaved", 1);
    EXPECT_TRUE(SavedData::has_modifications);
    // Three frames add up to 0.75 s and save nothing; the fourth, below, brings the timer to 1.0 s
    // and saves. Steps of 0.25 are exact in binary, so the sum has no rounding error.
    for (int frame = 0; frame < 3; ++frame) {
        SavedData::Update(0.25);
        EXPECT_EQ(Read(SavedData::MainPath()).find("autosaved"), std::string::npos) << "frame " << frame;
    }
    SavedData::SetInt("autosaved_later", 2);  // does not restart the timer
    SavedData::Update(0.25);
    const std::string file = Read(SavedData::MainPath());
    EXPECT_NE(file.find("autosaved"), std::string::npos);
    EXPECT_NE(file.find("autosaved_later"), std::string::npos);
    EXPECT_FALSE(SavedData::has_modifications);
    EXPECT_DOUBLE_EQ(SavedData::total_play_time, play_time + 1.0);

    // Time alone does not cause a save, although the play time goes on growing.
    SavedData::Update(5.0);
    EXPECT_EQ(Read(SavedData::MainPath()), file) << "nothing changed, nothing saved";

    SavedData::SetAutosaveState(false);
    SavedData::SetInt("manual", 3);
    // Far past the timeout, but with autosave off the change stays in memory. The timer still
    // counts these 2 seconds.
    SavedData::Update(2.0);
    EXPECT_EQ(Read(SavedData::MainPath()).find("manual"), std::string::npos);
    SavedData::SetAutosaveState(true);
    SavedData::SetAutosaveTimeout(0.5);
    // No time passes in this frame. It saves because the time counted so far is already above the
    // new limit of 0.5 s.
    SavedData::Update(0.0);
    EXPECT_NE(Read(SavedData::MainPath()).find("manual"), std::string::npos) << "timer ran on while disabled";

    SavedData::Update(0.0);
    SavedData::SetInt("zero_steps", 1);
    // The timer started again with the last save and steps of zero do not move it, so the change
    // stays unsaved while the game is paused.
    SavedData::Update(0.0);  // paused game time
    SavedData::Update(0.0);
    EXPECT_EQ(Read(SavedData::MainPath()).find("zero_steps"), std::string::npos);
}

TEST_F(SavedDataLaunches, InvalidValueSkipsSaveAndKeepsMain) {
    Launch();
    SavedData::SetInt("good", 1);
    SavedData::Save();
    const std::string good = Read(SavedData::MainPath());
    // The bytes FF and FE cannot occur in UTF-8, so the written text fails the check.
    SavedData::SetString("bad", "\xFF\xFE not UTF-8");
    EXPECT_TRUE(SavedData::Save()) << "the result is true even when the write was skipped";
    EXPECT_TRUE(Logged("SavedData::IsJsonFileValid: "));
    // The temp file is written and checked before the main file is touched, so a value that cannot
    // be stored costs the new changes but not the last good save.
    EXPECT_EQ(Read(SavedData::MainPath()), good);
    EXPECT_TRUE(Files::Exists(SavedData::TempPath())) << "the invalid temp file stays as written";
    EXPECT_EQ(SavedData::error_counter, 1);
}

TEST_F(SavedDataLaunches, SaveParametersFromAGivenMap) {
    Launch();
    SavedDataPairs given;
    given.Set("player_id", "123ABCDEFGHIJKLM");
    given.Set("session_num", "41");
    given.Set("total_play_time", "99");
    given.Set("first_launch_timestamp", "1700000000,5");
    given.Set("first_launch_version_code", "1000000");
    given.Set("extra", "x");
    // Saving a given map also takes over its values: the store's static members now hold what the
    // map said, as the next two checks show.
    ASSERT_TRUE(SavedData::Save(&given));
    EXPECT_EQ(SavedData::session_num, 41);
    EXPECT_DOUBLE_EQ(SavedData::first_launch_timestamp, 1700000000.5);
    EXPECT_NE(Read(SavedData::MainPath()).find("extra"), std::string::npos);

    const std::string before = Read(SavedData::MainPath());
    SavedDataPairs broken = given;
    // All five parameters have to be there and be readable. Here Save returns false before it
    // writes, unlike the skipped write of an invalid text, which still returns true.
    broken.Set("session_num", "forty");
    EXPECT_FALSE(SavedData::Save(&broken));
    EXPECT_TRUE(Logged("Failed parsing save parameters"));
    EXPECT_TRUE(Logged("Failed saving data."));
    EXPECT_EQ(Read(SavedData::MainPath()), before);
    SavedDataPairs missing = given;
    // A parameter that is missing counts like one that cannot be parsed; no default is put in its
    // place.
    missing.Erase("first_launch_version_code");
    EXPECT_FALSE(SavedData::Save(&missing));
}

TEST_F(SavedDataLaunches, ClearAndExport) {
    Launch();
    SavedData::SetInt("kept_in_prefs", 1);
    SavedData::Save();
    Launch();  // main and backup now exist
    const std::string export_path = root.Path() + "/export.json";
    SavedData::Export(*SavedData::pairs, export_path);
    std::string error;
    // The export has the format and padding of the main file, so Parse reads it in the same way.
    auto exported = SavedData::Parse(Read(export_path), &error);
    ASSERT_TRUE(exported.has_value()) << error;
    EXPECT_EQ(exported->pairs.size(), SavedData::pairs->Size());
    EXPECT_EQ(Read(export_path).size(), SavedData::PADDED_LENGTH);

    SavedData::Clear();
    EXPECT_TRUE(Logged("Data cleared from saved_data.json"));
    EXPECT_TRUE(Logged("Data cleared from saved_data_backup.json"));
    // A line is logged for a file that was there to delete. The save of the second launch left no
    // temp file, so none is named.
    EXPECT_FALSE(Logged("Data cleared from saved_data_temp.json"));
    EXPECT_FALSE(Files::Exists(SavedData::MainPath()));
    EXPECT_FALSE(Files::Exists(SavedData::BackupPath()));
    EXPECT_TRUE(SavedData::pairs->Empty());
    // The pairs are empty, so this 1 is read through the fallback to the preference store.
    EXPECT_EQ(SavedData::GetInt("kept_in_prefs", 0), 1) << "the preference store is left untouched";
}
