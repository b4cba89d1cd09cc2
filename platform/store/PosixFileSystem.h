// FileSystem on POSIX calls: open/write/fsync, rename(2), link(2), and fsync
// of a directory descriptor.
#pragma once

#include "platform/store/FileSystem.h"

namespace platform {

// Also the base of WebFileSystem, which overrides only SyncDirectory of the calls below and
// inherits the others, so a change to them reaches the browser too. DatabaseCommitted is not
// overridden here, so a database commit gets FileSystem's own handling.
class PosixFileSystem : public FileSystem {
public:
    static PosixFileSystem& Instance();

    std::unique_ptr<WritableFile> NewWritableFile(const std::string& path) override;
    bool ReadFile(const std::string& path, std::string* contents) override;
    bool FileExists(const std::string& path) override;
    bool PathExists(const std::string& path) override;
    bool RemoveFile(const std::string& path) override;
    bool RenameFile(const std::string& from, const std::string& to) override;
    bool LinkFile(const std::string& from, const std::string& to) override;
    bool SyncDirectory(const std::string& dir) override;
    bool CreateDirectories(const std::string& dir) override;
};

}  // namespace platform
