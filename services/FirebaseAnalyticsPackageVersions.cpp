/*
 * Hands PackageVersions a constant list without dates.
 */
#include "services/FirebaseAnalyticsPackageVersions.h"

#include "services/PackageVersions.h"

// Versions are free text that is printed and not compared, so "development" is as valid as
// "19.3.1".
const std::vector<PackageVersion> FirebaseAnalyticsPackageVersions::versions = {
    {"FirebaseAnalytics", "development", std::nullopt},
    {"Google Firebase SDK", "19.3.1", std::nullopt},
    {"Google Firebase Analytics SDK", "18.0.0", std::nullopt},
    {"Google Play Services SDK", "17.5.0", std::nullopt},
};

void FirebaseAnalyticsPackageVersions::OnPackageVersionAdd() { PackageVersions::AddSDKVersion(versions); }
