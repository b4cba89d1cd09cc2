/*
 * Keeps enabled overlays in a shared list, which they join and leave through OnEnable and
 * OnDisable, and hands out sorted copies of it with the lowest sorting_order first.
 */
#include "platform/render/ScreenOverlay.h"

#include <algorithm>

#include "platform/core/StableSort.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/EnabledList.h"

namespace platform {

void ScreenOverlay::RegisterType() {
    TypeBuilder<ScreenOverlay>("ScreenOverlay")
        .Field("color", &ScreenOverlay::color)
        .Field("texture", &ScreenOverlay::texture)
        .Field("sorting_order", &ScreenOverlay::sorting_order);
}

std::vector<ScreenOverlay*> ScreenOverlay::InDrawOrder() {
    std::vector<ScreenOverlay*> out;
    InDrawOrder(out);
    return out;
}

void ScreenOverlay::InDrawOrder(std::vector<ScreenOverlay*>& out) {
    // Sorting a copy leaves the shared list in order of enabling, which the stable sort keeps for
    // overlays of equal sorting_order.
    out = EnabledList<ScreenOverlay>();
    StableSortInPlace(out.begin(), out.end(), [](auto* a, auto* b) { return a->sorting_order < b->sorting_order; });
}

void ScreenOverlay::OnEnable() { EnabledList<ScreenOverlay>().push_back(this); }
void ScreenOverlay::OnDisable() { std::erase(EnabledList<ScreenOverlay>(), this); }

}  // namespace platform
