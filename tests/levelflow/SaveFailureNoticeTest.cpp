/*
 * Checks when the save failure notice comes and goes, by flipping the shared
 * SavedData::save_failed flag and stepping the engine. The notice follows changes of the flag: it
 * shows when saving starts to fail, goes after SHOW_SECONDS or on a good save, and needs a good
 * save before it shows again.
 */
#include <gtest/gtest.h>

#include "levelflow/SaveFailureNotice.h"
#include "platform/core/Engine.h"
#include "platform/ui/Label.h"
#include "services/SavedData.h"

namespace {

using levelflow::SaveFailureNotice;
using Pebblin::SavedData;

class SaveNotice : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Reset();
        // The flag is static and outlives a test, so it is cleared here before the notice is
        // installed and again in TearDown.
        SavedData::save_failed = false;
        notice = SaveFailureNotice::Install();
        Frames(1);
    }
    void TearDown() override {
        SavedData::save_failed = false;
        platform::Engine::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) platform::Engine::Step(0.1f);
    }
    SaveFailureNotice* notice = nullptr;
};

TEST_F(SaveNotice, ShowsForAWhileEachTimeSavingStartsToFail) {
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(SaveFailureNotice::Install(), notice) << "one notice per run";
    EXPECT_FALSE(notice->Showing());

    SavedData::save_failed = true;
    Frames(1);
    EXPECT_TRUE(notice->Showing());
    EXPECT_NE(notice->label->text.find("could not be saved"), std::string::npos);
    // The cast drops any fraction, so two extra frames make sure the time has run out.
    Frames(static_cast<int>(SaveFailureNotice::SHOW_SECONDS / 0.1f) + 2);
    EXPECT_FALSE(notice->Showing()) << "gone after a few seconds while saves keep failing";

    SavedData::save_failed = false;
    Frames(1);
    SavedData::save_failed = true;
    Frames(1);
    EXPECT_TRUE(notice->Showing()) << "a new failure after a good save shows again";
    SavedData::save_failed = false;
    Frames(1);
    EXPECT_FALSE(notice->Showing()) << "and a good save hides it at once";
}

TEST_F(SaveNotice, SurvivesSceneLoads) {
    SavedData::save_failed = true;
    Frames(1);
    platform::Engine::LoadScene("Scenes/Nowhere");
    Frames(1);
    // The same pointer means the notice outlived the load and was not made anew.
    ASSERT_EQ(SaveFailureNotice::itself, notice);
    EXPECT_TRUE(notice->Showing());
}

}  // namespace
