// The saved-data file's records: {"pairs":[{"k":key,"v":value},...]}.
#pragma once

#include <string>
#include <vector>

namespace Pebblin {

class SavedDataParserPair {
public:
    std::string k;
    std::string v;
};

class SavedDataParserPairs {
public:
    std::vector<SavedDataParserPair> pairs;
};

}  // namespace Pebblin
