/*
 * Implements the store's file primitives directly on POSIX calls, reporting failure through return
 * values. NewWritableFile opens a descriptor and passes it to a PosixWritableFile, which owns it
 * until Close or destruction. The file system object itself is one shared instance.
 */
#include "platform/store/PosixFileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

class PosixWritableFile : public WritableFile {
public:
    explicit PosixWritableFile(int fd) : fd_(fd) {}
    // The result of this close is lost, so a caller that needs it must call Close first.
    ~PosixWritableFile() override { Close(); }

    bool Append(std::string_view data) override {
        if (fd_ < 0) return false;
        const char* p = data.data();
        size_t left = data.size();
        while (left > 0) {
            ssize_t n = ::write(fd_, p, left);
            if (n < 0) {
                // A signal interrupted the call before anything was written, so the same bytes are
                // tried again.
                if (errno == EINTR) continue;
                return false;
            }
            // write may take fewer bytes than asked: if 4096 of 10000 go out, the loop continues
            // with the remaining 5904.
            p += n;
            left -= static_cast<size_t>(n);
        }
        return true;
    }

    bool Sync() override {
        if (fd_ < 0) return false;
        return ::fsync(fd_) == 0;
    }

    bool Close() override {
        if (fd_ < 0) return true;
        int rc = ::close(fd_);
        // Cleared even when close failed, since the descriptor number may already be reused. Later
        // Append and Sync calls fail, and another Close does nothing.
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

}  // namespace

PosixFileSystem& PosixFileSystem::Instance() {
    static PosixFileSystem instance;
    return instance;
}

std::unique_ptr<WritableFile> PosixFileSystem::NewWritableFile(const std::string& path) {
    // Mode 0600 keeps a newly created file private to its user; an existing file keeps its mode.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixWritableFile>(fd);
}

bool PosixFileSystem::ReadFile(const std::string& path, std::string* contents) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    contents->clear();
    struct stat st {};
    // The size is only a hint for reserving memory; the loop reads until end of file whatever
    // fstat said.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) contents->reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        contents->append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool PosixFileSystem::FileExists(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a regular file counts as a file.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixFileSystem::PathExists(const std::string& path) {
    struct stat st {};
    // lstat looks at the link itself, so a dangling link still counts as present.
    return ::lstat(path.c_str(), &st) == 0;
}

bool PosixFileSystem::RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool PosixFileSystem::RenameFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileSystem::LinkFile(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str()) == 0;
}

bool PosixFileSystem::SyncDirectory(const std::string& dir) {
    // Syncing a directory needs a descriptor of its own, opened read-only.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int rc = ::fsync(fd);
    ::close(fd);
    return rc == 0;
}

bool PosixFileSystem::CreateDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Starting one past the last slash steps through the parents: "/a/b" yields "/a", then
        // "/a/b" when no slash is left.
        size_t next = dir.find('/', pos + 1);
        partial = dir.substr(0, next);
        pos = next;
        if (partial.empty() || partial == "/") continue;
        // An existing entry is accepted here whatever its type; the stat at the end checks that
        // the full path is a directory.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform
