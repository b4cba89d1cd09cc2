/*
 * Chooses the app's data directory, creates it on demand and builds file paths inside it. The
 * choice is made afresh on each call, while the last path created and the last failure logged are
 * remembered, so repeated calls neither touch the disk nor fill the log.
 */
#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/store/Files.h"

namespace platform {

namespace {
std::string override_path;
std::string reported_failure;
std::string created_path;

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    // An empty or relative HOME is passed over for the password database, then for the current
    // directory.
    if (home && home[0] == '/') return home;
    if (passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

std::string Resolve() {
    if (!override_path.empty()) return override_path;
    // Relative values are invalid by the XDG rules and are ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return Files::Join(xdg, "slidehaul");
    return Files::Join(HomeDirectory(), ".local/share/slidehaul");
}
}  // namespace

void DataDirectory::SetOverride(const std::string& path) {
    // Forgetting the created path makes the next Path call create or check the directory again.
    created_path.clear();
    override_path = path;
    while (override_path.size() > 1 && override_path.back() == '/') override_path.pop_back();
}

std::string DataDirectory::Path() {
    std::string path = Resolve();
    if (path == created_path) return path;
    if (Files::System().CreateDirectories(path)) {
        created_path = path;
    } else if (reported_failure != path) {
        reported_failure = path;
        Log::Error("DataDirectory: cannot create " + path);
    }
    // The path is returned even when creation failed, so callers notice only when they use it.
    return path;
}

std::string DataDirectory::File(const std::string& name) { return Files::Join(Path(), name); }

}  // namespace platform
