// A data directory and a preference file for the saved-data tests, and
// Launch(), which does what a restart does: reopen the preference store and
// run Init again.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Preferences.h"
#include "services/KitAnalytics.h"
#include "services/SavedData.h"
#include "tests/store/TempDir.h"

namespace slidehaul_test {

// Each test gets its own temporary directory, with the data directory and the preference file side
// by side in it. Nothing is loaded by SetUp, so a test calls Launch before it uses the saved data.
class SavedDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        // The listener captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        log_handle = platform::Log::AddListener([this](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
        platform::Settings::Clear();
        platform::Settings::Merge(nlohmann::json{{"bundle_id", "air.com.pebblin.slidehaul"}, {"app_version", "1.4.2"}});
        data_dir = root.Path() + "/data";
        prefs_path = root.Path() + "/prefs.sqlite";
        platform::DataDirectory::SetOverride(data_dir);
        platform::Preferences::Close();
        platform::Preferences::DeleteAll();
        Pebblin::KitAnalytics::ClearRecorded();
        ResetProcess();
    }
    void TearDown() override {
        platform::Preferences::Close();
        platform::Preferences::DeleteAll();
        platform::DataDirectory::SetOverride("");
        platform::Log::RemoveListener(log_handle);
        platform::Settings::Clear();
        ResetProcess();
    }

    // What a new process starts with.
    static void ResetProcess() {
        using Pebblin::SavedData;
        // Clears what is held in memory and puts the autosave settings back. Files on disk stay,
        // and so do session_num, save_failed and failed_saves, which tests must compare with care.
        SavedData::pairs.reset();
        SavedData::initialized = false;
        SavedData::autosave_enabled = true;
        SavedData::autosave_timeout = 1.0;
        SavedData::player_id.reset();
    }

    // The old store is closed and the memory cleared before the reopening, so values can come only
    // from disk. The log is emptied after the store is open, which leaves just the lines from Init
    // onward.
    void Launch() {
        platform::Preferences::Close();
        ResetProcess();
        ASSERT_TRUE(platform::Preferences::Open(prefs_path));
        log.clear();
        Pebblin::KitAnalytics::ClearRecorded();
        Pebblin::SavedData::Init();
    }

    bool Logged(const std::string& part) const {
        for (const auto& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Gives the first parameter's value from the first recovery event that has parameters, or an
    // empty string if there was none since the last Launch.
    std::string RecoveredCause() const {
        for (const auto& event : Pebblin::KitAnalytics::Recorded())
            if (event.name == "saved_data_recovered" && !event.parameters.empty()) return event.parameters[0].second;
        return "";
    }

    TempDir root;
    std::string data_dir;
    std::string prefs_path;
    std::vector<std::string> log;
    int log_handle = 0;
};

}  // namespace slidehaul_test
