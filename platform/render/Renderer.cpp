#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Assert.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/core/StableSort.h"
#include "platform/render/UiDrawer.h"

namespace platform {

namespace render_detail {

// One sub-mesh of one renderer, collected for sorting into instanced batches.
// Named outside the anonymous namespace because the renderer's scratch lists hold it.
// A shadow caster's item draws every sub-mesh (sub_mesh -1) or one of them.
struct DrawItem {
    const Mesh* mesh;
    const MeshRenderer* renderer;   // gives the batch its shared mesh
    int sub_mesh;
    uint32_t first_index;   // with index_count: a run of the sub-mesh; count 0: all of it
    uint32_t index_count;
    int texture;
    int noise;
    uint8_t flags;   // cast << 2 (unlit and receiving shadows are per instance)
    float distance;
    InstanceData data;
};

// What a sort moves: the batch key and where its item is.
struct DrawKey {
    const Mesh* mesh;
    int sub_mesh;
    uint32_t first_index;
    int texture;
    int noise;
    uint8_t flags;
    uint32_t item;
};

// A run of a region mesh's indices to draw.
struct IndexRun {
    int sub_mesh;   // -1: the run may cross sub-meshes
    uint32_t first_index;
    uint32_t index_count;
};

}  // namespace render_detail

namespace {

using render_detail::DrawItem;
using render_detail::DrawKey;
using render_detail::IndexRun;

constexpr size_t MAX_RUNS = Renderer::MAX_REGION_RUNS;

// The batch key, then the order items were met in: the same frame gives the
// same batches.
bool KeyLess(const DrawKey& a, const DrawKey& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.sub_mesh != b.sub_mesh) return a.sub_mesh < b.sub_mesh;
    if (a.first_index != b.first_index) return a.first_index < b.first_index;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.noise != b.noise) return a.noise < b.noise;
    if (a.flags != b.flags) return a.flags < b.flags;
    return a.item < b.item;
}
bool SameBatch(const DrawKey& a, const DrawKey& b) {
    return a.mesh == b.mesh && a.sub_mesh == b.sub_mesh && a.first_index == b.first_index && a.texture == b.texture &&
           a.noise == b.noise && a.flags == b.flags;
}
DrawKey KeyOf(const DrawItem& it, uint32_t index) { return {it.mesh, it.sub_mesh, it.first_index, it.texture, it.noise, it.flags, index}; }

// A shadow is followed along the light down to this far below the ground
// (y = 0) or below its caster's foot, whichever is lower, and never farther
// than SHADOW_REACH from the caster.
constexpr float SHADOW_BELOW_GROUND = 2.0f;
constexpr float SHADOW_REACH = 60.0f;

// What a box's shadow can fall on: the box swept along the light to the ground.
Bounds ShadowVolume(const Bounds& b, Vec3 light_direction) {
    const float floor = std::min(b.min.y, 0.0f) - SHADOW_BELOW_GROUND;
    const float reach = light_direction.y < -0.05f ? std::min((b.max.y - floor) / -light_direction.y, SHADOW_REACH) : SHADOW_REACH;
    Bounds s = b;
    const Vec3 along = light_direction * reach;
    s.Add(Bounds{b.min + along, b.max + along});
    return s;
}

// What the depth pass draws: a caster inside the light's box whose shadow
// can fall in sight.
struct CasterTest {
    const Frustum& lit;
    const Frustum& seen;
    Vec3 light_direction;
    bool operator()(const Bounds& world) const { return lit.Intersects(world) && seen.Intersects(ShadowVolume(world, light_direction)); }
};
struct SightTest {
    const Frustum& seen;
    bool operator()(const Bounds& world) const { return seen.Intersects(world); }
};

// The runs of `mesh`'s regions that `keep` keeps (given their boxes in the
// world, the mesh drawn with `m`), appended to `out` in index order: runs
// that touch are one, and so are neighbouring sub-meshes' unless `by_sub_mesh`.
template <class Keep>
void VisibleRuns(const Mesh& mesh, const Mat4& m, const Keep& keep, bool by_sub_mesh, std::vector<IndexRun>& out) {
    const size_t first_run = out.size();
    for (const MeshRegion& r : mesh.regions) {
        if (!keep(r.bounds.Transformed(m))) continue;
        const int sub = by_sub_mesh ? r.sub_mesh : -1;
        if (out.size() > first_run) {
            IndexRun& last = out.back();
            const uint32_t end = last.first_index + last.index_count;
            if (last.sub_mesh == sub && r.first_index - end <= Renderer::REGION_GAP_DRAWN_THROUGH * 3) {
                last.index_count = r.first_index + r.index_count - last.first_index;
                continue;
            }
        }
        out.push_back({sub, r.first_index, r.index_count});
    }
    // Too many runs of one sub-mesh: join the two of it with the fewest indices between them.
    for (size_t begin = first_run; begin < out.size();) {
        size_t end = begin + 1;
        while (end < out.size() && out[end].sub_mesh == out[begin].sub_mesh) ++end;
        while (end - begin > MAX_RUNS) {
            size_t best = begin + 1;
            for (size_t i = begin + 2; i < end; ++i)
                if (out[i].first_index - (out[i - 1].first_index + out[i - 1].index_count) <
                    out[best].first_index - (out[best - 1].first_index + out[best - 1].index_count))
                    best = i;
            out[best - 1].index_count = out[best].first_index + out[best].index_count - out[best - 1].first_index;
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(best));
            --end;
        }
        begin = end;
    }
}

// Runs of one key in `keys` (in order) become one instanced batch each.
void Batch(const std::vector<DrawKey>& keys, const std::vector<DrawItem>& items, RenderFrame& frame, std::vector<MeshBatch>& out) {
    SLIDEHAUL_ASSERT(keys.size() == items.size() && "one key for each item");
    for (size_t i = 0; i < keys.size();) {
        size_t j = i;
        const DrawItem& first = items[keys[i].item];
        MeshBatch b;
        b.mesh = first.renderer->ResolvedMesh();
        b.sub_mesh = first.sub_mesh;
        b.first_index = first.first_index;
        b.index_count = first.index_count;
        b.texture = first.texture;
        b.noise_texture = first.noise;
        b.unlit = false;
        b.receive_shadows = true;
        b.cast_shadows = first.flags & 4;
        b.first_instance = static_cast<uint32_t>(frame.instances.size());
        while (j < keys.size() && SameBatch(keys[i], keys[j])) frame.instances.push_back(items[keys[j++].item].data);
        b.instance_count = static_cast<uint32_t>(j - i);
        out.push_back(std::move(b));
        i = j;
    }
}

// Maps depth n to -1 and f to 1, with depth growing along the view direction. For n = 1 and f =
// 300, z = 1 gives 2/299 - 301/299 = -1 and z = 300 gives 600/299 - 301/299 = 1.
Mat4 Orthographic(float half_w, float half_h, float n, float f) {
    Mat4 r;
    r.At(0, 0) = 1.0f / half_w;
    r.At(1, 1) = 1.0f / half_h;
    r.At(2, 2) = 2.0f / (f - n);
    r.At(2, 3) = -(f + n) / (f - n);
    return r;
}

// Corners go around the quad, with uv0 at a and uv1 at c. There is no index list, so a and c are
// written twice and a quad takes six vertices.
void PushQuad(RenderFrame& f, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uv0, Vec2 uv1, Color col) {
    auto v = [&](Vec3 p, float u, float w) { f.vertices.push_back({p.x, p.y, p.z, u, w, col.r, col.g, col.b, col.a}); };
    v(a, uv0.x, uv0.y);
    v(b, uv1.x, uv0.y);
    v(c, uv1.x, uv1.y);
    v(a, uv0.x, uv0.y);
    v(c, uv1.x, uv1.y);
    v(d, uv0.x, uv1.y);
}

// Covers all vertices pushed since first, which the caller must note before its first PushQuad. It
// extends the last batch when texture and blending match and the ranges touch: a batch at 0 with 6
// vertices followed by 12 more from 6 becomes 18 from 0.
void AddDynamic(RenderFrame& f, CameraPass& pass, int texture, uint32_t first, bool additive) {
    uint32_t count = static_cast<uint32_t>(f.vertices.size()) - first;
    if (count == 0) return;
    if (!pass.dynamic.empty()) {
        DynamicBatch& last = pass.dynamic.back();
        if (last.texture == texture && last.additive == additive && last.first_vertex + last.vertex_count == first) {
            last.vertex_count += count;
            return;
        }
    }
    pass.dynamic.push_back({texture, first, count, additive});
}

}  // namespace

// Reused across frames so a steady frame does not allocate.
struct Renderer::Scratch {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<DrawItem> casters;   // the shadow map's depth draws
    std::vector<DrawKey> keys;
    std::vector<IndexRun> runs;
    size_t item_bound = 0;   // items of every renderer, whether in sight or not
    std::vector<int> see_through_targets;
    // Each camera's opaque keys of the last frame, as gathered and as sorted:
    // the same keys in the same order sort the same way.
    struct SortedKeys {
        const Camera* camera = nullptr;
        std::vector<DrawKey> gathered;
        std::vector<DrawKey> sorted;
    };
    std::vector<SortedKeys> last_sorts;
    std::vector<Vec3> line_points;
};

Renderer::Renderer(RenderBackend* b) : backend(b), scratch(std::make_unique<Scratch>()) {
    instance = this;
    Engine::AddSystem(this);
}

// Defined where Scratch is a complete type, as the unique_ptr needs to delete it. The instance is
// cleared only if a newer Renderer has not replaced it.
Renderer::~Renderer() {
    Engine::RemoveSystem(this);
    if (instance == this) instance = nullptr;
}

void Renderer::AfterLateUpdate(float) { Render(); }

void Renderer::BeforeSceneUnload() { ui.ClearTextCache(); }

void Renderer::Render() {
    BuildFrame(frame);
    stats.draw_calls = frame.DrawCalls();
    stats.triangles = frame.Triangles();
    stats.shadow_triangles = frame.ShadowTriangles();
    stats.instances = frame.Instances();
    if (backend) backend->Execute(frame);
}

void Renderer::BuildFrame(RenderFrame& out) {
    // Gathering a frame runs no game code: no transform moves meanwhile.
    Transform::UnchangingScope unchanging;
    out.Clear();
    out.width = Screen::width;
    out.height = Screen::height;
    out.TextureId("white");

    cameras.clear();
    Engine::FindObjectsOfType(cameras);
    std::erase_if(cameras, [](Camera* c) { return !c->IsActiveAndEnabled(); });
    // Render targets first so the screen cameras can show them; then by depth.
    StableSortInPlace(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
        bool ta = !a->target_texture.empty(), tb = !b->target_texture.empty();
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    bool screen_cleared = false;
    for (Camera* c : cameras) {
        BuildCameraPass(out, c);
        if (c->target_texture.empty()) {
            // The first camera on the screen clears it whatever it asks.
            if (!screen_cleared) out.passes.back().clear_depth_only = false;
            screen_cleared = true;
        }
    }
    if (!screen_cleared) {
        CameraPass& p = out.AddPass();
        p.width = out.width;
        p.height = out.height;
        p.clear = SKY_BLUE;
    }
    if (draw_ui) {
        // A render target whose camera drew nothing and clears to no alpha
        // shows nothing where it is laid over the screen.
        auto& see_through = scratch->see_through_targets;
        see_through.clear();
        for (const CameraPass& p : out.passes)
            if (p.target >= 0 && !p.clear_depth_only && p.clear.a <= 0.0f && p.opaque.empty() && p.transparent.empty() && p.dynamic.empty())
                see_through.push_back(p.target);
        ui.SetSeeThroughTargets(&see_through);
        ui.AddOverlays(out);
        ui.Build(out);
        ui.SetSeeThroughTargets(nullptr);
    }
}

void Renderer::SortKeysOf(const Camera* camera, std::vector<render_detail::DrawKey>& keys) {
    Scratch::SortedKeys* last = nullptr;
    for (auto& s : scratch->last_sorts)
        if (s.camera == camera) last = &s;
    if (!last) {
        // Slots of cameras gone are taken again first.
        for (auto& s : scratch->last_sorts)
            if (!s.camera || std::find(cameras.begin(), cameras.end(), s.camera) == cameras.end()) {
                last = &s;
                break;
            }
        if (!last) last = &scratch->last_sorts.emplace_back();
        last->camera = camera;
        last->gathered.clear();
    }
    auto same = [](const DrawKey& a, const DrawKey& b) { return SameBatch(a, b) && a.item == b.item; };
    if (std::equal(keys.begin(), keys.end(), last->gathered.begin(), last->gathered.end(), same)) {
        keys.assign(last->sorted.begin(), last->sorted.end());
        return;
    }
    // What is in sight changes with the camera: a few more keys than ever
    // before must not cost an allocation each time.
    auto grow = [](std::vector<DrawKey>& v, size_t n) {
        if (n > v.capacity()) v.reserve(std::max(n, v.capacity() * 2));
    };
    grow(last->gathered, std::max(keys.size(), scratch->item_bound));
    grow(last->sorted, std::max(keys.size(), scratch->item_bound));
    last->gathered.assign(keys.begin(), keys.end());
    std::sort(keys.begin(), keys.end(), KeyLess);
    last->sorted.assign(keys.begin(), keys.end());
}

void Renderer::BuildCameraPass(RenderFrame& out, Camera* camera) {
    CameraPass& pass = out.AddPass();
    float aspect = camera->Aspect();
    pass.width = out.width;
    pass.height = out.height;
    if (!camera->target_texture.empty()) {
        Texture* t = Texture::Find(camera->target_texture);
        if (!t || !t->render_target) t = Texture::CreateRenderTarget(camera->target_texture, 512, 512);
        pass.target = out.TextureId(t->name);
        pass.width = t->width;
        pass.height = t->height;
        aspect = static_cast<float>(t->width) / static_cast<float>(std::max(1, t->height));
    }
    pass.clear = camera->background;
    pass.clear_depth_only = camera->clear_depth_only;
    Mat4 view = camera->ViewMatrix();
    pass.view_proj = Mat4::Perspective(camera->field_of_view, aspect, camera->near_clip, camera->far_clip) * view;
    const Transform* ct = camera->transform();
    Vec3 cam_pos = ct->Position();
    Vec3 cam_fwd = ct->Forward();
    Vec3 cam_right = ct->Right();
    Vec3 cam_up = ct->Up();
    pass.camera_position = cam_pos;
    pass.ambient = RenderSettings::ambient;
    pass.fog = RenderSettings::fog;
    pass.fog_color = RenderSettings::fog_color;
    pass.fog_start = RenderSettings::fog_start;
    pass.fog_end = RenderSettings::fog_end;

    Light* light = Light::Main();
    std::string shadow_mode = light ? light->shadows : "soft";
    pass.light_direction = light ? light->Direction() : Vec3{0.35f, -1.0f, 0.45f}.Normalized();
    Color lc = light ? light->color : Color{1.0f, 0.98f, 0.92f, 1.0f};
    float li = light ? light->intensity : 1.0f;
    pass.light_color = {lc.r * li, lc.g * li, lc.b * li, 1};
    float shadow_strength = light ? light->shadow_strength : 0.4f;
    if (shadow_mode == "soft" && pass.target < 0) {
        // The shadow map covers a square around where the camera looks at the ground.
        Vec3 focus = cam_pos + cam_fwd * 20.0f;
        if (cam_fwd.y < -0.05f) focus = cam_pos + cam_fwd * std::min(-cam_pos.y / cam_fwd.y, 200.0f);
        float half = (light ? light->shadow_distance : 60.0f) * 0.5f;
        Vec3 eye = focus - pass.light_direction * 150.0f;
        Mat4 lview = Mat4::LookAt(eye, Quat::LookRotation(pass.light_direction, std::fabs(pass.light_direction.y) > 0.99f ? Vec3::Forward() : Vec3::Up()));
        pass.shadow.enabled = true;
        pass.shadow.view_proj = Orthographic(half, half, 1.0f, 300.0f) * lview;
        pass.shadow.strength = shadow_strength;
    }

    auto& opaque = scratch->opaque;
    auto& transparent = scratch->transparent;
    auto& casters = scratch->casters;
    auto& runs = scratch->runs;
    opaque.clear();
    transparent.clear();
    casters.clear();
    // What comes into sight as the camera moves fills room made before:
    // each list has room for every item of the renderers of the last frame.
    const size_t bound = scratch->item_bound;
    for (auto* list : {&opaque, &transparent, &casters}) list->reserve(bound);
    scratch->keys.reserve(bound);
    out.instances.reserve(out.instances.size() + 2 * bound);
    for (auto* list : {&pass.opaque, &pass.transparent, &pass.shadow_casters}) list->reserve(bound);
    size_t next_bound = 0;
    const Frustum seen(pass.view_proj);
    const Frustum lit = pass.shadow.enabled ? Frustum(pass.shadow.view_proj) : Frustum();
    const CasterTest caster_test{lit, seen, pass.light_direction};
    const bool blob_shadows = shadow_mode == "blob";
    uint32_t blob_first = static_cast<uint32_t>(out.vertices.size());
    const Sprite* blob = Sprites::Find("soft_circle");
    for (MeshRenderer* r : MeshRenderer::Enabled()) {
        const GameObject* go = r->game_object;
        // Listed renderers are enabled on objects active in the scene: the
        // engine disables a renderer the moment its object or one above it goes.
        SLIDEHAUL_ASSERT(go->ActiveInHierarchy() && "an enabled renderer on an inactive object");
        if (!camera->SeesLayer(go->layer)) continue;
        const Mesh* mesh = r->ResolvedMeshPointer();
        if (!mesh) continue;
        next_bound += static_cast<size_t>(mesh->SubMeshCount()) * (mesh->regions.empty() ? 1 : MAX_RUNS);
        const Mat4& m = r->DrawMatrix();
        const Bounds world = mesh->LocalBounds().Transformed(m);
        const bool in_sight = seen.Intersects(world);
        const bool casts = pass.shadow.enabled && r->cast_shadows && caster_test(world);
        if (blob_shadows && r->cast_shadows && blob) {
            // A soft dark disc on the ground plane under the object's base.
            Vec3 centre{m.m[12], m.m[13], m.m[14]};
            Vec3 scale = Vec3{Vec3{m.m[0], m.m[1], m.m[2]}.Length(), Vec3{m.m[4], m.m[5], m.m[6]}.Length(), Vec3{m.m[8], m.m[9], m.m[10]}.Length()};
            float radius = std::max(scale.x, scale.z) * 0.75f;
            float y = centre.y - scale.y * 0.5f + 0.02f;
            Bounds disc{{centre.x - radius, y, centre.z - radius}, {centre.x + radius, y, centre.z + radius}};
            if (seen.Intersects(disc)) {
                Color shade{0, 0, 0, shadow_strength};
                PushQuad(out, {centre.x - radius, y, centre.z - radius}, {centre.x + radius, y, centre.z - radius},
                         {centre.x + radius, y, centre.z + radius}, {centre.x - radius, y, centre.z + radius}, blob->uv_min, blob->uv_max, shade);
            }
        }
        if (!in_sight && !casts) continue;
        const Vec3 centre{m.m[12], m.m[13], m.m[14]};
        const float distance = Vec3::Dot(centre - cam_pos, cam_fwd);
        const uint8_t flags = static_cast<uint8_t>(r->cast_shadows ? 4 : 0);
        const int subs = mesh->SubMeshCount();
        DrawItem item{mesh, r, 0, 0, 0, 0, -1, flags, distance, {}};
        std::memcpy(item.data.model, m.m, sizeof m.m);
        bool clear_part = false;
        for (int s = 0; s < subs && !clear_part; ++s) clear_part = r->SubMeshColor(s).a < 0.999f;
        if (in_sight) {
            item.texture = r->texture.empty() ? 0 : out.TextureId(r->texture);
            if (!r->textures.empty())
                if (auto it = r->textures.find("_Noise"); it != r->textures.end()) item.noise = out.TextureId(it->second);
            item.data.uv_st[0] = r->texture_tiling.x;
            item.data.uv_st[1] = r->texture_tiling.y;
            item.data.uv_st[2] = r->texture_offset.x;
            item.data.uv_st[3] = r->texture_offset.y;
            item.data.material[0] = r->unlit ? 1.0f : 0.0f;
            item.data.material[1] = r->receive_shadows ? 1.0f : 0.0f;
            item.data.material[2] = 0;
            item.data.material[3] = 0;
            auto add = [&](int s, uint32_t first, uint32_t count) {
                Color c = r->SubMeshColor(s);
                DrawItem it = item;
                it.sub_mesh = s;
                it.first_index = first;
                it.index_count = count;
                it.data.color[0] = c.r;
                it.data.color[1] = c.g;
                it.data.color[2] = c.b;
                it.data.color[3] = c.a;
                (c.a < 0.999f ? transparent : opaque).push_back(it);
            };
            if (mesh->regions.empty()) {
                for (int s = 0; s < subs; ++s) add(s, 0, 0);
            } else {
                runs.clear();
                VisibleRuns(*mesh, m, SightTest{seen}, true, runs);
                for (const IndexRun& run : runs) add(run.sub_mesh, run.first_index, run.index_count);
            }
        }
        if (casts) {
            // A wholly opaque caster draws all its sub-meshes at once; one
            // with clear parts only its opaque ones.
            DrawItem c = item;
            c.texture = 0;
            c.noise = -1;
            auto cast = [&](int s, uint32_t first, uint32_t count) {
                c.sub_mesh = s;
                c.first_index = first;
                c.index_count = count;
                casters.push_back(c);
            };
            if (mesh->regions.empty()) {
                if (!clear_part) cast(-1, 0, 0);
                else
                    for (int s = 0; s < subs; ++s)
                        if (r->SubMeshColor(s).a >= 0.999f) cast(s, 0, 0);
            } else {
                runs.clear();
                VisibleRuns(*mesh, m, caster_test, clear_part, runs);
                for (const IndexRun& run : runs)
                    if (run.sub_mesh < 0 || r->SubMeshColor(run.sub_mesh).a >= 0.999f) cast(run.sub_mesh, run.first_index, run.index_count);
            }
        }
    }
    scratch->item_bound = std::max(bound, next_bound);
    // Keys sorted, not the items: a key is a fraction of an item's size.
    auto& keys = scratch->keys;
    keys.clear();
    for (uint32_t i = 0; i < opaque.size(); ++i) keys.push_back(KeyOf(opaque[i], i));
    SortKeysOf(camera, keys);
    Batch(keys, opaque, out, pass.opaque);
    if (pass.shadow.enabled) {
        keys.clear();
        for (uint32_t i = 0; i < casters.size(); ++i) keys.push_back(KeyOf(casters[i], i));
        std::sort(keys.begin(), keys.end(), KeyLess);
        Batch(keys, casters, out, pass.shadow_casters);
    }
    // Back to front; neighbours of one key still merge.
    keys.clear();
    for (uint32_t i = 0; i < transparent.size(); ++i) keys.push_back(KeyOf(transparent[i], i));
    StableSortInPlace(keys.begin(), keys.end(),
                      [&](const DrawKey& a, const DrawKey& b) { return transparent[a.item].distance > transparent[b.item].distance; });
    Batch(keys, transparent, out, pass.transparent);

    const int atlas = out.TextureId(Sprites::ATLAS);
    AddDynamic(out, pass, atlas, blob_first, false);

    const Sprite* white = Sprites::Find("white");
    for (LineRenderer* l : LineRenderer::Enabled()) {
        if (!l->game_object->ActiveInHierarchy() || !camera->SeesLayer(l->game_object->layer) || l->positions.size() < 2) continue;
        uint32_t first = static_cast<uint32_t>(out.vertices.size());
        std::vector<Vec3>& pts = scratch->line_points;
        l->WorldPoints(pts);
        if (l->loop) pts.push_back(pts.front());
        Vec2 uv = white ? (white->uv_min + white->uv_max) * 0.5f : Vec2{0.5f, 0.5f};
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vec3 a = pts[i], b = pts[i + 1];
            Vec3 side = Vec3::Cross(b - a, cam_pos - (a + b) * 0.5f).Normalized() * (l->width * 0.5f);
            PushQuad(out, a - side, b - side, b + side, a + side, uv, uv, l->color);
        }
        AddDynamic(out, pass, atlas, first, false);
    }
    for (ParticleSystem* ps : ParticleSystem::Enabled()) {
        if (!ps->game_object->ActiveInHierarchy() || !camera->SeesLayer(ps->game_object->layer) || ps->Particles().empty()) continue;
        const Sprite* sp = Sprites::Find(ps->sprite);
        if (!sp) sp = Sprites::Find("circle");
        uint32_t first = static_cast<uint32_t>(out.vertices.size());
        for (const Particle& p : ps->Particles()) {
            float t = Mathf::Clamp01(p.age / p.lifetime);
            float half = Mathf::LerpUnclamped(ps->start_size, ps->end_size, t) * p.size_scale * 0.5f;
            Color c = Color::Lerp(ps->start_color, ps->end_color, t);
            Vec3 r = cam_right * half, u = cam_up * half;
            PushQuad(out, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, sp->uv_min, sp->uv_max, c);
        }
        AddDynamic(out, pass, atlas, first, false);
    }
}

}  // namespace platform
