#include "platform/store/Preferences.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "tests/store/TempDir.h"

using platform::Preferences;

namespace {

// Reads a key straight from the database file through a second connection,
// to see what a flush actually committed.
std::string CommittedText(const std::string& db_path, const std::string& key) {
    sqlite3* db = nullptr;
    std::string result = "<absent>";
    if (sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

class PreferencesFixture : public ::testing::Test {
protected:
    void TearDown() override {
        Preferences::Close();
        Preferences::DeleteAll();
    }
    slidehaul_test::TempDir dir;
};

}  // namespace

TEST_F(PreferencesFixture, WorksInMemoryBeforeOpen) {
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::IsOpen());
    Preferences::SetInt("total_coins", 35);
    Preferences::SetString("last_map_used", "SUBURBS");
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
    Preferences::SetInt("negative", -2147483647 - 1);
    Preferences::SetString("android_persistentDataPath", "/data/one");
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
    EXPECT_EQ(Preferences::GetString("empty", "x"), "");
    EXPECT_FALSE(Preferences::HasKey("gone")) << "delete is flushed by Close";
}

TEST_F(PreferencesFixture, TypeMismatchGivesFallback) {
    ASSERT_TRUE(Preferences::Open(dir.File("prefs.sqlite")));
    Preferences::SetString("text", "12");
    Preferences::SetInt("number", 12);
    EXPECT_EQ(Preferences::GetInt("text", 7), 7);
    EXPECT_EQ(Preferences::GetString("number", "fb"), "fb");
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
    ASSERT_TRUE(Preferences::Open(db));
    Preferences::SetInt("total_coins", 3);
    Preferences::Save();
    for (const std::string& path : {db, db + "-wal"}) {
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
    }
}
