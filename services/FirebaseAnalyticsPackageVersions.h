// The versions the FirebaseAnalytics integration package declares.
#pragma once

#include <vector>

#include "services/IOnPackageVersionAdd.h"
#include "services/PackageVersion.h"

class FirebaseAnalyticsPackageVersions : public IOnPackageVersionAdd {
public:
    static const std::vector<PackageVersion> versions;
    void OnPackageVersionAdd() override;
};
