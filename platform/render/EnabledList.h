#pragma once
// The components of one drawable type that are enabled now, in the order they
// were enabled. Each type keeps its list from its OnEnable and OnDisable.

#include <vector>

namespace platform {

template <class T>
std::vector<T*>& EnabledList() {
    static std::vector<T*> list;
    return list;
}

}  // namespace platform
