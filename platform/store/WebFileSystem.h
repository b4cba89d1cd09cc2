// The data directory in the browser: files live in memory (POSIX calls over
// emscripten's file system) and are copied to IndexedDB whenever a write is
// made durable (a directory sync or a database commit). Copies never overlap:
// a write made while one runs starts another when it ends, and a copy that
// found a file renamed away under it (a save going on) runs again
// (PersistQueue).
#pragma once

#include <functional>
#include <string>

#include "platform/store/PosixFileSystem.h"

namespace platform {

class WebFileSystem : public PosixFileSystem {
public:
    static WebFileSystem& Instance();

    // Mounts IndexedDB at `dir` and loads what an earlier visit stored; calls
    // `ready` (with false and a reason when storage is unavailable, the
    // directory then lives in memory only) once done.
    static void Mount(const std::string& dir, std::function<void(bool ok, const std::string& error)> ready);
    // Copies now (unless a copy runs, then once it ends).
    static void Persist();
    // Copies started and finished, and whether the last one failed.
    static int PersistsStarted();
    static int PersistsFinished();
    static bool LastPersistFailed();

    bool SyncDirectory(const std::string& dir) override;
    void DatabaseCommitted() override;
};

}  // namespace platform
