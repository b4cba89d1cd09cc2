/*
 * Submits the package entry and the SDK entry together, so they form one text block.
 */
#include "services/KidozPackageVersions.h"

#include "services/PackageVersions.h"

const std::vector<PackageVersion> KidozPackageVersions::versions = {
    {"Kidoz Package", "1.1.0", PackageDate{2021, 10, 25}},
    {"Kidoz SDK", "8.9.0", std::nullopt},
};

void KidozPackageVersions::OnPackageVersionAdd() { PackageVersions::AddSDKVersion(versions); }
