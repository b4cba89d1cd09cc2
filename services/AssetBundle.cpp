/*
 * Parses bundle text once into a map of asset name to JSON text, then answers lookups from that
 * map.
 */
#include "services/AssetBundle.h"

#include <nlohmann/json.hpp>

namespace Pebblin {

std::unique_ptr<AssetBundle> AssetBundle::FromText(const std::string& name, const std::string& text) {
    // The false argument turns exceptions off, so malformed text yields a discarded value instead
    // of a throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("assets") || !doc["assets"].is_object()) return nullptr;
    auto bundle = std::make_unique<AssetBundle>();
    bundle->name = name;
    // Serializing again drops the file's spacing: {"x": 1} is stored as {"x":1}.
    for (auto it = doc["assets"].begin(); it != doc["assets"].end(); ++it) bundle->assets[it.key()] = it.value().dump();
    return bundle;
}

std::optional<std::string> AssetBundle::LoadAsset(const std::string& asset) const {
    auto it = assets.find(asset);
    if (it == assets.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    // The map is ordered, so names come out sorted, not in file order.
    for (const auto& [key, value] : assets) names.push_back(key);
    return names;
}

}  // namespace Pebblin
