/*
 * Keeps a shared list of the enabled lines and gives out a line's points in world space, whichever
 * space they are stored in.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/EnabledList.h"

namespace platform {

void LineRenderer::RegisterType() {
    TypeBuilder<LineRenderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("use_world_space", &LineRenderer::use_world_space)
        .Field("loop", &LineRenderer::loop);
}

const std::vector<LineRenderer*>& LineRenderer::Enabled() { return EnabledList<LineRenderer>(); }
void LineRenderer::OnEnable() { EnabledList<LineRenderer>().push_back(this); }
void LineRenderer::OnDisable() { std::erase(EnabledList<LineRenderer>(), this); }

// The result is rebuilt from nothing, so out must not be the line's own positions. loop is not
// applied here: three positions give three points, with no repeat of the first.
void LineRenderer::WorldPoints(std::vector<Vec3>& out) const {
    out.clear();
    if (use_world_space) {
        out.insert(out.end(), positions.begin(), positions.end());
        return;
    }
    for (Vec3 p : positions) out.push_back(transform()->TransformPoint(p));
}

}  // namespace platform
