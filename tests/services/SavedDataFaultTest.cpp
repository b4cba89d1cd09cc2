// Store faults: something in the way of the temp or backup file, a broken
// preference store, a data directory that refuses writes, a full disk.
// Nothing the game said was saved may be lost, and a save that did not
// reach the disk must be visible.
#include "services/SavedData.h"

#include <filesystem>
#include <fstream>

#include "platform/store/Files.h"
#include "tests/services/SavedDataFixture.h"
#include "tests/store/FaultInjectionFileSystem.h"

using Pebblin::SavedData;

namespace {

namespace fs = std::filesystem;

class SavedDataFaults : public slidehaul_test::SavedDataFixture {
protected:
    // Tests install a fault file system that lives on their own stack. It is gone by now, so the
    // pointer is taken out before the base class cleans up.
    void TearDown() override {
        platform::Files::SetFileSystem(nullptr);
        SavedDataFixture::TearDown();
    }
    std::string MainText() { return platform::Files::ReadText(SavedData::MainPath()).value_or(""); }
    // Counts lines, not occurrences: a line with the text in it twice adds 1. Launch clears the
    // log, so only lines since then are seen.
    size_t LinesSaying(const std::string& part) const {
        size_t n = 0;
        for (const auto& line : log) n += line.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(SavedDataFaults, ADirectoryInPlaceOfTheTempOrBackupFileIsMovedAside) {
    for (const char* blocked : {SavedData::SAVED_DATA_FILE_TEMP, SavedData::SAVED_DATA_FILE_BACKUP}) {
        SCOPED_TRACE(blocked);
        // The second pass must not find the first one's files or preferences. The preference store
        // is closed before its file is removed.
        fs::remove_all(data_dir);
        platform::Preferences::Close();
        fs::remove(prefs_path);
        Launch();
        SavedData::SetInt("level", 1);
        SavedData::Save();
        const std::string in_the_way = data_dir + "/" + blocked;
        fs::remove(in_the_way);
        // The child makes the directory non-empty, so a plain file removal or a rename over it
        // cannot clear the way. It also serves as the mark by which the directory is found again
        // below.
        fs::create_directories(in_the_way + "/inside");
        SavedData::SetInt("level", 2);
        SavedData::Save();
        EXPECT_FALSE(SavedData::save_failed);
        // The main file is read directly, because after a restart the value could also come from
        // the preference store.
        EXPECT_NE(MainText().find("\"v\":\"2\""), std::string::npos) << "the save reached the main file";
        EXPECT_TRUE(Logged(std::string(blocked) + " was in the way"));
        // Launch clears the log, so the line about the blocked name has to be checked before it.
        Launch();
        EXPECT_EQ(SavedData::GetInt("level", 0), 2);
        // Whatever was in the way is kept, under another name.
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(data_dir))
            kept = kept || (entry.is_directory() && fs::exists(entry.path() / "inside"));
        EXPECT_TRUE(kept);
    }
}

TEST_F(SavedDataFaults, AnUnwritableTempFileIsReplaced) {
    Launch();
    SavedData::SetInt("level", 1);
    SavedData::Save();
    // A temp file left by another user or a read-only copy: opening it for
    // writing fails (root included, through the fault file system).
    slidehaul_test::FaultInjectionFileSystem faults;
    // The fault file system starts without files, so the main file is copied in. MainText still
    // reads the earlier file system here, which is why SetFileSystem comes later.
    faults.Put(SavedData::MainPath(), MainText());
    faults.Put(SavedData::TempPath(), "old");
    faults.SetUnwritable(SavedData::TempPath(), true);
    platform::Files::SetFileSystem(&faults);
    SavedData::SetInt("level", 2);
    SavedData::Save();
    EXPECT_FALSE(SavedData::save_failed);
    std::string text;
    ASSERT_TRUE(faults.ReadFile(SavedData::MainPath(), &text));
    EXPECT_NE(text.find("\"v\":\"2\""), std::string::npos);
}

// The data directory refuses every write, or the disk fills up part way
// through the temp file; the preference store (elsewhere) still works.
TEST_F(SavedDataFaults, ASaveThatCannotReachTheDiskIsVisibleAndLosesNothingLater) {
    struct Case {
        const char* name;
        bool read_only;
        long capacity;
    };
    // A capacity of -1 means no limit, so each case brings in exactly one kind of fault.
    const Case cases[] = {{"read-only directory", true, -1}, {"full disk", false, 150000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slidehaul_test::FaultInjectionFileSystem faults;
        platform::Files::SetFileSystem(&faults);
        platform::Preferences::Close();
        // The preference file is on the real disk and outlives the fault file system of the
        // previous case, so it is removed to let each case begin as a first launch.
        fs::remove(prefs_path);
        Launch();
        SavedData::SetInt("level", 1);
        SavedData::Save();
        // ResetProcess does not touch this count, so it may hold failures from earlier cases and
        // only the difference is meaningful.
        const int failures_before = SavedData::failed_saves;
        faults.SetReadOnly(c.read_only);
        faults.SetCapacity(c.capacity);
        log.clear();
        SavedData::SetInt("level", 2);
        SavedData::Save();
        // A second failing save is needed to tell the two reports apart: the count goes up by 2,
        // while the log line appears once.
        SavedData::SetInt("coins", 7);
        SavedData::Save();
        EXPECT_TRUE(SavedData::save_failed);
        EXPECT_EQ(SavedData::failed_saves, failures_before + 2);
        EXPECT_EQ(LinesSaying("could not be saved"), 1u) << "told once, not at every save";
        std::string text;
        ASSERT_TRUE(faults.ReadFile(SavedData::MainPath(), &text));
        // The main file must still hold level 1 from before the fault; level 2 is by now only in
        // the preference store.
        EXPECT_NE(text.find("\"v\":\"1\""), std::string::npos) << "the last good file stays";
        EXPECT_FALSE(SavedData::Parse(text, &text) == std::nullopt);
        if (!c.read_only) {
            EXPECT_FALSE(faults.FileExists(SavedData::TempPath())) << "a partial temp file gives its space back";
        }

        // Next launch, with the disk writable again: the preference store
        // holds the newer values and they win over the older file.
        faults.SetReadOnly(false);
        faults.SetCapacity(-1);
        Launch();
        EXPECT_EQ(SavedData::GetInt("level", 0), 2);
        EXPECT_EQ(SavedData::GetInt("coins", 0), 7);
        EXPECT_FALSE(SavedData::save_failed);
        faults.ReadFile(SavedData::MainPath(), &text);
        // Nothing was set or saved by the test since the restart, so Init itself must have written
        // the merged values back to the file.
        EXPECT_NE(text.find("\"k\":\"coins\""), std::string::npos) << "and the file catches up";
        // The fault file system is destroyed at the end of this pass, so it must not stay
        // installed.
        platform::Files::SetFileSystem(nullptr);
    }
}

TEST_F(SavedDataFaults, ACorruptPreferenceStoreIsMovedAsideAndRefilled) {
    struct Case {
        const char* name;
        // Damages the closed store at the given path. The lambdas below capture nothing, which
        // lets them convert to this plain function pointer.
        void (*spoil)(const std::string& path);
    };
    const Case cases[] = {
        {"truncated",
         [](const std::string& path) {
             std::string head = platform::Files::ReadText(path).value_or("");
             std::ofstream(path, std::ios::binary | std::ios::trunc) << head.substr(0, 1000);
         }},
        {"garbage", [](const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(9000, 'x'); }},
        {"a directory",
         [](const std::string& path) {
             fs::remove(path);
             fs::create_directories(path + "/inside");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data_dir);
        platform::Preferences::Close();
        // Goes by the start of the name, so stores moved aside in an earlier case are removed too.
        // One left behind would satisfy the check for a kept store at the end.
        for (const auto& entry : fs::directory_iterator(root.Path()))
            if (entry.path().filename().string().rfind("prefs", 0) == 0) fs::remove_all(entry.path());
        Launch();
        SavedData::SetInt("level", 4);
        SavedData::Save();
        platform::Preferences::SetInt("total_coins", 30);
        // Closed first, so that the damage hits a finished file that no open handle can write to
        // again.
        platform::Preferences::Close();
        c.spoil(prefs_path);

        platform::Preferences::Close();
        // The restart is done by hand instead of through Launch, because Launch clears the log
        // after opening the store and the "moved aside" line comes from that opening.
        ResetProcess();
        log.clear();
        EXPECT_TRUE(platform::Preferences::Open(prefs_path)) << "a fresh store in its place";
        EXPECT_EQ(LinesSaying("moved aside"), 1u);
        SavedData::Init();
        EXPECT_EQ(SavedData::GetInt("level", 0), 4);
        // The fresh store began empty, so this value can only have been copied in by Init from the
        // saved data file.
        EXPECT_EQ(platform::Preferences::FindString("level").value_or(""), "4") << "the copy is whole again";
        EXPECT_EQ(platform::Preferences::FindString("PlayerPref_has_backup").value_or(""), "1");

        // The next launch finds a sound store and says nothing.
        platform::Preferences::SetInt("total_coins", 31);
        Launch();
        EXPECT_EQ(platform::Preferences::GetInt("total_coins", 0), 31);
        EXPECT_EQ(LinesSaying("moved aside"), 0u);
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(root.Path()))
            kept = kept || entry.path().filename().string().find(".corrupt") != std::string::npos;
        EXPECT_TRUE(kept) << "the broken store is kept for a look";
    }
}

TEST_F(SavedDataFaults, ASessionCounterAtItsLimitStaysThere) {
    Launch();
    // This is the largest 32-bit int. The next launch would normally count one further and
    // overflow, so the number has to stay put and the log has to mention it.
    SavedData::session_num = 2147483647;
    SavedData::Save();
    Launch();
    EXPECT_EQ(SavedData::session_num, 2147483647);
    EXPECT_TRUE(Logged("session_num"));
}

}  // namespace
