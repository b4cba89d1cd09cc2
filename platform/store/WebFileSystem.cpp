#include "platform/store/WebFileSystem.h"

#include <emscripten.h>

#include "platform/core/Log.h"

namespace platform {

namespace {

struct PersistState {
    std::string dir;
    bool mounted = false;
    bool running = false;
    bool again = false;
    int started = 0;
    int finished = 0;
    bool last_failed = false;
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

EMSCRIPTEN_KEEPALIVE void slidehaul_store_persisted(int ok, const char* error) {
    auto& s = platform::State();
    s.running = false;
    ++s.finished;
    s.last_failed = !ok;
    if (!ok) platform::Log::Error(std::string("saving to the browser's storage failed: ") + error);
    if (s.again) {
        s.again = false;
        platform::StartPersist();
    }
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
    FS.syncfs(false, function(err) {
        var m = allocateUTF8(err ? String(err) : "");
        _slidehaul_store_persisted(err ? 0 : 1, m);
        _free(m);
    });
});
// clang-format on

namespace platform {

namespace {
void StartPersist() {
    auto& s = State();
    s.running = true;
    ++s.started;
    slidehaul_js_persist(s.dir.c_str());
}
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
    if (!s.mounted) return;
    if (s.running) {
        s.again = true;
        return;
    }
    StartPersist();
}

int WebFileSystem::PersistsStarted() { return State().started; }
int WebFileSystem::PersistsFinished() { return State().finished; }
bool WebFileSystem::LastPersistFailed() { return State().last_failed; }

// The in-memory file system has nothing to flush; what makes the entries
// durable is the copy to IndexedDB.
bool WebFileSystem::SyncDirectory(const std::string&) {
    Persist();
    return true;
}

void WebFileSystem::DatabaseCommitted() { Persist(); }

}  // namespace platform
