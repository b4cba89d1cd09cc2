// One event from the native tools library: a key and its value text.
#pragma once

#include <string>

namespace Pebblin::Tools {

class PebblinToolsEventData {
public:
    std::string key;
    std::string value;
    // The event brought a value (null or absent: it did not).
    bool has_value = false;
};

}  // namespace Pebblin::Tools
