// The configuration document as records. A key that is missing keeps the
// record's default; extra keys are ignored. A document that is not a JSON
// object, lacks `info` or `settings`, or holds a value of the wrong type does
// not parse.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/AppConfigAdNetwork.h"
#include "services/AppConfigInfo.h"
#include "services/AppConfigLocation.h"
#include "services/AppConfigSettings.h"

namespace Pebblin {

struct AppConfigData {
    AppConfigInfo info;
    std::vector<AppConfigLocation> ads;
    AppConfigSettings settings;
    std::vector<AppConfigAdNetwork> ad_networks;

    // None when the text does not parse; `error` then says why, naming keys
    // and positions but never quoting the text, which carries secrets.
    static std::optional<AppConfigData> Parse(std::string_view text, std::string* error);
};

}  // namespace Pebblin
