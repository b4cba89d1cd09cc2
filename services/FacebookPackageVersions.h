// The versions the Facebook integration package declares.
#pragma once

#include <vector>

#include "services/IOnPackageVersionAdd.h"
#include "services/PackageVersion.h"

class FacebookPackageVersions : public IOnPackageVersionAdd {
public:
    static const std::vector<PackageVersion> versions;
    void OnPackageVersionAdd() override;
};
