// Text values under text keys, kept in the order keys were first added (the
// order the file is written in).
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Pebblin {

class SavedDataPairs {
public:
    using Entry = std::pair<std::string, std::string>;

    const std::string* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }
    // A new key goes to the end; an existing one keeps its place.
    void Set(const std::string& key, const std::string& value);
    bool Erase(const std::string& key);
    void Clear();
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace Pebblin
