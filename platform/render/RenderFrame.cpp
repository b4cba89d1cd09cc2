/*
 * Empties and refills the lists of one frame and works out its statistics from them. Clear sets
 * the used passes aside and AddPass hands their list storage out again, so Clear comes before a
 * new frame's first AddPass. The counts are summed afresh at each call and so describe the lists
 * as they stand then.
 */
#include "platform/render/RenderFrame.h"

#include "platform/render/RenderBackend.h"

namespace platform {

void RenderFrame::Clear() {
    for (CameraPass& p : passes) {
        p.opaque.clear();
        p.transparent.clear();
        p.dynamic.clear();
        p.shadow_casters.clear();
        // Emptied vectors keep their capacity, and the move carries it into the spare pass.
        spare_passes.push_back(std::move(p));
    }
    passes.clear();
    instances.clear();
    vertices.clear();
    ui.clear();
}

// The reference holds until the next AddPass or Clear: growing `passes` may move its elements.
CameraPass& RenderFrame::AddPass() {
    if (spare_passes.empty()) return passes.emplace_back();
    CameraPass& p = passes.emplace_back();
    // Only the lists' storage is taken over; every setting starts afresh.
    CameraPass& spare = spare_passes.back();
    p.opaque = std::move(spare.opaque);
    p.transparent = std::move(spare.transparent);
    p.dynamic = std::move(spare.dynamic);
    p.shadow_casters = std::move(spare.shadow_casters);
    spare_passes.pop_back();
    return p;
}

int RenderFrame::TextureId(const std::string& name) {
    if (auto it = texture_ids.find(name); it != texture_ids.end()) return it->second;
    // An id is the name's index in `textures`, so entries must not be removed or reordered.
    int id = static_cast<int>(textures.size());
    textures.push_back(name);
    texture_ids.emplace(name, id);
    return id;
}

int RenderFrame::DrawCalls() const {
    int n = static_cast<int>(ui.size());
    for (const CameraPass& p : passes) {
        n += static_cast<int>(p.opaque.size() + p.transparent.size() + p.dynamic.size());
        if (p.shadow.enabled) n += static_cast<int>(p.shadow_casters.size());
    }
    return n;
}

int RenderFrame::Triangles() const {
    int n = 0;
    for (const CameraPass& p : passes) {
        for (const auto* list : {&p.opaque, &p.transparent})
            for (const MeshBatch& b : *list)
                n += static_cast<int>(IndicesOf(b).index_count / 3 * b.instance_count);
        for (const DynamicBatch& d : p.dynamic) n += static_cast<int>(d.vertex_count / 3);
    }
    for (const UiBatch& u : ui) n += static_cast<int>(u.vertex_count / 3);
    return n;
}

int RenderFrame::ShadowTriangles() const {
    int n = 0;
    for (const CameraPass& p : passes)
        if (p.shadow.enabled)
            for (const MeshBatch& b : p.shadow_casters) n += static_cast<int>(IndicesOf(b).index_count / 3 * b.instance_count);
    return n;
}

// Counts per batch, so an object drawn as three sub-meshes adds three.
int RenderFrame::Instances() const {
    int n = 0;
    for (const CameraPass& p : passes)
        for (const auto* list : {&p.opaque, &p.transparent})
            for (const MeshBatch& b : *list) n += static_cast<int>(b.instance_count);
    return n;
}

void NullRenderBackend::Execute(const RenderFrame& frame) {
    last_draw_calls = frame.DrawCalls();
    total_draw_calls += last_draw_calls;
    ++frames;
}

}  // namespace platform

