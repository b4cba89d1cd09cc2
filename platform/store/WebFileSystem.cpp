#include "platform/store/WebFileSystem.h"

#include <emscripten.h>

#include "platform/core/Log.h"
#include "platform/store/PersistQueue.h"

namespace platform {

namespace {

struct PersistState {
    std::string dir;
    bool mounted = false;
    PersistQueue queue;
    std::function<void(bool, const std::string&)> ready;
};

PersistState& State() {
    static PersistState state;
    return state;
}

void StartPersist();

}  // namespace

}  // namespace platform

extern "C" {

EMSCRIPTEN_KEEPALIVE void slidehaul_store_mounted(int ok, const char* error) {
    auto& s = platform::State();
    s.mounted = ok != 0;
    if (!ok) platform::Log::Warning(std::string("saved data stays in memory only: ") + error);
    auto ready = std::move(s.ready);
    s.ready = nullptr;
    if (ready) ready(ok != 0, error);
}

// outcome: 0 copied, 1 a file went while the copy ran, 2 failed.
EMSCRIPTEN_KEEPALIVE void slidehaul_store_persisted(int outcome, const char* error) {
    using Outcome = platform::PersistQueue::Outcome;
    auto& s = platform::State();
    bool failed = false;
    const bool again = s.queue.Finished(outcome == 0 ? Outcome::Done : outcome == 1 ? Outcome::FileVanished : Outcome::Failed, failed);
    if (failed) platform::Log::Error(std::string("saving to the browser's storage failed: ") + error);
    if (again) platform::StartPersist();
}

}  // extern "C"

// clang-format off
EM_JS(void, slidehaul_js_mount, (const char* dir), {
    var path = UTF8ToString(dir);
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        var m = allocateUTF8(String(e));
        _slidehaul_store_mounted(0, m);
        _free(m);
        return;
    }
    FS.syncfs(true, function(err) {
        var m = allocateUTF8(err ? String(err) : "");
        _slidehaul_store_mounted(err ? 0 : 1, m);
        _free(m);
    });
});

// IndexedDB's copy skips files whose modification time it has already
// stored, and the in-memory file system keeps times in milliseconds: a file
// written again within the same millisecond would keep its old copy. Every
// file of the directory is stamped with a time later than any given before,
// so each copy takes the files as they are now.
EM_JS(void, slidehaul_js_persist, (const char* dir), {
    var path = UTF8ToString(dir);
    var stamp = Math.max(Date.now(), (Module.slidehaulStoreStamp || 0) + 1);
    Module.slidehaulStoreStamp = stamp;
    try {
        FS.readdir(path).forEach(function(name) {
            var file = path + '/' + name;
            if (FS.isFile(FS.stat(file).mode)) FS.utime(file, stamp, stamp);
        });
    } catch (e) {}
    // The copy lists the files first and reads them later: a file renamed
    // or removed in between (a save going on) is "no such file" (errno 44).
    FS.syncfs(false, function(err) {
        var m = allocateUTF8(err ? String(err) + (err.errno ? ' (errno ' + err.errno + ')' : '') : "");
        _slidehaul_store_persisted(!err ? 0 : err.errno === 44 ? 1 : 2, m);
        _free(m);
    });
});
// clang-format on

namespace platform {

namespace {
void StartPersist() { slidehaul_js_persist(State().dir.c_str()); }
}  // namespace

WebFileSystem& WebFileSystem::Instance() {
    static WebFileSystem instance;
    return instance;
}

void WebFileSystem::Mount(const std::string& dir, std::function<void(bool, const std::string&)> ready) {
    State().dir = dir;
    State().ready = std::move(ready);
    slidehaul_js_mount(dir.c_str());
}

void WebFileSystem::Persist() {
    auto& s = State();
    if (s.mounted && s.queue.Requested()) StartPersist();
}

int WebFileSystem::PersistsStarted() { return State().queue.StartedCount(); }
int WebFileSystem::PersistsFinished() { return State().queue.FinishedCount(); }
bool WebFileSystem::LastPersistFailed() { return State().queue.LastFailed(); }

// The in-memory file system has nothing to flush; what makes the entries
// durable is the copy to IndexedDB.
bool WebFileSystem::SyncDirectory(const std::string&) {
    Persist();
    return true;
}

void WebFileSystem::DatabaseCommitted() { Persist(); }

}  // namespace platform
