/*
 * Pins down how the static preference store relates to its SQLite file: what reads give back, when
 * a change is committed and what survives a restart, played here as Close followed by Open. The
 * store is shared by the whole process, so the fixture closes and empties it after each test, and
 * files live in a directory made for that test. To tell committed values from those merely held in
 * memory, the tests look past the store, at rows read through a second connection, at file modes
 * and at the size of the write-ahead log.
 */
#include "platform/store/Preferences.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "tests/store/TempDir.h"

using platform::Preferences;

namespace {

// Reads a key straight from the database file through a second connection,
// to see what a flush actually committed.
std::string CommittedText(const std::string& db_path, const std::string& key) {
    sqlite3* db = nullptr;
    // Stands for a row that is not there, and also for a database that cannot be opened or
    // queried, so it stays apart from a stored empty string.
    std::string result = "<absent>";
    if (sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // SQLite owns the returned text and frees it with the statement, so it is copied into
            // the string before the finalize below.
            if (sqlite3_step(stmt) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        // Finalizing a null statement does nothing, so this is right after a failed prepare too.
        sqlite3_finalize(stmt);
    }
    // SQLite usually hands out a connection even when opening fails, so the close stands outside
    // the success branch.
    sqlite3_close(db);
    return result;
}

class PreferencesFixture : public ::testing::Test {
protected:
    void TearDown() override {
        // Closing comes first, so the DeleteAll after it only empties memory and is not written to
        // the test's database.
        Preferences::Close();
        Preferences::DeleteAll();
    }
    // Destroyed after TearDown has run, so the store has let go of its files before the directory
    // is removed.
    slidehaul_test::TempDir dir;
};

}  // namespace

TEST_F(PreferencesFixture, WorksInMemoryBeforeOpen) {
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::IsOpen());
    Preferences::SetInt("total_coins", 35);
    Preferences::SetString("last_map_used", "SUBURBS");
    // With no database open this has nowhere to write, and must leave the values readable.
    Preferences::Save();
    EXPECT_EQ(Preferences::GetInt("total_coins"), 35);
    EXPECT_EQ(Preferences::GetString("last_map_used"), "SUBURBS");
    EXPECT_TRUE(Preferences::HasKey("total_coins"));
    EXPECT_FALSE(Preferences::HasKey("missing"));
    EXPECT_EQ(Preferences::GetInt("missing", -4), -4);
}

TEST_F(PreferencesFixture, KeepsValuesAcrossRestart) {
    const std::string db = dir.File("prefs.sqlite");
    ASSERT_TRUE(Preferences::Open(db));
    Preferences::SetInt("current_level", 12);
    // The smallest int, written as a subtraction because the literal 2147483648 does not fit an
    // int.
    Preferences::SetInt("negative", -2147483647 - 1);
    Preferences::SetString("android_persistentDataPath", "/data/one");
    // Serves as key and as value, so quotes, a newline, SQL text and non-ASCII bytes must pass
    // through both columns unchanged.
    const std::string odd = "it's \"quoted\"; DROP TABLE preferences; --\n\xC3\xA9";
    Preferences::SetString(odd, odd);
    Preferences::SetString("empty", "");
    Preferences::SetInt("gone", 1);
    Preferences::Save();
    Preferences::DeleteKey("gone");
    Preferences::Close();

    EXPECT_FALSE(Preferences::HasKey("current_level")) << "closed store starts empty in memory";
    ASSERT_TRUE(Preferences::Open(db));
    EXPECT_EQ(Preferences::GetInt("current_level"), 12);
    EXPECT_EQ(Preferences::GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(Preferences::GetString("android_persistentDataPath"), "/data/one");
    EXPECT_EQ(Preferences::GetString(odd), odd);
    EXPECT_TRUE(Preferences::HasKey("empty"));
    // The fallback differs from the stored value, so this tells an empty string that is kept from
    // a key that is absent.
    EXPECT_EQ(Preferences::GetString("empty", "x"), "");
    EXPECT_FALSE(Preferences::HasKey("gone")) << "delete is flushed by Close";
}

TEST_F(PreferencesFixture, TypeMismatchGivesFallback) {
    ASSERT_TRUE(Preferences::Open(dir.File("prefs.sqlite")));
    Preferences::SetString("text", "12");
    Preferences::SetInt("number", 12);
    // A value is not converted on reading: the text "12" does not count as the integer 12, nor the
    // other way round.
    EXPECT_EQ(Preferences::GetInt("text", 7), 7);
    EXPECT_EQ(Preferences::GetString("number", "fb"), "fb");
    // Setting replaces the type along with the value, so the key reads as an integer from now on.
    Preferences::SetInt("text", 3);
    EXPECT_EQ(Preferences::GetInt("text", 7), 3);
}

TEST_F(PreferencesFixture, OnlySaveCommits) {
    const std::string db = dir.File("prefs.sqlite");
    ASSERT_TRUE(Preferences::Open(db));
    Preferences::SetString("PlayerPref_has_backup", "1");
    EXPECT_EQ(CommittedText(db, "PlayerPref_has_backup"), "<absent>");
    Preferences::Save();
    EXPECT_EQ(CommittedText(db, "PlayerPref_has_backup"), "1");
    Preferences::DeleteKey("PlayerPref_has_backup");
    // A delete waits for Save just as a set does, so the old row is still committed.
    EXPECT_EQ(CommittedText(db, "PlayerPref_has_backup"), "1");
    Preferences::Save();
    EXPECT_EQ(CommittedText(db, "PlayerPref_has_backup"), "<absent>");
}

TEST_F(PreferencesFixture, DeleteAllThenSetKeepsOnlyNewValues) {
    const std::string db = dir.File("prefs.sqlite");
    ASSERT_TRUE(Preferences::Open(db));
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::Save();
    // Everything from here to Close is one unsaved batch and must take effect in order: a and b
    // go, c comes and goes, and only d, set after the wipe, is left.
    Preferences::DeleteAll();
    Preferences::SetInt("c", 3);
    Preferences::DeleteKey("c");
    Preferences::SetInt("d", 4);
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(db));
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    EXPECT_EQ(Preferences::GetInt("d"), 4);
}

TEST_F(PreferencesFixture, OpenFailureStaysInMemory) {
    // The parent directories do not exist, and Open is expected to fail rather than leave the
    // store half open.
    EXPECT_FALSE(Preferences::Open(dir.File("no/such/dir/prefs.sqlite")));
    EXPECT_FALSE(Preferences::IsOpen());
    Preferences::SetInt("still", 1);
    Preferences::Save();
    EXPECT_EQ(Preferences::GetInt("still"), 1);
}

TEST_F(PreferencesFixture, TheStoreAndItsJournalAreThisUsersOnly) {
    const std::string db = dir.File("prefs.sqlite");
    // An older build left it readable by all.
    std::FILE* f = std::fopen(db.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    ::chmod(db.c_str(), 0644);
    // An empty file is a valid empty SQLite database, so opening succeeds and has to tighten the
    // mode of a file that already exists.
    ASSERT_TRUE(Preferences::Open(db));
    Preferences::SetInt("total_coins", 3);
    // The commit makes sure there is a -wal file to check below.
    Preferences::Save();
    for (const std::string& path : {db, db + "-wal"}) {
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
        // The mask drops the file type bits; 0600 is read and write for the owner alone.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
    }
}

namespace {

// A missing file gives -1, which keeps it apart from an empty one.
long FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

}  // namespace

// A launch sets the values it already holds again; only a real change may
// reach the database, since every commit costs a write and, now and then, a
// sync.
TEST_F(PreferencesFixture, SettingAValueItHoldsCommitsNothing) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below capture nothing; rows with two calls join
        // them with a comma.
        void (*again)();
        bool changes;
    };
    // Type counts as well as value, so the text "5" over the integer 5 is a change. Deleting and
    // setting again is one too, though the final value is the same.
    const Case cases[] = {
        {"same integer", [] { Preferences::SetInt("coins", 5); }, false},
        {"same text", [] { Preferences::SetString("map", "FARM"); }, false},
        {"both again", [] { Preferences::SetString("map", "FARM"), Preferences::SetInt("coins", 5); }, false},
        {"other integer", [] { Preferences::SetInt("coins", 6); }, true},
        {"same digits as text", [] { Preferences::SetString("coins", "5"); }, true},
        {"deleted, then set as before", [] { Preferences::DeleteKey("coins"), Preferences::SetInt("coins", 5); }, true},
    };
    const std::string db = dir.File("prefs.sqlite");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::Close();
        // The side files must go with the database, or one row's log could carry over into the
        // next.
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((db + suffix).c_str());
        ASSERT_TRUE(Preferences::Open(db));
        Preferences::SetInt("coins", 5);
        Preferences::SetString("map", "FARM");
        Preferences::Save();
        // Measured after the first Save, so only what the row itself does can make the log grow.
        const long log_before = FileSize(db + "-wal");
        const uint64_t revision_before = Preferences::Revision();
        c.again();
        Preferences::Save();
        EXPECT_EQ(Preferences::Revision() != revision_before, c.changes);
        EXPECT_EQ(FileSize(db + "-wal") != log_before, c.changes) << "a commit appends to the log";
        Preferences::Close();
        ASSERT_TRUE(Preferences::Open(db));
        EXPECT_TRUE(Preferences::HasKey("coins"));
        EXPECT_EQ(Preferences::GetString("map"), "FARM");
    }
}

// The log is not written back at close, so it must still be written back
// as it grows, whatever the number of launches, and lose nothing on the way.
TEST_F(PreferencesFixture, TheLogStaysBoundedOverManyLaunches) {
    const std::string db = dir.File("prefs.sqlite");
    long largest = 0;
    for (int launch = 0; launch < 60; ++launch) {
        ASSERT_TRUE(Preferences::Open(db));
        // Each launch must find the last count of the one before, so launch 3 starts at 30; a lost
        // commit shows at the launch where it happens.
        ASSERT_EQ(Preferences::GetInt("commits", 0), launch * 10);
        for (int i = 1; i <= 10; ++i) {
            Preferences::SetInt("commits", launch * 10 + i);
            // The letter starts over after 26 launches, while the key keeps the launch number, so
            // no two launches share a key.
            Preferences::SetString("level_" + std::to_string(launch), std::string(100, 'a' + launch % 26));
            Preferences::Save();
        }
        Preferences::Close();
        largest = std::max(largest, FileSize(db + "-wal"));
    }
    // 250 pages of 4 KB with their frame headers, and a little slack.
    EXPECT_LT(largest, 260L * (4096 + 24));
    // One page is 4096 bytes, so a larger file shows that the log was written back and not just
    // cut short.
    EXPECT_GT(FileSize(db), 4096L) << "pages reached the database itself";
    ASSERT_TRUE(Preferences::Open(db));
    EXPECT_EQ(Preferences::GetInt("commits", 0), 600);
    for (int launch = 0; launch < 60; ++launch)
        EXPECT_EQ(Preferences::GetString("level_" + std::to_string(launch)), std::string(100, 'a' + launch % 26));
}
