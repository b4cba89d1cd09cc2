// The small readers of outside text: events from the native tools bridge,
// the shipped list of integrations to check, scripted ad outcomes and
// version strings. Each reads without fault; what reads back, reads back
// the same.
#include "fuzz/FuzzTargets.h"

#include "console/IntegrationTestData.h"
#include "platform/core/Log.h"
#include "platform/native/SimulatedAdScript.h"
#include "services/SystemUtils.h"
#include "services/ToolsUtils.h"

namespace slidehaul_fuzz {

int FuzzSmallReaders(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    const std::string text = AsText(data, size);

    (void)Pebblin::Tools::Utils::ParseEventJson(text);

    std::string error;
    auto list = Pebblin::IntegrationTestDataRoot::Parse(text, &error);
    if (!list && error.empty()) FuzzFail("a refused integration list without a reason");
    if (list)
        for (const auto& entry : list->data)
            if (entry.enabled && !list->IsEnabled(entry.argument)) {
                bool earlier = false;  // the first entry of an argument decides
                for (const auto& other : list->data) {
                    if (&other == &entry) break;
                    if (other.argument == entry.argument) earlier = true;
                }
                if (!earlier) FuzzFail("an enabled integration reads as not enabled: " + entry.argument);
            }

    platform::AdLoadOutcome load{};
    if (platform::ParseAdLoadOutcome(text, &load) && text != platform::AdLoadOutcomeName(load))
        FuzzFail("the ad load outcome '" + text + "' reads as " + platform::AdLoadOutcomeName(load));
    platform::AdShowOutcome show{};
    if (platform::ParseAdShowOutcome(text, &show) && text != platform::AdShowOutcomeName(show))
        FuzzFail("the ad show outcome '" + text + "' reads as " + platform::AdShowOutcomeName(show));

    // A code that came from a version text gives that version back in a.b.c form.
    const int32_t code = Pebblin::SystemUtils::ConvertVersionStringToCode(text);
    if (code >= 0) {
        std::string version = Pebblin::SystemUtils::ConvertVersionCodeToString(code);
        for (char& c : version)
            if (c == '_') c = '.';
        if (Pebblin::SystemUtils::ConvertVersionStringToCode(version) != code)
            FuzzFail("the version code " + std::to_string(code) + " does not survive its text " + version);
    }
    return 0;
}

}  // namespace slidehaul_fuzz
