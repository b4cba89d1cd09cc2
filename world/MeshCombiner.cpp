/*
 * Merges the drawers of one layer in two stages. First each source sub-mesh is filed under its
 * material in the static _submeshes list; then that list is turned into one mesh, which is split
 * again into one drawer per draw state. The index of a material in _submeshes is also its sub-mesh
 * index in the combined mesh and its index in the material array, so the list must not change
 * between those steps. All working state is static, so runs cannot overlap.
 */
#include "world/MeshCombiner.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "world/CombinedMeshFilter.h"

namespace world {

using platform::CombinedMesh;
using platform::CombineInstance;
using platform::GameObject;
using platform::Mesh;
using platform::MeshRenderer;

namespace {

constexpr int PALETTE_COLUMNS = 256;

// What one draw of the renderer is bound to besides the colour.
struct DrawState {
    std::string texture;
    platform::Vec2 texture_offset;
    platform::Vec2 texture_tiling;
    std::map<std::string, std::string> textures;
    bool unlit = false;
    bool plain = false;
    bool operator==(const DrawState&) const = default;
};

// Plain materials drop their offset and tiling, because their uvs are replaced by a palette
// position. They therefore fall into at most two states, lit and unlit, however many colours there
// are.
DrawState StateOf(const CombinedMaterial& m) {
    if (m.Plain()) return {"", {}, {1, 1}, {}, m.unlit, true};
    return {m.texture, m.texture_offset, m.texture_tiling, m.textures, m.unlit, false};
}

bool Opaque(const CombinedMaterial& m) { return m.color.a >= 0.999f; }

}  // namespace

CombinedMaterial CombinedMaterial::Of(const MeshRenderer& r, int sub_mesh) {
    return {r.SubMeshColor(sub_mesh), r.texture, r.texture_offset, r.texture_tiling, r.textures, r.unlit};
}

GameObject* MeshCombiner::CombineMesh(int layer, bool generateCollider, bool castShadows, const std::string& meshName) {
    _submeshes.clear();
    // A snapshot: destroying and re-parenting below changes the live list.
    std::vector<MeshRenderer*> drawers;
    // The layer is matched on the drawer's own object, and inactive objects are left alone.
    for (MeshRenderer* r : MeshRenderer::Enabled())
        if (!r->IsDestroyed() && r->game_object->layer == layer && r->game_object->ActiveInHierarchy()) drawers.push_back(r);
    std::unordered_set<GameObject*> sources;
    for (MeshRenderer* r : drawers) sources.insert(r->game_object);

    for (MeshRenderer* r : drawers) {
        platform::Transform* node = r->transform();
        platform::Transform* parent = node->Parent();
        // A parent that draws nothing is emptied: all its children move to the scene root,
        // including those on other layers. The list is copied first because SetParent changes it
        // during the loop.
        if (parent && !parent->game_object->GetComponent<MeshRenderer>()) {
            std::vector<platform::Transform*> children = parent->Children();
            for (platform::Transform* c : children) c->SetParent(nullptr, true);
        }
        // A drawer without a mesh adds nothing to the result, yet its object is still destroyed
        // below.
        if (std::shared_ptr<const Mesh> mesh = r->ResolvedMesh()) {
            std::vector<CombinedMaterial> materials;
            for (int i = 0; i < mesh->SubMeshCount(); ++i) materials.push_back(CombinedMaterial::Of(*r, i));
            AddMesh(mesh, materials, r->DrawMatrix());
        }
    }
    // Children that are not merged themselves (other layers, no drawer) keep
    // their place in the world instead of going with their parent.
    for (MeshRenderer* r : drawers) {
        std::vector<platform::Transform*> children = r->transform()->Children();
        for (platform::Transform* c : children)
            if (!sources.contains(c->game_object)) c->SetParent(nullptr, true);
    }
    for (MeshRenderer* r : drawers) {
        // Off at once: removal waits for the frame's end, and this frame
        // already draws the merged mesh.
        r->SetEnabled(false);
        platform::Engine::Destroy(r->game_object);
    }

    GameObject* made = nullptr;
    if (!_submeshes.empty()) {
        CreateCombinedObjectInScene(meshName);
        made = _combinedObject;
        if (generateCollider) {
            // Built afresh from _submeshes, so this must run before ClearData. The copy is local,
            // which is why its arrays can be moved into the collider.
            Mesh m = ReturnCombinedMesh();
            auto* collider = made->AddComponent<platform::MeshCollider>();
            collider->SetMesh(platform::MeshData{std::move(m.positions), std::move(m.indices), std::move(m.uvs)});
        }
        std::vector<MeshRenderer*> made_drawers;
        // Runs after the drawers are made, so the children that hold the further draw states get
        // the layer and shadow setting too.
        made->GetComponentsInChildren(made_drawers, true);
        for (MeshRenderer* d : made_drawers) {
            if (!castShadows) d->cast_shadows = false;
            d->game_object->layer = layer;
        }
    }
    // Lets go of the source meshes held by the instances and resets _combinedObject, which is why
    // the result was kept in made.
    ClearData();
    return made;
}

void MeshCombiner::AddMesh(const std::shared_ptr<const Mesh>& mesh, const std::vector<CombinedMaterial>& materials, const platform::Mat4& matrix) {
    if (!mesh) return;
    for (int i = 0; i < mesh->SubMeshCount(); ++i) {
        CombineInstance instance{mesh, i, matrix};
        // Sub-meshes beyond the end of the materials list are left out.
        if (i < static_cast<int>(materials.size())) AddSubmesh(&materials[static_cast<size_t>(i)], std::move(instance));
    }
}

void MeshCombiner::AddSubmesh(const CombinedMaterial* material, CombineInstance instance) {
    if (!material) return;
    // Materials are compared by value, and a new one goes to the end, so the order of first
    // appearance decides the sub-mesh order.
    for (Submesh& s : _submeshes)
        if (s.material == *material) {
            s.combineInstances.push_back(std::move(instance));
            return;
        }
    _submeshes.emplace_back(*material);
    _submeshes.back().combineInstances.push_back(std::move(instance));
}

void MeshCombiner::CreateCombinedObjectInScene(const std::string& meshName) {
    _combinedObject = platform::Engine::CreateObject(meshName);
    auto combined = std::make_shared<const Mesh>(ReturnCombinedMesh());
    _combinedMeshFilter = _combinedObject->AddComponent<CombinedMeshFilter>();
    _combinedMeshFilter->Set(meshName, combined);
    AddDrawers(ReturnMaterialArray(), *combined, meshName + "_palette");
}

// One drawer per draw state: the first on the combined object, the others on
// children of it. Plain opaque materials are painted from the palette and
// share one sub-mesh; every other material keeps its own.
void MeshCombiner::AddDrawers(const std::vector<CombinedMaterial>& materials, const Mesh& combined, const std::string& palette) {
    std::vector<DrawState> states;
    std::vector<int> state_of(materials.size());
    for (size_t i = 0; i < materials.size(); ++i) {
        DrawState s = StateOf(materials[i]);
        auto it = std::find(states.begin(), states.end(), s);
        // For a new state, find returns end, so the index equals the current size, which is the
        // place push_back fills next. It must be taken before push_back, which may invalidate the
        // iterator.
        state_of[i] = static_cast<int>(it - states.begin());
        if (it == states.end()) states.push_back(std::move(s));
    }
    // Texel 0 is white: transparent plain materials take their colour from the drawer.
    std::vector<platform::Color> texels{{1, 1, 1, 1}};
    std::vector<int> texel_of(materials.size(), 0);
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i].Plain() && Opaque(materials[i])) {
            texel_of[i] = static_cast<int>(texels.size());
            texels.push_back(materials[i].color);
        }
    // 300 texels give 256 columns and (300 + 255) / 256 = 2 rows. Texel 0 is always there, so
    // columns is at least 1.
    const int columns = std::min(static_cast<int>(texels.size()), PALETTE_COLUMNS);
    const int rows = (static_cast<int>(texels.size()) + columns - 1) / columns;
    // Transparent plain materials count as well, since they sample the white texel 0.
    bool any_plain = std::any_of(materials.begin(), materials.end(), [](const CombinedMaterial& m) { return m.Plain(); });
    if (any_plain) {
        platform::Texture* t = platform::Texture::Create(palette, columns, rows);
        // Without filtering, neighbouring palette colours do not blend into each other.
        t->linear_filter = false;
        t->repeat = false;
        for (size_t k = 0; k < texels.size(); ++k) t->SetPixel(static_cast<int>(k) % columns, static_cast<int>(k) / columns, texels[k]);
        t->Apply();
    }
    // Aims at the texel's centre, away from its edges. With 256 columns and 2 rows, texel 257 is
    // column 1, row 1, giving u = 1.5 / 256 and v = 1.5 / 2 = 0.75.
    auto texel_uv = [&](int k) {
        return platform::Vec2{(static_cast<float>(k % columns) + 0.5f) / static_cast<float>(columns),
                              (static_cast<float>(k / columns) + 0.5f) / static_cast<float>(rows)};
    };

    for (size_t s = 0; s < states.size(); ++s) {
        GameObject* holder = s == 0 ? _combinedObject : platform::Engine::CreateObject(_combinedObject->name + "_" + std::to_string(s), &_combinedObject->transform);
        CombinedMesh::Regrouping regroup;
        // Stays -1 for materials that belong to another draw state.
        regroup.group.assign(materials.size(), -1);
        regroup.set_uv.assign(materials.size(), false);
        regroup.uv.assign(materials.size(), {});
        std::vector<platform::Color> colors;
        int opaque_group = -1;
        for (size_t i = 0; i < materials.size(); ++i) {
            if (state_of[i] != static_cast<int>(s)) continue;
            const CombinedMaterial& m = materials[i];
            if (m.Plain()) {
                regroup.set_uv[i] = true;
                regroup.uv[i] = texel_uv(texel_of[i]);
            }
            // Groups and colors grow together, so colors[g] is the colour of group g. For plain
            // red, plain blue and plain half-transparent green, in that order, the groups are 0, 0
            // and 1, and the colours are white and the green.
            if (m.Plain() && Opaque(m)) {
                if (opaque_group < 0) {
                    opaque_group = regroup.group_count++;
                    // White, because the palette already supplies the colour of each part.
                    colors.push_back({1, 1, 1, 1});
                }
                regroup.group[i] = opaque_group;
            } else {
                regroup.group[i] = regroup.group_count++;
                colors.push_back(m.color);
            }
        }
        auto* drawer = holder->AddComponent<MeshRenderer>();
        const DrawState& st = states[s];
        drawer->shape = "mesh";
        // The palette is bound by name, so this must be the name given to Texture::Create above.
        drawer->texture = st.plain ? palette : st.texture;
        drawer->texture_offset = st.texture_offset;
        drawer->texture_tiling = st.texture_tiling;
        drawer->textures = st.textures;
        drawer->unlit = st.unlit;
        drawer->color = {1, 1, 1, 1};
        drawer->sub_mesh_colors = std::move(colors);
        drawer->receive_shadows = true;
        drawer->SetMesh(std::make_shared<const Mesh>(CombinedMesh::Regroup(combined, regroup)));
        if (s == 0) _combinedMeshRenderer = drawer;
    }
}

// Works in two passes. The first joins all instances of one material into a single sub-mesh, using
// their matrices; the second puts those results side by side as separate sub-meshes. That keeps
// sub-mesh i matched to material i, which AddDrawers relies on.
Mesh MeshCombiner::ReturnCombinedMesh() {
    _combinedInstances.assign(_submeshes.size(), {});
    for (size_t i = 0; i < _submeshes.size(); ++i)
        _combinedInstances[i] = {std::make_shared<const Mesh>(CombinedMesh::Combine(_submeshes[i].ReturnSubmeshes(), true)), 0, platform::Mat4{}};
    return CombinedMesh::Combine(_combinedInstances, false);
}

// Copies the materials in _submeshes order, so entry i describes sub-mesh i of the combined mesh.
std::vector<CombinedMaterial> MeshCombiner::ReturnMaterialArray() {
    std::vector<CombinedMaterial> out;
    out.reserve(_submeshes.size());
    for (const Submesh& s : _submeshes) out.push_back(s.material);
    return out;
}

// Only forgets the pointers: the combined object and its components stay in the scene.
void MeshCombiner::ClearData() {
    _submeshes.clear();
    _combinedInstances.clear();
    _combinedMeshRenderer = nullptr;
    _combinedMeshFilter = nullptr;
    _combinedObject = nullptr;
}

}  // namespace world
