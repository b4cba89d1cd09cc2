// The real file system, watched: after every change it makes and every
// commit of the preference database, it copies what the data directory
// holds at that moment. Each copy is what a process killed right there
// would leave on disk.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/PosixFileSystem.h"

namespace slidehaul_test {

class KillPointFileSystem : public platform::FileSystem {
public:
    using Snapshot = std::map<std::string, std::string>;  // file name to bytes

    explicit KillPointFileSystem(std::filesystem::path dir) : dir_(std::move(dir)) {}

    const std::vector<Snapshot>& Snapshots() const { return snapshots_; }

    // Puts a snapshot back as the whole data directory.
    static void Restore(const Snapshot& snapshot, const std::filesystem::path& dir) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const auto& [name, bytes] : snapshot) std::ofstream(dir / name, std::ios::binary) << bytes;
    }

    std::unique_ptr<platform::WritableFile> NewWritableFile(const std::string& path) override { return Real().NewWritableFile(path); }
    bool ReadFile(const std::string& path, std::string* contents) override { return Real().ReadFile(path, contents); }
    bool FileExists(const std::string& path) override { return Real().FileExists(path); }
    bool PathExists(const std::string& path) override { return Real().PathExists(path); }
    bool RemoveFile(const std::string& path) override { return Take(Real().RemoveFile(path)); }
    bool RenameFile(const std::string& from, const std::string& to) override { return Take(Real().RenameFile(from, to)); }
    bool LinkFile(const std::string& from, const std::string& to) override { return Take(Real().LinkFile(from, to)); }
    bool SyncDirectory(const std::string& dir) override { return Take(Real().SyncDirectory(dir)); }
    bool CreateDirectories(const std::string& dir) override { return Take(Real().CreateDirectories(dir)); }
    void DatabaseCommitted() override { Take(true); }

private:
    static platform::FileSystem& Real() { return platform::PosixFileSystem::Instance(); }

    bool Take(bool result) {
        Snapshot snapshot;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dir_, error)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            snapshot[entry.path().filename().string()] = bytes.str();
        }
        snapshots_.push_back(std::move(snapshot));
        return result;
    }

    std::filesystem::path dir_;
    std::vector<Snapshot> snapshots_;
};

}  // namespace slidehaul_test
