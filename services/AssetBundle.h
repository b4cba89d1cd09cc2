// A packed set of content loaded at run time: named assets, each a JSON
// document as text (a template, a material, a table), from one bundle file
// of the form {"assets": {"name": document, ...}}.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pebblin {

class AssetBundle {
public:
    std::string name;
    std::map<std::string, std::string> assets;

    // Null when the text is no bundle.
    static std::unique_ptr<AssetBundle> FromText(const std::string& name, const std::string& text);
    std::optional<std::string> LoadAsset(const std::string& asset) const;
    std::vector<std::string> GetAllAssetNames() const;
};

}  // namespace Pebblin
