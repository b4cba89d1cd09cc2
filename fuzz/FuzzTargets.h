// The fuzz targets, one per reader of outside data. Each takes the bytes of
// one input, runs the reader over them and checks what must hold for any
// input (a round trip, a bound); a broken rule goes to FuzzFail. The same
// functions run under libFuzzer (fuzz/FuzzMain.cpp) and as a replay of the
// corpora in the tests (tests/fuzz/).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace slidehaul_fuzz {

using FuzzFunction = int (*)(const uint8_t* data, size_t size);

struct FuzzTarget {
    const char* name;          // fuzz_<name> is the executable, fuzz/reproducers/<name>/ its findings
    FuzzFunction run;
    const char* seed_globs;    // shipped content that seeds the corpus, ';'-separated, under content/
};

int FuzzSavedData(const uint8_t* data, size_t size);
int FuzzLevelText(const uint8_t* data, size_t size);
int FuzzStarRecords(const uint8_t* data, size_t size);
int FuzzHintAsset(const uint8_t* data, size_t size);
int FuzzInputScript(const uint8_t* data, size_t size);
int FuzzSwipeFile(const uint8_t* data, size_t size);
int FuzzAnimator(const uint8_t* data, size_t size);
int FuzzSettings(const uint8_t* data, size_t size);
int FuzzScene(const uint8_t* data, size_t size);
int FuzzTemplate(const uint8_t* data, size_t size);
int FuzzAppConfig(const uint8_t* data, size_t size);
int FuzzHouseAdCatalog(const uint8_t* data, size_t size);
int FuzzHouseAdPicture(const uint8_t* data, size_t size);
int FuzzWorkshopCode(const uint8_t* data, size_t size);
int FuzzWorkshopShelf(const uint8_t* data, size_t size);
int FuzzSavedValues(const uint8_t* data, size_t size);
int FuzzConfigCache(const uint8_t* data, size_t size);
int FuzzABTests(const uint8_t* data, size_t size);
int FuzzBuildings(const uint8_t* data, size_t size);
int FuzzTrucksUnlocked(const uint8_t* data, size_t size);
int FuzzMapData(const uint8_t* data, size_t size);
int FuzzAssetBundle(const uint8_t* data, size_t size);
int FuzzScenarioFile(const uint8_t* data, size_t size);
int FuzzWebPicture(const uint8_t* data, size_t size);
int FuzzSmallReaders(const uint8_t* data, size_t size);
int FuzzConsoleInput(const uint8_t* data, size_t size);

inline constexpr FuzzTarget FUZZ_TARGETS[] = {
    {"saved_data", FuzzSavedData, ""},
    {"level_text", FuzzLevelText, "Levels/*.txt"},
    {"star_records", FuzzStarRecords, ""},
    {"hint_asset", FuzzHintAsset, "Level_Hints/*.json"},
    {"input_script", FuzzInputScript, "Demo/*.json"},
    {"swipe_file", FuzzSwipeFile, "Solutions/*.json"},
    {"animator", FuzzAnimator, "Animations/*.json;Animations/*/*.json"},
    {"settings", FuzzSettings, "settings.json"},
    {"scene", FuzzScene, "Scenes/*.json;Scenes/*/*.json"},
    {"template", FuzzTemplate, "Templates/*.json;Templates/*/*.json"},
    {"app_config", FuzzAppConfig, "app_config.android"},
    {"house_ad_catalog", FuzzHouseAdCatalog, ""},
    {"house_ad_picture", FuzzHouseAdPicture, ""},
    {"workshop_code", FuzzWorkshopCode, ""},
    {"workshop_shelf", FuzzWorkshopShelf, ""},
    {"saved_values", FuzzSavedValues, ""},
    {"config_cache", FuzzConfigCache, "app_config.android"},
    {"ab_tests", FuzzABTests, "app_config.android"},
    {"buildings", FuzzBuildings, ""},
    {"trucks_unlocked", FuzzTrucksUnlocked, ""},
    {"map_data", FuzzMapData, ""},
    {"asset_bundle", FuzzAssetBundle, ""},
    {"scenario_file", FuzzScenarioFile, ""},
    {"web_picture", FuzzWebPicture, ""},
    {"small_readers", FuzzSmallReaders, "Pebblin/integration_tests.json"},
    {"console_input", FuzzConsoleInput, ""},
};

// Called when a rule that holds for every input is broken: aborts under the
// fuzzer, fails the test in a replay.
void FuzzFail(const std::string& what);

inline std::string AsText(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace slidehaul_fuzz
