// What the configuration service says about the app and the device that
// asked: identifiers, versions, and the country it saw the request come from.
#pragma once

#include <string>

namespace Pebblin {

struct AppConfigInfo {
    std::string bundle_id;
    std::string title;
    std::string updated;
    std::string updated_readable;
    std::string production_app_id;
    std::string app_version;
    std::string platform;
    // "XX" when the copy shipped with the app is in use.
    std::string country;
};

}  // namespace Pebblin
