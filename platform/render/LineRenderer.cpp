#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

namespace {
std::vector<LineRenderer*>& EnabledList() {
    static std::vector<LineRenderer*> list;
    return list;
}
}  // namespace

void LineRenderer::RegisterType() {
    TypeBuilder<LineRenderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("use_world_space", &LineRenderer::use_world_space)
        .Field("loop", &LineRenderer::loop);
}

const std::vector<LineRenderer*>& LineRenderer::Enabled() { return EnabledList(); }
void LineRenderer::OnEnable() { EnabledList().push_back(this); }
void LineRenderer::OnDisable() { std::erase(EnabledList(), this); }

std::vector<Vec3> LineRenderer::WorldPoints() const {
    if (use_world_space) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (Vec3 p : positions) out.push_back(transform()->TransformPoint(p));
    return out;
}

}  // namespace platform
