// Files in the app's data directory, through the current FileSystem.
// Writes that must survive a power cut go through Copy, Replace or
// AtomicReplace: the destination is only ever renamed into place after its
// contents were synced, and the directory is synced after the rename, so a
// reader sees the old file or the new one, never a torn one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store/FileSystem.h"

namespace platform {

class Files {
public:
    // nullptr restores the POSIX file system.
    static void SetFileSystem(FileSystem* file_system);
    static FileSystem& System();

    static std::optional<std::string> ReadText(const std::string& path);
    // Creates or truncates, writes and fsyncs the file itself (not its
    // directory entry: sync the directory or rename it into place for that).
    static bool WriteText(const std::string& path, std::string_view contents);
    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path);
    // The destination appears whole or not at all.
    static bool Copy(const std::string& from, const std::string& to);
    // Moves an already synced `source` over `dest`. When dest exists and a
    // backup path is given, the old dest is kept as the backup first (a hard
    // link, or a synced copy where links are missing), so dest never
    // disappears. Syncs the directories afterwards.
    static bool Replace(const std::string& source, const std::string& dest, const std::string& backup_path);
    // Writes contents to dest + ".tmp", fsyncs it, then Replace.
    static bool AtomicReplace(const std::string& path, std::string_view contents, const std::string& backup_path);

    // When something other than a regular file (a directory, say) stands at
    // the path, renames it to path + ".in-the-way" (or "-2", "-3", ...) so a
    // file can be written there; gives that name, empty when nothing was in
    // the way or it could not be moved.
    static std::string MoveAsideIfNotAFile(const std::string& path);

    // Creates the file empty when missing, and leaves it (new or old)
    // readable and writable by this user only. For files that other code
    // (SQLite) opens and writes itself.
    static void MakePrivate(const std::string& path);

    static std::string DirectoryOf(const std::string& path);
    static std::string Join(const std::string& dir, const std::string& name);
};

}  // namespace platform
