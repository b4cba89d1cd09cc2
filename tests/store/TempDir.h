// A fresh directory under the test temp root, removed with its contents at
// the end of the scope.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace slidehaul_test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "slidehaul-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        // Without a directory every test would share paths under "/" and
        // fail one another in confusing ways (a full disk did exactly that).
        if (!made) throw std::runtime_error("TempDir: cannot make " + pattern + ": " + std::strerror(errno));
        path_ = made;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace slidehaul_test
