// Asset bundles as found in the bundle folder: a bundle file reads or is
// refused, every asset it lists loads by its name, and each asset's text
// is a JSON document again.
#include "fuzz/FuzzTargets.h"

#include <nlohmann/json.hpp>

#include "services/AssetBundle.h"

namespace slidehaul_fuzz {

int FuzzAssetBundle(const uint8_t* data, size_t size) {
    auto bundle = Pebblin::AssetBundle::FromText("fuzz", AsText(data, size));
    if (!bundle) return 0;
    const std::vector<std::string> names = bundle->GetAllAssetNames();
    if (names.size() != bundle->assets.size()) FuzzFail("the listed assets are not the bundle's");
    for (const std::string& name : names) {
        auto text = bundle->LoadAsset(name);
        if (!text) {
            FuzzFail("a listed asset does not load: " + name);
            continue;
        }
        if (nlohmann::json::parse(*text, nullptr, false).is_discarded()) FuzzFail("an asset's text is no JSON: " + name);
    }
    return 0;
}

}  // namespace slidehaul_fuzz
