/*
 * Keeps the set of things now covering the view as bare addresses, compared but never dereferenced
 * or owned, so each cover must remove itself with the same pointer it added.
 */
#include "platform/input/ScreenCover.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {
std::vector<const void*>& Covers() {
    static std::vector<const void*> covers;
    return covers;
}
}  // namespace

void ScreenCover::Add(const void* cover) {
    auto& covers = Covers();
    // Without this check a repeated Add would inflate Count.
    if (std::find(covers.begin(), covers.end(), cover) == covers.end()) covers.push_back(cover);
}

void ScreenCover::Remove(const void* cover) {
    auto& covers = Covers();
    covers.erase(std::remove(covers.begin(), covers.end(), cover), covers.end());
}

bool ScreenCover::Any() { return !Covers().empty(); }

size_t ScreenCover::Count() { return Covers().size(); }

void ScreenCover::Clear() { Covers().clear(); }

}  // namespace platform
