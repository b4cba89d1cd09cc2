// Texts naming authored content, checked when content is loaded. Kept apart
// from TypeBuilder.h so component headers can hold them without the JSON
// library.
#pragma once

#include <string>

namespace platform {

// An authored template, e.g. "Templates/Coin".
struct TemplateRef {
    std::string path;
    bool Empty() const { return path.empty(); }
};

// A resource under the content root, e.g. "Level_Hints/Hints_Level_004".
struct ResourceRef {
    std::string path;
    bool Empty() const { return path.empty(); }
};

}  // namespace platform
