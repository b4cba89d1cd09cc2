// One integration package or outside kit of the build, with its version and,
// for a package, its release date.
#pragma once

#include <optional>
#include <string>

struct PackageDate {
    int year = 0, month = 1, day = 1;
};

struct PackageVersion {
    std::string name;
    std::string version;
    std::optional<PackageDate> date;

    // name + ": " + version + " " + the formatted date.
    std::string ToString() const;
    // "November 22, 2021"; empty without a date.
    std::string GetFormattedDate() const;
    // "FirebaseAnalytics" -> "Firebase Analytics Package".
    std::string GetFormattedName() const;
};
