// A package's provider of version declarations: it hands its list to the
// debug console.
#pragma once

class IOnPackageVersionAdd {
public:
    virtual ~IOnPackageVersionAdd() = default;
    virtual void OnPackageVersionAdd() = 0;
};
