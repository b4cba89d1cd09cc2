// Swipe files of the level sim: every step that loads is one a run can play
// in bounded time with finite pointer travel.
#include "fuzz/FuzzTargets.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "levelflow/LevelSim.h"

namespace slidehaul_fuzz {

int FuzzSwipeFile(const uint8_t* data, size_t size) {
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    std::vector<levelflow::SimStep> steps;
    std::string error;
    if (!levelflow::LevelSim::ParseSteps(doc, steps, error)) return 0;
    for (const levelflow::SimStep& s : steps) {
        if (!(s.seconds >= 0 && s.seconds <= levelflow::LevelSim::MAX_WAIT_SECONDS))
            FuzzFail("a wait of " + std::to_string(s.seconds) + " s loaded");
        if (!std::isfinite(s.drag.x) || !std::isfinite(s.drag.y) || std::fabs(s.drag.x) > levelflow::LevelSim::MAX_DRAG_PIXELS ||
            std::fabs(s.drag.y) > levelflow::LevelSim::MAX_DRAG_PIXELS)
            FuzzFail("a drag out of the screen's range loaded");
    }
    return 0;
}

}  // namespace slidehaul_fuzz
