/*
 * Reads, writes, copies and replaces whole files through the current FileSystem, or the POSIX one
 * when none is set. Copy and AtomicReplace put new contents in a scratch file, sync it, rename it
 * into place and then sync the directory, so a reader of the target name sees either the old file
 * or the complete new one. MakePrivate is the exception that calls the system directly.
 */
#include "platform/store/Files.h"

#include "platform/store/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// Not owned: whoever sets it must keep it alive until it is replaced, and null selects the POSIX
// one again.
FileSystem* current_file_system = nullptr;

bool WriteSynced(FileSystem& fs, const std::string& path, std::string_view contents) {
    auto file = fs.NewWritableFile(path);
    if (!file) return false;
    bool ok = file->Append(contents) && file->Sync();
    // Close comes first in the expression so that it runs even after a failed append or sync; its
    // own failure counts too.
    ok = file->Close() && ok;
    return ok;
}
}  // namespace

void Files::SetFileSystem(FileSystem* file_system) { current_file_system = file_system; }

FileSystem& Files::System() {
    if (current_file_system) return *current_file_system;
    return PosixFileSystem::Instance();
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    std::string contents;
    if (!System().ReadFile(path, &contents)) return std::nullopt;
    return contents;
}

// Truncates the file in place, so a failure midway can lose the old contents; AtomicReplace keeps
// them.
bool Files::WriteText(const std::string& path, std::string_view contents) {
    return WriteSynced(System(), path, contents);
}

bool Files::Exists(const std::string& path) { return System().FileExists(path); }

bool Files::Delete(const std::string& path) {
    FileSystem& fs = System();
    if (!fs.RemoveFile(path)) return false;
    // Only the removal decides the result; the outcome of this sync is not reported.
    fs.SyncDirectory(DirectoryOf(path));
    return true;
}

bool Files::Copy(const std::string& from, const std::string& to) {
    FileSystem& fs = System();
    std::string contents;
    if (!fs.ReadFile(from, &contents)) return false;
    const std::string part = to + ".part";
    if (!WriteSynced(fs, part, contents)) {
        fs.RemoveFile(part);
        return false;
    }
    if (!fs.RenameFile(part, to)) {
        fs.RemoveFile(part);
        return false;
    }
    return fs.SyncDirectory(DirectoryOf(to));
}

bool Files::Replace(const std::string& source, const std::string& dest, const std::string& backup_path) {
    FileSystem& fs = System();
    if (!backup_path.empty() && fs.FileExists(dest)) {
        // The backup is put together under a scratch name and renamed over the
        // old backup, so neither dest nor the backup is ever missing or torn.
        const std::string part = backup_path + ".part";
        // A hard link cannot be made over an existing name, so a scratch file left by an
        // interrupted run has to go first.
        fs.RemoveFile(part);
        // The link shares the old file's data without copying it. Renaming source over dest later
        // only moves the name, so the backup keeps the old contents.
        if (!fs.LinkFile(dest, part)) {
            std::string old_contents;
            if (!fs.ReadFile(dest, &old_contents) || !WriteSynced(fs, part, old_contents)) {
                fs.RemoveFile(part);
                return false;
            }
        }
        if (!fs.RenameFile(part, backup_path)) {
            fs.RemoveFile(part);
            return false;
        }
    }
    // The contents of source are not synced here; the caller must have done that.
    if (!fs.RenameFile(source, dest)) return false;
    bool ok = fs.SyncDirectory(DirectoryOf(dest));
    // One sync covers both renames when the directories match: /d/a with backup /d/b needs one,
    // with /e/b two. A false from here on can still mean dest is already replaced.
    if (!backup_path.empty() && DirectoryOf(backup_path) != DirectoryOf(dest))
        ok = fs.SyncDirectory(DirectoryOf(backup_path)) && ok;
    return ok;
}

bool Files::AtomicReplace(const std::string& path, std::string_view contents, const std::string& backup_path) {
    FileSystem& fs = System();
    const std::string temp = path + ".tmp";
    if (!WriteSynced(fs, temp, contents)) {
        fs.RemoveFile(temp);
        return false;
    }
    return Replace(temp, path, backup_path);
}

void Files::MakePrivate(const std::string& path) {
    // The mode given to open applies only to a file it creates, so an existing one gets its mode
    // from fchmod.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    ::fchmod(fd, 0600);
    ::close(fd);
}

std::string Files::MoveAsideIfNotAFile(const std::string& path) {
    FileSystem& fs = System();
    if (!fs.PathExists(path) || fs.FileExists(path)) return {};
    for (int n = 1; n < 100; ++n) {
        // Tries path.in-the-way, then -2 up to -99, skipping names in use. An empty result means
        // nothing was moved, whether there was no need or it failed.
        const std::string aside = path + ".in-the-way" + (n > 1 ? "-" + std::to_string(n) : std::string());
        if (fs.PathExists(aside)) continue;
        if (!fs.RenameFile(path, aside)) return {};
        fs.SyncDirectory(DirectoryOf(path));
        return aside;
    }
    return {};
}

std::string Files::DirectoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // "a" gives ".", "/a" gives "/" and "/d/a" gives "/d", so the result can always be passed to
    // SyncDirectory.
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string Files::Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace platform
