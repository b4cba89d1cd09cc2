/*
 * Passes a fixed list, with a dated package entry first, to PackageVersions when its callback
 * runs.
 */
#include "services/FacebookPackageVersions.h"

#include "services/PackageVersions.h"

const std::vector<PackageVersion> FacebookPackageVersions::versions = {
    {"Facebook  Package", "1.1.0", PackageDate{2021, 10, 25}},
    {"Facebook Core SDK", "11.0.0", std::nullopt},
};

void FacebookPackageVersions::OnPackageVersionAdd() { PackageVersions::AddSDKVersion(versions); }
