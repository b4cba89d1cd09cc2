/*
 * Turns a configured network id into a new service in two lookups: a fixed table gives the wrapper
 * name, and a map filled at run time gives the maker for the class name built from it. Id 5 gives
 * "AdMob", then "Pebblin.AdMobWrapper", so Register has to have run under that exact name before
 * Create.
 */
#include "ads/AdServiceRegistry.h"

#include <map>

#include "ads/AdService.h"

namespace Pebblin {

namespace {
std::map<std::string, AdServiceRegistry::Maker>& Makers() {
    static std::map<std::string, AdServiceRegistry::Maker> makers;
    return makers;
}

struct WrapperEntry {
    int id;
    const char* name;
};
constexpr WrapperEntry WRAPPERS[] = {{1, "Chartboost"}, {3, "SuperAwesome"}, {4, "Kidoz"},     {5, "AdMob"},    {6, "ApplovinMax"},
                                     {7, "IronSource"}, {16, "EngineAds"},  {17, "Pebblin"}, {20, "StartApp"}};
}  // namespace

std::optional<std::string> AdServiceRegistry::WrapperName(int ad_network_id) {
    for (const auto& w : WRAPPERS)
        if (w.id == ad_network_id) return std::string(w.name);
    return std::nullopt;
}

std::string AdServiceRegistry::ClassName(const std::string& wrapper_name) { return "Pebblin." + wrapper_name + "Wrapper"; }

void AdServiceRegistry::Register(const std::string& class_name, Maker maker) { Makers()[class_name] = std::move(maker); }
void AdServiceRegistry::Unregister(const std::string& class_name) { Makers().erase(class_name); }
bool AdServiceRegistry::Has(const std::string& class_name) { return Makers().contains(class_name); }

std::unique_ptr<AdService> AdServiceRegistry::Create(int ad_network_id) {
    auto name = WrapperName(ad_network_id);
    if (!name) return nullptr;
    // Unlike operator[], find adds no empty entry that Has would then report as registered.
    auto it = Makers().find(ClassName(*name));
    // Calling an empty std::function would throw, so a null maker ends in a null service, like a
    // missing one.
    if (it == Makers().end() || !it->second) return nullptr;
    return it->second();
}

void AdServiceRegistry::Clear() { Makers().clear(); }

}  // namespace Pebblin
