/*
 * Tests file reading, writing, copying and atomic replacement, first on a real temporary directory
 * and then on the in-memory file system that simulates power cuts, along with the choice of the
 * data directory. Files reaches storage through one process-wide file system, which
 * ScopedFileSystem swaps for the length of a scope. The power-cut tests repeat an operation with
 * the cut at successive steps, crash, and then check what a restarted program would read.
 */
#include "platform/store/Files.h"

#include <cstdlib>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/store/DataDirectory.h"
#include "tests/store/FaultInjectionFileSystem.h"
#include "tests/store/TempDir.h"

using platform::DataDirectory;
using platform::Files;
using slidehaul_test::FaultInjectionFileSystem;

namespace {

using Loss = FaultInjectionFileSystem::Loss;

// Declare this after the file system it points to: locals are destroyed in reverse order, so Files
// lets go of the pointer before its target is gone. The destructor sets null and not the earlier
// value, so these scopes do not nest.
class ScopedFileSystem {
public:
    explicit ScopedFileSystem(platform::FileSystem* fs) { Files::SetFileSystem(fs); }
    ~ScopedFileSystem() { Files::SetFileSystem(nullptr); }
};

// Sets or, with a null value, unsets an environment variable and restores it at the end of the
// scope. The name is kept as a pointer, so it must outlive the object, as a string literal does.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv may invalidate what getenv returned. had_ tells a
        // variable that was unset from one that was empty, so the destructor restores the right
        // state.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) ::setenv(name_, old_.c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// stat follows symbolic links, so a link to a directory counts as one; a path that cannot be
// examined gives false.
bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TEST(Files, ReadWriteCopyDeleteOnDisk) {
    slidehaul_test::TempDir dir;
    const std::string a = dir.File("a.json");
    const std::string b = dir.File("b.json");
    EXPECT_FALSE(Files::Exists(a));
    EXPECT_FALSE(Files::ReadText(a).has_value());
    // The length is given because the text contains a zero byte, where a plain literal would end.
    // Five characters, the zero byte and "binary" make 12.
    ASSERT_TRUE(Files::WriteText(a, std::string("line\n\0binary", 12)));
    EXPECT_TRUE(Files::Exists(a));
    EXPECT_EQ(*Files::ReadText(a), std::string("line\n\0binary", 12));
    ASSERT_TRUE(Files::Copy(a, b));
    EXPECT_EQ(*Files::ReadText(b), *Files::ReadText(a));
    // The copy is built under a ".part" name, which must not be left behind on success.
    EXPECT_FALSE(Files::Exists(b + ".part"));
    EXPECT_TRUE(Files::Delete(a));
    EXPECT_FALSE(Files::Exists(a));
    EXPECT_FALSE(Files::Delete(a));
    EXPECT_FALSE(Files::Copy(a, b)) << "copy of a missing file fails";
    // The failed copy just above must not have damaged the existing target.
    EXPECT_TRUE(Files::Exists(b));
}

TEST(Files, AtomicReplaceKeepsBackupOnDisk) {
    slidehaul_test::TempDir dir;
    const std::string main = dir.File("main.json");
    const std::string backup = dir.File("backup.json");
    ASSERT_TRUE(Files::AtomicReplace(main, "one", backup));
    EXPECT_EQ(*Files::ReadText(main), "one");
    EXPECT_FALSE(Files::Exists(backup)) << "nothing to back up on the first write";
    ASSERT_TRUE(Files::AtomicReplace(main, "two", backup));
    // The third write moves "two" into the backup, replacing "one": the backup holds one previous
    // version, not a history.
    ASSERT_TRUE(Files::AtomicReplace(main, "three", backup));
    EXPECT_EQ(*Files::ReadText(main), "three");
    EXPECT_EQ(*Files::ReadText(backup), "two");
    EXPECT_FALSE(Files::Exists(main + ".tmp"));
    EXPECT_FALSE(Files::Exists(backup + ".part"));
    ASSERT_TRUE(Files::AtomicReplace(main, "four", ""));
    EXPECT_EQ(*Files::ReadText(backup), "two") << "no backup path leaves the backup alone";
}

TEST(Files, PathHelpers) {
    EXPECT_EQ(Files::DirectoryOf("/a/b/c.json"), "/a/b");
    // A file directly under the root belongs to "/", not to an empty path, and a bare name belongs
    // to the current directory.
    EXPECT_EQ(Files::DirectoryOf("/c.json"), "/");
    EXPECT_EQ(Files::DirectoryOf("c.json"), ".");
    EXPECT_EQ(Files::Join("/a/", "b"), "/a/b");
    EXPECT_EQ(Files::Join("/a", "b"), "/a/b");
}

TEST(DataDirectory, OverrideThenXdgThenHome) {
    slidehaul_test::TempDir dir;
    {
        // The temporary string lives until the constructor returns, which is enough because setenv
        // copies the value.
        ScopedEnv xdg("XDG_DATA_HOME", (dir.Path() + "/xdg").c_str());
        ScopedEnv home("HOME", (dir.Path() + "/home").c_str());
        DataDirectory::SetOverride(dir.Path() + "/override/");
        EXPECT_EQ(DataDirectory::Path(), dir.Path() + "/override");
        EXPECT_TRUE(IsDirectory(dir.Path() + "/override"));
        // An empty override removes the earlier one, so XDG_DATA_HOME decides again.
        DataDirectory::SetOverride("");
        EXPECT_EQ(DataDirectory::Path(), dir.Path() + "/xdg/slidehaul");
        EXPECT_TRUE(IsDirectory(dir.Path() + "/xdg/slidehaul"));
        EXPECT_EQ(DataDirectory::File("saved_data.json"), dir.Path() + "/xdg/slidehaul/saved_data.json");
    }
    {
        // A relative XDG_DATA_HOME is ignored, as the XDG specification demands, so the path is
        // built from HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", (dir.Path() + "/home").c_str());
        EXPECT_EQ(DataDirectory::Path(), dir.Path() + "/home/.local/share/slidehaul");
        EXPECT_TRUE(IsDirectory(dir.Path() + "/home/.local/share/slidehaul"));
    }
}

// Cuts the power before every single step of a replace, in both loss
// models, with and without hard links. The main file must always hold the
// old or the new contents whole; once the replace has returned, the new
// contents must survive any cut.
TEST(Files, AtomicReplaceSurvivesPowerCutAtEveryStep) {
    const std::string main = "/data/main.json";
    const std::string backup = "/data/backup.json";
    // The two texts differ in length as well as content, so the size printed on a failure shows
    // which of them was torn.
    const std::string old_text(5000, 'o');
    const std::string new_text(7000, 'n');
    const std::string older_text = "older";

    for (bool links : {true, false}) {
        int total_steps = 0;
        {
            // A run without a cut measures how many steps a replace takes, so the sweep below
            // adapts when the implementation or link support changes.
            FaultInjectionFileSystem fs;
            fs.SetLinksSupported(links);
            ScopedFileSystem scoped(&fs);
            fs.Put(main, old_text);
            fs.Put(backup, older_text);
            ASSERT_TRUE(Files::AtomicReplace(main, new_text, backup));
            total_steps = fs.Steps();
        }
        ASSERT_GT(total_steps, 4);
        for (Loss loss : {Loss::UnsyncedData, Loss::UnsyncedDataAndDirectories}) {
            // The last round uses a cut equal to the step count, which never strikes during the
            // replace. With 9 steps, cuts 0 to 8 interrupt it and cut 9 lets it finish.
            for (int cut = 0; cut <= total_steps; ++cut) {
                SCOPED_TRACE("links " + std::to_string(links) + " loss " + std::to_string(int(loss)) + " cut " +
                             std::to_string(cut));
                // Each round starts from a new file system, since steps and durable state carry on
                // across a crash.
                FaultInjectionFileSystem fs;
                fs.SetLinksSupported(links);
                ScopedFileSystem scoped(&fs);
                fs.Put(main, old_text);
                fs.Put(backup, older_text);
                fs.CutPowerAfter(cut);
                bool finished = Files::AtomicReplace(main, new_text, backup);
                EXPECT_EQ(finished, cut == total_steps);
                // The crash comes before the reads because it discards what was not synced;
                // without it they would see the state before the restart.
                fs.Crash(loss);
                auto after = Files::ReadText(main);
                // A fatal assertion is needed here, because the lines below dereference the
                // optional.
                ASSERT_TRUE(after.has_value()) << "main file disappeared";
                EXPECT_TRUE(*after == old_text || *after == new_text) << "torn main file of " << after->size();
                if (finished) {
                    EXPECT_EQ(*after, new_text);
                }
                auto kept = Files::ReadText(backup);
                ASSERT_TRUE(kept.has_value()) << "backup disappeared";
                EXPECT_TRUE(*kept == older_text || *kept == old_text);
                // This ties the two files together: the old contents must be durable as the backup
                // before the new ones can appear as main. While main is still old, either backup
                // is accepted.
                if (*after == new_text) {
                    EXPECT_EQ(*kept, old_text) << "new main without the old one kept";
                }
            }
        }
    }
}

// The target does not exist beforehand, so after a crash it may be absent or complete, but not
// partial. Once Copy has reported success, it must be there under both kinds of loss.
TEST(Files, CopySurvivesPowerCutAtEveryStep) {
    const std::string from = "/data/from.json";
    const std::string to = "/data/to.json";
    const std::string text(3000, 'c');
    for (Loss loss : {Loss::UnsyncedData, Loss::UnsyncedDataAndDirectories}) {
        for (int cut = 0; cut < 8; ++cut) {
            FaultInjectionFileSystem fs;
            ScopedFileSystem scoped(&fs);
            fs.Put(from, text);
            fs.CutPowerAfter(cut);
            bool finished = Files::Copy(from, to);
            fs.Crash(loss);
            auto copy = Files::ReadText(to);
            if (copy) {
                EXPECT_EQ(*copy, text) << "cut " << cut;
            }
            if (finished) {
                EXPECT_TRUE(copy.has_value()) << "cut " << cut;
            }
        }
    }
}
