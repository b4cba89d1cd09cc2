// A/B tests: the definitions a configuration serves and the draw a new
// install stores. Whatever the document, a draw names a test and variant
// it defines with that variant's parameters, and the stored draw, written
// as a save writes it and read as the next launch reads it, gives the same
// test, variant and parameters.
#include "fuzz/FuzzTargets.h"

#include <string_view>

#include "platform/core/Log.h"
#include "platform/store/Preferences.h"
#include "services/ABTesting.h"
#include "services/AppConfig.h"
#include "services/AppConfigData.h"
#include "services/SavedData.h"

namespace slidehaul_fuzz {

using Pebblin::ABTesting;
using Pebblin::SavedData;

int FuzzABTests(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    std::string error;
    auto config = Pebblin::AppConfigData::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!config) return 0;
    Pebblin::AppConfig::settings = config->settings;
    Pebblin::AppConfig::info = config->info;
    SavedData::pairs.emplace();
    ABTesting::state = ABTesting::STATE_INITIALIZING;
    ABTesting::AssignTest();
    if (ABTesting::state == ABTesting::STATE_ENABLED) {
        bool defined = false;
        for (const auto& test : config->settings.ab_tests.tests)
            for (const auto& variant : test.variants)
                if (test.test_id == ABTesting::test_id && variant.variant_id == ABTesting::variant_id &&
                    ABTesting::variant_parameters == variant.parameters)
                    defined = true;
        if (!defined) FuzzFail("a draw that the configuration does not define");

        const int test = ABTesting::test_id, variant = ABTesting::variant_id;
        const std::string parameters = ABTesting::variant_parameters.value_or("");
        // A stored test id of 0 reads as "no test" by design.
        auto read = SavedData::Parse(SavedData::GenerateJSON(*SavedData::pairs), &error);
        if (test == 0) {
        } else if (!read) {
            FuzzFail("a stored draw does not read back: " + error);
        } else {
            SavedData::pairs.emplace();
            for (const auto& pair : read->pairs) SavedData::pairs->Set(pair.k, pair.v);
            SavedData::first_run = false;
            ABTesting::Init();
            if (ABTesting::test_id != test || ABTesting::variant_id != variant || ABTesting::variant_parameters != parameters)
                FuzzFail("the stored draw came back as another");
        }
    } else if (ABTesting::state != ABTesting::STATE_DISABLED) {
        FuzzFail("a draw left the tests neither on nor off");
    }
    SavedData::pairs.reset();
    platform::Preferences::DeleteAll();
    ABTesting::state = ABTesting::STATE_DISABLED;
    return 0;
}

}  // namespace slidehaul_fuzz
