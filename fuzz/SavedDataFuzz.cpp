// The saved-data file as found on disk: loaded by Init, saved again, and
// loaded by a second launch. Every pair the file held must read back the
// same after both launches (the built-in keys aside, which Init rewrites),
// and every save must leave a main file that parses.
#include "fuzz/FuzzTargets.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Files.h"
#include "platform/store/Preferences.h"
#include "services/KitAnalytics.h"
#include "services/SavedData.h"
#include "tests/store/FaultInjectionFileSystem.h"

namespace slidehaul_fuzz {

namespace {

using Pebblin::SavedData;

bool BuiltIn(const std::string& key) {
    return key == "player_id" || key == "session_num" || key == "total_play_time" || key == "first_launch_timestamp" ||
           key == "first_launch_version_code";
}

void Launch() {
    SavedData::pairs.reset();
    SavedData::initialized = false;
    SavedData::player_id.reset();
    Pebblin::KitAnalytics::ClearRecorded();
    SavedData::Init();
}

void CheckMainFile(slidehaul_test::FaultInjectionFileSystem& fs, const char* when) {
    std::string text;
    if (!fs.ReadFile(SavedData::MainPath(), &text)) {
        FuzzFail(std::string("no main file ") + when);
        return;
    }
    std::string error;
    if (!SavedData::Parse(text, &error)) FuzzFail(std::string("main file does not parse ") + when + ": " + error);
}

}  // namespace

int FuzzSavedData(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    platform::Settings::Clear();
    platform::Preferences::Close();
    platform::Preferences::DeleteAll();
    slidehaul_test::FaultInjectionFileSystem fs;
    platform::Files::SetFileSystem(&fs);
    platform::DataDirectory::SetOverride("/fuzz");
    const std::string text = AsText(data, size);
    fs.Put(SavedData::MainPath(), text);

    std::map<std::string, std::string> expected;
    std::string error;
    if (auto parsed = SavedData::Parse(text, &error))
        for (const auto& pair : parsed->pairs)
            if (!BuiltIn(pair.k)) expected[pair.k] = pair.v;

    Launch();
    CheckMainFile(fs, "after the first launch");
    const int32_t first_session = SavedData::session_num;
    Launch();
    CheckMainFile(fs, "after the second launch");
    if (SavedData::session_num < first_session) FuzzFail("the launch counter went backwards");
    for (const auto& [key, value] : expected) {
        auto got = SavedData::GetString(key, std::nullopt);
        if (!got || *got != value) FuzzFail("key '" + key + "' did not survive a re-save");
    }

    SavedData::pairs.reset();
    SavedData::initialized = false;
    platform::Preferences::DeleteAll();
    platform::DataDirectory::SetOverride("");
    platform::Files::SetFileSystem(nullptr);
    return 0;
}

}  // namespace slidehaul_fuzz
