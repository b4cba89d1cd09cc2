// The app configuration document as served or shipped: it parses or gives
// a reason, never more.
#include "fuzz/FuzzTargets.h"

#include <string_view>

#include "services/AppConfigData.h"

namespace slidehaul_fuzz {

int FuzzAppConfig(const uint8_t* data, size_t size) {
    std::string error;
    auto config = Pebblin::AppConfigData::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!config && error.empty()) FuzzFail("a configuration that does not parse gives no reason");
    return 0;
}

}  // namespace slidehaul_fuzz
