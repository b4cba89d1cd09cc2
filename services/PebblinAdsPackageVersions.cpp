/*
 * Holds the fixed version list of the ads package and hands it to the shared collector on request.
 */
#include "services/PebblinAdsPackageVersions.h"

#include "services/PackageVersions.h"

const std::vector<PackageVersion> PebblinAdsPackageVersions::versions = {
    {"Pebblin Ads Package", "1.1.10", PackageDate{2021, 11, 22}},
    {"Google Exoplayer SDK", "2.12.1", std::nullopt},
};

void PebblinAdsPackageVersions::OnPackageVersionAdd() { PackageVersions::AddSDKVersion(versions); }
