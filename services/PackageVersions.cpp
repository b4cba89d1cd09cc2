/*
 * Collects version lists from a fixed table of providers and turns them into text blocks. Init
 * creates the providers and runs their callbacks, and each callback comes back through
 * AddSDKVersion, which stores a block and informs the console receiver. Set the receiver before
 * Init, because earlier lists are not replayed to it.
 */
#include "services/PackageVersions.h"

#include "services/FacebookPackageVersions.h"
#include "services/FirebaseAnalyticsPackageVersions.h"
#include "services/IronSourceMediationPackageVersions.h"
#include "services/KidozPackageVersions.h"
#include "services/PebblinAdsPackageVersions.h"
#include "services/PebblinBasePackageVersions.h"
#include "services/SingularPackageVersions.h"

namespace {
// Gives the provider classes one common function signature, so they fit in a constant table.
template <class P>
std::unique_ptr<IOnPackageVersionAdd> Make() {
    return std::make_unique<P>();
}

// Every provider of the build, in the order the console shows them.
using Factory = std::unique_ptr<IOnPackageVersionAdd> (*)();
constexpr Factory PROVIDERS[] = {
    Make<FacebookPackageVersions>,   Make<FirebaseAnalyticsPackageVersions>, Make<IronSourceMediationPackageVersions>,
    Make<KidozPackageVersions>,      Make<SingularPackageVersions>,          Make<PebblinAdsPackageVersions>,
    Make<PebblinBasePackageVersions>,
};
}  // namespace

void PackageVersions::Init() {
    // Clearing first lets Init run again without duplicate blocks.
    packageVersionsCallbacks.clear();
    blocks.clear();
    for (Factory make : PROVIDERS) {
        CallbackInfo info;
        info.provider = make();
        // The closure keeps the object's address, which stays valid when info is moved because the
        // unique_ptr still owns the same object.
        IOnPackageVersionAdd* provider = info.provider.get();
        info.on_package_version_add = [provider] { provider->OnPackageVersionAdd(); };
        packageVersionsCallbacks.push_back(std::move(info));
    }
    LogAllVersionsForPackages();
}

void PackageVersions::LogAllVersionsForPackages() {
    // Calling this again without Init appends the blocks a second time.
    for (const CallbackInfo& info : packageVersionsCallbacks) info.on_package_version_add();
}

std::string PackageVersions::Block(const std::vector<PackageVersion>& list) {
    std::string text;
    for (const PackageVersion& entry : list) text += entry.ToString() + "\n";
    return text;
}

void PackageVersions::AddSDKVersion(const std::vector<PackageVersion>& list) {
    // An empty list adds nothing visible.
    if (list.empty()) return;
    blocks.push_back(Block(list));
    // The receiver gets the records themselves, not the joined text.
    if (console_receiver) console_receiver(list);
}

void PackageVersions::Reset() {
    packageVersionsCallbacks.clear();
    blocks.clear();
    // Init keeps the receiver but Reset drops it, so it must be set again afterwards.
    console_receiver = nullptr;
}
