/*
 * Holds the base package's own version entry and hands it to the shared collector on request.
 */
#include "services/PebblinBasePackageVersions.h"

#include "services/PackageVersions.h"

const std::vector<PackageVersion> PebblinBasePackageVersions::versions = {
    {"Pebblin Base Package", "1.1.17", PackageDate{2021, 12, 3}},
};

void PebblinBasePackageVersions::OnPackageVersionAdd() { PackageVersions::AddSDKVersion(versions); }
