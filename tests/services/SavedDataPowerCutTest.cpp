// Cuts the power before every file-system step of a save (and of the save
// that ends Init), in both loss models, then restarts from the file alone:
// the store must come back as the state before the save or after it, whole.
#include "services/SavedData.h"

#include "platform/store/Files.h"
#include "platform/store/Preferences.h"
#include "tests/services/SavedDataFixture.h"
#include "tests/store/FaultInjectionFileSystem.h"

using Pebblin::SavedData;
using slidehaul_test::FaultInjectionFileSystem;
using Loss = FaultInjectionFileSystem::Loss;

namespace {

struct Snapshot {
    std::string coins, level, stars, old_key, bought;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
    return Snapshot{SavedData::GetString("coins", "-"), SavedData::GetString("level", "-"),
                    SavedData::GetJSON("stars", "-"), SavedData::GetString("old_key", "-"),
                    SavedData::GetString("bought", "-")};
}

std::string Describe(const Snapshot& s) {
    return s.coins + "/" + s.level + "/" + s.stars + "/" + s.old_key + "/" + s.bought;
}

class SavedDataPowerCut : public slidehaul_test::SavedDataFixture {
protected:
    void SetUp() override {
        SavedDataFixture::SetUp();
        platform::DataDirectory::SetOverride("/fault/data");
    }
    void TearDown() override {
        platform::Files::SetFileSystem(nullptr);
        SavedDataFixture::TearDown();
    }

    // A restart after a power cut: the preference store is dropped too, so
    // only what the file system kept can bring the data back.
    void Restart() {
        ResetProcess();
        platform::Preferences::DeleteAll();
        SavedData::Init();
    }

    // Two launches and a save give the "before" state on disk; then the
    // changes that the interrupted save tries to write.
    Snapshot Prepare(std::string* player) {
        ResetProcess();
        platform::Preferences::DeleteAll();
        SavedData::Init();
        SavedData::SetString("coins", "100");
        SavedData::SetString("level", "3");
        SavedData::SetJSON("stars", "{\"Level_001\":2}");
        SavedData::SetString("old_key", "old");
        SavedData::Save();
        Restart();
        *player = *SavedData::player_id;
        Snapshot before = Take();
        SavedData::SetString("coins", "250");
        SavedData::SetString("level", "4");
        SavedData::SetJSON("stars", "{\"Level_001\":3,\"Level_002\":1}");
        SavedData::DeleteKey("old_key");
        SavedData::SetString("bought", "garage \"red\"\nline");
        return before;
    }
};

const Snapshot AFTER{"250", "4", "{\"Level_001\":3,\"Level_002\":1}", "-", "garage \"red\"\nline"};

}  // namespace

TEST_F(SavedDataPowerCut, EveryStepOfASave) {
    int save_steps = 0;
    {
        FaultInjectionFileSystem fs;
        platform::Files::SetFileSystem(&fs);
        std::string player;
        Prepare(&player);
        const int start = fs.Steps();
        SavedData::Save();
        save_steps = fs.Steps() - start;
    }
    ASSERT_GE(save_steps, 6);
    int old_states = 0, new_states = 0;
    for (Loss loss : {Loss::UnsyncedData, Loss::UnsyncedDataAndDirectories}) {
        for (int cut = 0; cut <= save_steps; ++cut) {
            FaultInjectionFileSystem fs;
            platform::Files::SetFileSystem(&fs);
            std::string player;
            const Snapshot before = Prepare(&player);
            ASSERT_EQ(before, (Snapshot{"100", "3", "{\"Level_001\":2}", "old", "-"}));
            fs.CutPowerAfter(cut);
            SavedData::Save();
            fs.Crash(loss);
            Restart();
            const Snapshot after = Take();
            SCOPED_TRACE("loss " + std::to_string(static_cast<int>(loss)) + " cut " + std::to_string(cut) + " got " +
                         Describe(after));
            EXPECT_FALSE(SavedData::first_run) << "the store came back empty";
            EXPECT_EQ(SavedData::player_id, player);
            EXPECT_TRUE(after == before || after == AFTER) << "a mix of two states";
            if (cut == save_steps) {
                EXPECT_EQ(after, AFTER) << "a finished save must survive the cut";
            }
            (after == before ? old_states : new_states)++;
        }
    }
    EXPECT_GT(old_states, 0);
    EXPECT_GT(new_states, 0);
}

TEST_F(SavedDataPowerCut, EveryStepOfTheSaveThatEndsInit) {
    for (Loss loss : {Loss::UnsyncedData, Loss::UnsyncedDataAndDirectories}) {
        for (int cut = 0; cut <= 12; ++cut) {
            FaultInjectionFileSystem fs;
            platform::Files::SetFileSystem(&fs);
            std::string player;
            Prepare(&player);
            SavedData::Save();
            const int session = SavedData::session_num;
            fs.CutPowerAfter(cut);
            Restart();  // this launch's own save is cut
            fs.Crash(loss);
            Restart();
            SCOPED_TRACE("loss " + std::to_string(static_cast<int>(loss)) + " cut " + std::to_string(cut));
            EXPECT_FALSE(SavedData::first_run);
            EXPECT_EQ(SavedData::player_id, player);
            EXPECT_EQ(Take(), AFTER);
            EXPECT_GE(SavedData::session_num, session + 1);
            EXPECT_LE(SavedData::session_num, session + 2);
        }
    }
}

// With a first save cut short there may be nothing yet; that must read as a
// first launch, never as a broken store.
TEST_F(SavedDataPowerCut, EveryStepOfTheFirstSave) {
    for (Loss loss : {Loss::UnsyncedData, Loss::UnsyncedDataAndDirectories}) {
        for (int cut = 0; cut <= 10; ++cut) {
            FaultInjectionFileSystem fs;
            platform::Files::SetFileSystem(&fs);
            fs.CutPowerAfter(cut);
            Restart();
            const std::string first_player = *SavedData::player_id;
            fs.Crash(loss);
            Restart();
            if (!SavedData::first_run) {
                EXPECT_EQ(SavedData::player_id, first_player) << "cut " << cut;
                EXPECT_EQ(SavedData::session_num, 2) << "cut " << cut;
            } else {
                EXPECT_EQ(SavedData::session_num, 1) << "cut " << cut;
            }
        }
    }
}
