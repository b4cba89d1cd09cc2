/*
 * Places child elements in a grid by overwriting their anchor, pivot, size and offset at each
 * LateUpdate, then grows its own height to fit.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

void GridLayout::RegisterType() {
    TypeBuilder<GridLayout>("GridLayout")
        .Base("UiElement")
        .Field("cell_size", &GridLayout::cell_size)
        .Field("spacing", &GridLayout::spacing)
        .Field("columns", &GridLayout::columns)
        .Field("padding", &GridLayout::padding);
}

void GridLayout::Arrange() {
    int cols = std::max(1, columns);
    int index = 0;
    for (Transform* child : game_object->transform.Children()) {
        // Skipped children take no cell, so the later ones move up.
        if (!child->game_object->ActiveSelf()) continue;
        auto* e = child->game_object->GetComponent<UiElement>();
        if (!e) continue;
        int row = index / cols, col = index % cols;
        e->anchor = {0, 1};
        e->pivot = {0, 1};
        e->size = cell_size;
        e->offset = {padding + col * (cell_size.x + spacing.x), -padding - row * (cell_size.y + spacing.y)};
        ++index;
    }
    // Rounds up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows. Cells 200 high with spacing 20
    // and no padding then need 640.
    int rows = (index + cols - 1) / cols;
    size.y = std::max(size.y, padding * 2 + rows * cell_size.y + std::max(0, rows - 1) * spacing.y);
}

}  // namespace platform
