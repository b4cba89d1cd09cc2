// The app's private data directory: the --data-dir override when set, else
// $XDG_DATA_HOME/slidehaul, else ~/.local/share/slidehaul. Created on demand.
#pragma once

#include <string>

namespace platform {

class DataDirectory {
public:
    // An empty path removes the override.
    static void SetOverride(const std::string& path);
    // Without a trailing slash; created (with its parents) when missing.
    static std::string Path();
    static std::string File(const std::string& name);
};

}  // namespace platform
