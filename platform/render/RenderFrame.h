// What one frame draws, as plain lists built on the CPU by the Renderer and
// executed by a back end: camera passes of instanced mesh batches and
// dynamic triangles (particles, lines, blob shadows), then the screen UI.
// The number of draw calls follows from the lists alone, so the null and
// the GL back ends count the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace platform {

struct InstanceData {
    float model[16];
    float color[4];
    float uv_st[4];   // tiling (x, y), offset (z, w)
    // x: 1 when unlit (its colour as it is); y: 1 when it receives shadows.
    // Per instance, so lit and unlit renderers of one mesh share a batch.
    float material[4];
};

struct MeshBatch {
    std::shared_ptr<const Mesh> mesh;
    int sub_mesh = 0;        // -1: every sub-mesh (the depth pass of shadows)
    // A run of the indices (of the sub-mesh, or of all when sub_mesh is -1)
    // drawn alone: the regions of a large mesh in sight. Count 0: all of them.
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    int texture = 0;         // texture id of RenderFrame::textures
    int noise_texture = -1;  // "_Noise" slot; -1: none
    bool unlit = false;            // every instance unlit, whatever its own flag says
    bool receive_shadows = true;   // false: no instance receives shadows
    bool cast_shadows = true;
    uint32_t first_instance = 0;
    uint32_t instance_count = 0;
};

// The indices a batch draws.
inline SubMesh IndicesOf(const MeshBatch& b) {
    if (b.index_count) return {b.first_index, b.index_count};
    if (b.sub_mesh < 0) return {0, static_cast<uint32_t>(b.mesh->indices.size())};
    return b.mesh->SubMeshAt(b.sub_mesh);
}

struct DynamicVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
    float texture_slot = 0;   // 0: the batch's texture; 1 to UI_GLYPH_SLOTS: its glyph textures
};

struct DynamicBatch {
    int texture = 0;
    uint32_t first_vertex = 0;
    uint32_t vertex_count = 0;
    bool additive = false;
};

struct ShadowSettings {
    bool enabled = false;
    Mat4 view_proj;
    float strength = 0.45f;
    int map_size = 1024;
};

struct CameraPass {
    int target = -1;   // texture id of a render target; -1: the screen
    int width = 0, height = 0;
    Color clear;
    bool clear_depth_only = false;
    Mat4 view_proj;
    Vec3 camera_position;
    Vec3 light_direction = {0, -1, 0};
    Color light_color = {1, 1, 1, 1};
    Color ambient = {0.5f, 0.5f, 0.5f, 1};
    bool fog = false;
    Color fog_color;
    float fog_start = 0, fog_end = 1;
    ShadowSettings shadow;
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent;
    std::vector<DynamicBatch> dynamic;
    // The shadow map's depth draws: opaque casters by mesh alone, as the
    // depth pass knows no materials.
    std::vector<MeshBatch> shadow_casters;
};

// Text and images of the screen UI drawn together: a batch samples its
// texture and, for the vertices whose slot names one, up to this many glyph
// textures (one per font size) beside it.
constexpr int UI_GLYPH_SLOTS = 3;

struct UiBatch {
    int texture = 0;
    uint32_t first_vertex = 0;
    uint32_t vertex_count = 0;
    int glyphs[UI_GLYPH_SLOTS] = {-1, -1, -1};   // texture ids; -1: slot unused
};

struct RenderFrame {
    int width = 0, height = 0;
    // Texture names by id. Ids stay the same from frame to frame (Clear
    // keeps them), so a steady frame looks names up without allocating.
    std::vector<std::string> textures;
    std::unordered_map<std::string, int> texture_ids;   // name to id
    std::vector<CameraPass> spare_passes;               // cleared passes kept for AddPass
    std::vector<CameraPass> passes;
    std::vector<InstanceData> instances;
    std::vector<DynamicVertex> vertices;   // world dynamic and UI triangles
    std::vector<UiBatch> ui;

    void Clear();
    // A new pass with default settings and empty lists, on the storage of a
    // pass of an earlier frame when there is one.
    CameraPass& AddPass();
    int TextureId(const std::string& name);
    // One per batch, plus one per shadow caster batch when shadows are on.
    int DrawCalls() const;
    // Of the camera passes (the shadow maps' depth draws not counted).
    int Triangles() const;
    // The same, of the shadow maps' depth draws alone.
    int ShadowTriangles() const;
    // Instances the camera passes draw (the depth draws' own copies not counted).
    int Instances() const;
};

}  // namespace platform
