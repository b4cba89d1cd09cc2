/*
 * Implements the in-memory file system on two maps from path to shared inode: live_ is what the
 * running program sees, durable_ the names that outlast a restart. A change to file data or names
 * first passes Step(), which counts it, journals it and refuses it once the power is cut. Sync()
 * and SyncDirectory() move state to the durable side, and Crash() rolls back to it.
 */
#include "tests/store/FaultInjectionFileSystem.h"

#include "platform/store/Files.h"

namespace slidehaul_test {

namespace {

// Holds the inode and not just the path, so writes still reach the same file after its name is
// renamed or removed. The file system is a plain pointer and must outlive the handle.
class FaultWritableFile : public platform::WritableFile {
public:
    FaultWritableFile(FaultInjectionFileSystem* fs, std::shared_ptr<FaultInjectionFileSystem::Inode> inode, std::string path)
        : fs_(fs), inode_(std::move(inode)), path_(std::move(path)) {}

    bool Append(std::string_view data) override {
        if (!fs_->Step("append " + path_)) return false;
        const long room = fs_->Room();
        // A full disk leaves a partial write: with 10 bytes of room, appending 15 stores the first
        // 10 and returns false. The step has been counted by then.
        if (room >= 0 && static_cast<long>(data.size()) > room) {
            inode_->data.append(data.substr(0, static_cast<size_t>(room)));
            return false;
        }
        inode_->data.append(data);
        return true;
    }
    bool Sync() override {
        if (!fs_->Step("sync " + path_)) return false;
        inode_->synced = inode_->data;
        return true;
    }
    // Closing neither syncs nor counts as a step, so data not synced before it is still lost in a
    // crash.
    bool Close() override { return true; }

private:
    FaultInjectionFileSystem* fs_;
    std::shared_ptr<FaultInjectionFileSystem::Inode> inode_;
    std::string path_;
};

}  // namespace

// The count starts from the steps already taken: after 3 steps, CutPowerAfter(2) lets two more
// through and fails the next. Zero fails the very next step.
void FaultInjectionFileSystem::CutPowerAfter(int steps) {
    cut_after_ = steps < 0 ? -1 : steps_ + steps;
}

// Callers must change nothing when this returns false. The first refused step is journaled as the
// cut; later ones leave no trace, and refused steps are not counted.
bool FaultInjectionFileSystem::Step(const std::string& what) {
    if (power_off_) return false;
    if (cut_after_ >= 0 && steps_ >= cut_after_) {
        power_off_ = true;
        journal_.push_back("POWER CUT before " + what);
        return false;
    }
    ++steps_;
    journal_.push_back(what);
    return true;
}

void FaultInjectionFileSystem::Crash(Loss loss) {
    if (loss == Loss::UnsyncedDataAndDirectories) live_ = durable_;
    for (auto& [path, inode] : live_) inode->data = inode->synced;
    // An inode that was removed or replaced in live_ may still have a durable name, so both maps
    // are rolled back. Inodes found in both are simply set twice.
    for (auto& [path, inode] : durable_) inode->data = inode->synced;
    power_off_ = false;
    cut_after_ = -1;
    journal_.push_back("restart");
}

// Installs a new inode instead of truncating the old one, so other hard links to the path keep
// their contents. With durable false nothing counts as synced, and a crash empties the file or
// drops its name.
void FaultInjectionFileSystem::Put(const std::string& path, const std::string& contents, bool durable) {
    auto inode = std::make_shared<Inode>();
    inode->data = contents;
    if (durable) inode->synced = contents;
    live_[path] = inode;
    if (durable) durable_[path] = inode;
}

std::vector<std::string> FaultInjectionFileSystem::List() const {
    std::vector<std::string> names;
    for (auto& [path, inode] : live_) names.push_back(path);
    return names;
}

void FaultInjectionFileSystem::SetUnwritable(const std::string& path, bool unwritable) {
    if (unwritable) unwritable_.insert(path);
    else unwritable_.erase(path);
}

long FaultInjectionFileSystem::UsedBytes() const {
    long used = 0;
    // Hard links share an inode, so its bytes count once: a 5000-byte file with two names uses
    // 5000, not 10000.
    std::set<const Inode*> counted;
    for (auto& [path, inode] : live_)
        if (counted.insert(inode.get()).second) used += static_cast<long>(inode->data.size());
    return used;
}

std::unique_ptr<platform::WritableFile> FaultInjectionFileSystem::NewWritableFile(const std::string& path) {
    // Refusals are checked before Step(), so they use up no step and leave no journal entry.
    if (read_only_ || unwritable_.count(path)) return nullptr;
    if (!Step("create " + path)) return nullptr;
    auto it = live_.find(path);
    std::shared_ptr<Inode> inode;
    if (it != live_.end()) {
        inode = it->second;  // O_TRUNC keeps the inode
        // Truncation shows through each hard link to this inode. synced is left alone, so a crash
        // before the next Sync() brings the old contents back.
        inode->data.clear();
    } else {
        inode = std::make_shared<Inode>();
        live_[path] = inode;
    }
    return std::make_unique<FaultWritableFile>(this, inode, path);
}

bool FaultInjectionFileSystem::ReadFile(const std::string& path, std::string* contents) {
    auto it = live_.find(path);
    if (it == live_.end()) return false;
    *contents = it->second->data;
    return true;
}

bool FaultInjectionFileSystem::FileExists(const std::string& path) { return live_.count(path) != 0; }

bool FaultInjectionFileSystem::RemoveFile(const std::string& path) {
    if (!live_.count(path) || read_only_) return false;
    if (!Step("remove " + path)) return false;
    // The durable name stays until SyncDirectory(), so a crash that loses directory changes brings
    // the file back.
    live_.erase(path);
    unwritable_.erase(path);
    return true;
}

bool FaultInjectionFileSystem::RenameFile(const std::string& from, const std::string& to) {
    auto it = live_.find(from);
    if (it == live_.end() || read_only_) return false;
    if (!Step("rename " + from + " -> " + to)) return false;
    unwritable_.erase(to);
    // The inode is copied out first because erasing the entry invalidates the iterator.
    auto inode = it->second;
    live_.erase(it);
    live_[to] = inode;
    return true;
}

bool FaultInjectionFileSystem::LinkFile(const std::string& from, const std::string& to) {
    if (!links_supported_ || read_only_) return false;
    auto it = live_.find(from);
    // As with POSIX link(), an existing target is an error and is not replaced.
    if (it == live_.end() || live_.count(to)) return false;
    if (!Step("link " + from + " -> " + to)) return false;
    live_[to] = it->second;
    return true;
}

bool FaultInjectionFileSystem::SyncDirectory(const std::string& dir) {
    if (!Step("syncdir " + dir)) return false;
    // Durable names in this directory are dropped first, so removed and renamed files do not
    // linger, and then the live ones are added. Only names become durable: a file whose data was
    // not synced comes back empty or with its last synced contents.
    for (auto it = durable_.begin(); it != durable_.end();) {
        if (platform::Files::DirectoryOf(it->first) == dir) it = durable_.erase(it);
        else ++it;
    }
    for (auto& [path, inode] : live_)
        if (platform::Files::DirectoryOf(path) == dir) durable_[path] = inode;
    return true;
}

// Takes no step, so creating a directory does not shift where a planned cut falls.
bool FaultInjectionFileSystem::CreateDirectories(const std::string& dir) {
    dirs_.insert(dir);
    return true;
}

}  // namespace slidehaul_test
