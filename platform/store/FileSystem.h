// The few file-system primitives the store needs. Files goes through the
// current FileSystem so tests can swap in one that records what was synced
// and can lose whatever a power cut would lose.
#pragma once

#include <memory>
#include <string>

#include "platform/store/WritableFile.h"

namespace platform {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Creates the file or truncates it; nullptr on failure.
    virtual std::unique_ptr<WritableFile> NewWritableFile(const std::string& path) = 0;
    virtual bool ReadFile(const std::string& path, std::string* contents) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // Anything at the path: a file, a directory, a link.
    virtual bool PathExists(const std::string& path) { return FileExists(path); }
    virtual bool RemoveFile(const std::string& path) = 0;
    // Replaces `to` in one step when it exists.
    virtual bool RenameFile(const std::string& from, const std::string& to) = 0;
    // Hard link; false where the file system has none (callers copy instead).
    virtual bool LinkFile(const std::string& from, const std::string& to) = 0;
    // Makes the directory's entries (creations, renames, removals) durable.
    virtual bool SyncDirectory(const std::string& dir) = 0;
    virtual bool CreateDirectories(const std::string& dir) = 0;
    // Called after a database in the data directory committed. File systems
    // that hold what was written in memory until told write it out here.
    virtual void DatabaseCommitted() {}
};

}  // namespace platform
