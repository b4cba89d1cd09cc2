// Content types of the area panel and the map's corner buttons.
#pragma once

namespace town {

void RegisterAreaPanelTypes();

}  // namespace town
