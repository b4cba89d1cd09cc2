/*
 * Holds a fixed one-entry version list and passes it to PackageVersions when OnPackageVersionAdd
 * is called.
 */
#include "services/SingularPackageVersions.h"

#include "services/PackageVersions.h"

const std::vector<PackageVersion> SingularPackageVersions::versions = {
    {"Singular Package", "1.1.1", PackageDate{2021, 10, 27}},
};

void SingularPackageVersions::OnPackageVersionAdd() { PackageVersions::AddSDKVersion(versions); }
