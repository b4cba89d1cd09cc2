/*
 * Keeps entries in a vector beside a hash index from key to vector position; lookups go through
 * the index, so every change must leave both in step.
 */
#include "services/SavedDataPairs.h"

namespace Pebblin {

// The pointer is good only until the next change to the map.
const std::string* SavedDataPairs::Find(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void SavedDataPairs::Set(const std::string& key, const std::string& value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
        entries_[it->second].second = value;
        return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, value);
}

bool SavedDataPairs::Erase(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    size_t position = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    // Entries behind the gap moved down one: erasing position 1 of 4 rewrites positions 1 and 2.
    for (size_t i = position; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
}

void SavedDataPairs::Clear() {
    entries_.clear();
    index_.clear();
}

}  // namespace Pebblin
