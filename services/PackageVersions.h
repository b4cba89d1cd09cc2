// Collects the version declarations of every integration package of the
// build when the debug console is set up and hands each package's list to
// it, one block per package, in a fixed order. The providers enter
// themselves in one static table (PackageVersions.cpp).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/IOnPackageVersionAdd.h"
#include "services/PackageVersion.h"

class PackageVersions {
public:
    struct CallbackInfo {
        std::unique_ptr<IOnPackageVersionAdd> provider;
        std::function<void()> on_package_version_add;
    };

    static inline std::vector<CallbackInfo> packageVersionsCallbacks;
    // Where a provider's list goes: the debug console sets it; until then
    // the blocks are only kept in `blocks`.
    static inline std::function<void(const std::vector<PackageVersion>&)> console_receiver;
    // What the console shows, one text per package.
    static inline std::vector<std::string> blocks;

    static void Init();
    static void LogAllVersionsForPackages();
    // A provider's hand-over: every entry's ToString() and a line feed.
    static void AddSDKVersion(const std::vector<PackageVersion>& list);
    static std::string Block(const std::vector<PackageVersion>& list);
    static void Reset();
};
