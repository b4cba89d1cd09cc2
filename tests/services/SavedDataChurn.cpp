// Test helper: a headless process that loads the saved data, reports what it
// found, then changes saved values every frame with autosave after every
// frame, until it is killed. Usage: saved_data_churn DATA_DIR PREFS_FILE
#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Preferences.h"
#include "services/SavedData.h"

using Pebblin::SavedData;

namespace {

// The quote, line break and backslash all need escaping in JSON, so a fault in writing or reading
// them shows up as a changed note.
std::string Note(int counter) { return "line \"" + std::to_string(counter) + "\"\n\\end"; }
std::string Doc(int counter) { return "{\"n\":" + std::to_string(counter) + ",\"s\":\"x\"}"; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR PREFS_FILE\n", argv[0]);
        return 2;
    }
    platform::Log::SetEcho(false);
    platform::DataDirectory::SetOverride(argv[1]);
    platform::Preferences::Open(argv[2]);
    SavedData::Init();

    int counter = SavedData::GetInt("counter", 0);
    // The defaults are those for counter 0, so a first run with nothing stored also counts as
    // consistent. Otherwise every value must belong to the same counter.
    const bool consistent = SavedData::GetInt("a", 0) == counter && SavedData::GetInt("b", 0) == counter &&
                            SavedData::GetString("note", Note(0)) == Note(counter) &&
                            SavedData::GetJSON("doc", Doc(0)) == Doc(counter);
    std::printf("ready %d %d %d %s\n", SavedData::session_num, counter, consistent ? 1 : 0,
                SavedData::player_id.value_or("-").c_str());
    // SIGKILL gives no chance to flush, so each line is pushed out at once for the reader at the
    // other end.
    std::fflush(stdout);

    // With no wait between autosaves, each Update below may save.
    SavedData::SetAutosaveTimeout(0);
    for (int frame = 0; frame < 100000; ++frame) {
        ++counter;
        // The values are set one by one with "b" last, so a store caught between frames would
        // show, say, a = 8 beside b = 7.
        SavedData::SetInt("counter", counter);
        SavedData::SetInt("a", counter);
        SavedData::SetString("note", Note(counter));
        SavedData::SetJSON("doc", Doc(counter));
        SavedData::SetInt("b", counter);
        SavedData::Update(1.0 / 60.0);
        std::printf("frame %d\n", counter);
        std::fflush(stdout);
    }
    platform::Preferences::Close();
    return 0;
}
