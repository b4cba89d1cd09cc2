#include "console/IntegrationTestRegistry.h"

#include <algorithm>
#include <map>

#include "console/CompliantIntegrationTest.h"
#include "console/IronSourceTest.h"
#include "console/KitIntegrationTests.h"

namespace Pebblin {

namespace {

// The wrappers and kits linked into this build: a wrapper is listed with the
// folder that holds it, a kit by the stand-in that plays it on this machine.
// A piece that joins the build joins this list in the same change.
std::vector<std::string> BuildComponents() {
    return {
        "Pebblin.FirebaseWrapper",                // analytics/FirebaseWrapper
        "Firebase.Analytics.FirebaseAnalytics",   // platform/native/analytics: SimulatedFirebaseKit
        "Pebblin.KidozWrapper",                   // ads/KidozWrapper
        "KidozSDK.Kidoz",                         // platform/native: DesktopKidozKit
        "Pebblin.SingularWrapper",                // analytics/SingularWrapper
        "SingularSDK",                            // platform/native/analytics: SimulatedSingularKit
        "Pebblin.PebblinWrapper",                 // ads/PebblinWrapper
        "PebblinAds",                             // ads/PebblinAds
        "Pebblin.FacebookWrapper",                // analytics/FacebookWrapper
        "Pebblin.IronSourceWrapper",              // ads/IronSourceWrapper
    };
}

std::vector<std::string>& Components() {
    static std::vector<std::string> names = BuildComponents();
    return names;
}

template <class T>
std::unique_ptr<IntegrationTest> Make() {
    return std::make_unique<T>();
}

const std::map<std::string, std::unique_ptr<IntegrationTest> (*)()>& Classes() {
    static const std::map<std::string, std::unique_ptr<IntegrationTest> (*)()> classes{
        {"Pebblin.CompliantIntegrationTest", &Make<CompliantIntegrationTest>},
        {"Pebblin.FacebookTest", &Make<FacebookTest>},
        {"Pebblin.FirebaseAnalyticsTest", &Make<FirebaseAnalyticsTest>},
        {"Pebblin.KidozTest", &Make<KidozTest>},
        {"Pebblin.IronSourceTest", &Make<IronSourceTest>},
        {"Pebblin.SingularTest", &Make<SingularTest>},
        {"Pebblin.PebblinAdsTest", &Make<PebblinAdsTest>},
        {"Pebblin.DummyTest", &Make<DummyTest>},
    };
    return classes;
}

}  // namespace

bool IntegrationTestRegistry::HasComponent(const std::string& name) {
    const auto& names = Components();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::unique_ptr<IntegrationTest> IntegrationTestRegistry::Create(const std::string& test_class) {
    auto it = Classes().find(test_class);
    return it == Classes().end() ? nullptr : it->second();
}

void IntegrationTestRegistry::SetComponentsForTests(std::vector<std::string> names) { Components() = std::move(names); }

void IntegrationTestRegistry::RestoreComponents() { Components() = BuildComponents(); }

}  // namespace Pebblin
