// How the orchestrator makes the service of a configured network: the
// network id names a wrapper ("Pebblin." + name + "Wrapper"), and the wrapper
// classes this build has register a maker under that class name.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Pebblin {

class AdService;

class AdServiceRegistry {
public:
    using Maker = std::function<std::unique_ptr<AdService>()>;

    // The wrapper name of a network id: 1 "Chartboost", 3 "SuperAwesome",
    // 4 "Kidoz", 5 "AdMob", 6 "ApplovinMax", 7 "IronSource", 16 "EngineAds",
    // 17 "Pebblin", 20 "StartApp"; none for any other id.
    static std::optional<std::string> WrapperName(int ad_network_id);
    static std::string ClassName(const std::string& wrapper_name);

    static void Register(const std::string& class_name, Maker maker);
    static void Unregister(const std::string& class_name);
    static bool Has(const std::string& class_name);
    // Null when the id has no wrapper name or the class is not registered.
    static std::unique_ptr<AdService> Create(int ad_network_id);
    static void Clear();
};

}  // namespace Pebblin
