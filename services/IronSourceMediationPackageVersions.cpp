/*
 * Gives PackageVersions the mediation package's own entry followed by pairs of a network SDK and
 * its adapter, after the IronSource SDK itself.
 */
#include "services/IronSourceMediationPackageVersions.h"

#include "services/PackageVersions.h"

// Only the first entry has a date. The others still get the separator before it, so one prints as
// "AdMob SDK: 20.2.0 " with a trailing space.
const std::vector<PackageVersion> IronSourceMediationPackageVersions::versions = {
    {"Iron Source Mediation Package", "1.1.4", PackageDate{2021, 11, 3}},
    {"IronSource SDK", "7.1.11.1", std::nullopt},
    {"AdColony SDK", "4.3.9", std::nullopt},
    {"IS AdColony Adapter", "4.5.0", std::nullopt},
    {"AdMob SDK", "20.2.0", std::nullopt},
    {"IS AdMob Adapter", "4.3.22", std::nullopt},
    {"AppLovin SDK", "10.3.2", std::nullopt},
    {"IS AppLovin Adapter", "4.3.28", std::nullopt},
    {"Engine Ads SDK", "3.7.5", std::nullopt},
    {"IS Engine Ads Adapter", "4.3.14", std::nullopt},
    {"Vungle SDK", "6.10.2", std::nullopt},
    {"IS Vungle Adapter", "4.3.11", std::nullopt},
    {"InMobi SDK", "9.2.0", std::nullopt},
    {"IS InMobi Adapter", "4.3.12", std::nullopt},
    {"Facebook SDK", "6.6.0", std::nullopt},
    {"IS Facebook Adapter", "4.3.30", std::nullopt},
};

void IronSourceMediationPackageVersions::OnPackageVersionAdd() { PackageVersions::AddSDKVersion(versions); }
