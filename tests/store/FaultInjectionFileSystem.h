// An in-memory FileSystem that remembers what reached stable storage: file
// data up to each file's last Sync(), directory entries as of each
// directory's last SyncDirectory(). It can "cut the power" after a given
// number of mutating steps (every later step fails and changes nothing) and
// then Crash() throws away what the cut would lose.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/store/FileSystem.h"

namespace slidehaul_test {

class FaultInjectionFileSystem : public platform::FileSystem {
public:
    enum class Loss {
        UnsyncedData,               // file contents fall back to their last sync
        UnsyncedDataAndDirectories  // and directories to their last sync
    };

    struct Inode {
        std::string data;
        std::string synced;
    };

    // A negative count never cuts.
    void CutPowerAfter(int steps);
    bool PowerIsOff() const { return power_off_; }
    int Steps() const { return steps_; }
    const std::vector<std::string>& Journal() const { return journal_; }
    // Applies the loss, turns the power back on and disarms the cut.
    void Crash(Loss loss);
    void SetLinksSupported(bool supported) { links_supported_ = supported; }
    // Every change fails, as in a directory mounted read-only.
    void SetReadOnly(bool read_only) { read_only_ = read_only; }
    // Bytes all files may hold together; an append beyond it writes what
    // fits and fails, as on a full disk. Negative: no limit.
    void SetCapacity(long bytes) { capacity_ = bytes; }
    // Opening this file for writing fails (its mode or owner forbids it);
    // removing or renaming over it still works.
    void SetUnwritable(const std::string& path, bool unwritable);
    long UsedBytes() const;
    // Direct access for tests that break files on purpose; not counted.
    void Put(const std::string& path, const std::string& contents, bool durable = true);
    std::vector<std::string> List() const;

    std::unique_ptr<platform::WritableFile> NewWritableFile(const std::string& path) override;
    bool ReadFile(const std::string& path, std::string* contents) override;
    bool FileExists(const std::string& path) override;
    bool RemoveFile(const std::string& path) override;
    bool RenameFile(const std::string& from, const std::string& to) override;
    bool LinkFile(const std::string& from, const std::string& to) override;
    bool SyncDirectory(const std::string& dir) override;
    bool CreateDirectories(const std::string& dir) override;

    bool Step(const std::string& what);
    // Bytes left under the capacity; negative when there is no limit.
    long Room() const { return capacity_ < 0 ? -1 : std::max(0L, capacity_ - UsedBytes()); }

private:
    std::map<std::string, std::shared_ptr<Inode>> live_;
    std::map<std::string, std::shared_ptr<Inode>> durable_;
    std::set<std::string> dirs_;
    std::vector<std::string> journal_;
    int cut_after_ = -1;
    int steps_ = 0;
    bool power_off_ = false;
    bool links_supported_ = true;
    bool read_only_ = false;
    long capacity_ = -1;
    std::set<std::string> unwritable_;
};

}  // namespace slidehaul_test
