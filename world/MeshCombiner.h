// Scene preparation: merges every mesh drawn on one render layer into one
// static object with one sub-mesh per material, optionally with a collider,
// and removes the merged source objects. Fewer, larger meshes are cheaper to
// draw. A material here is a drawer's look for one sub-mesh (its colour,
// texture, offset, tiling, further textures and lighting): drawers whose
// values are all equal share it.
//
// Drawing: the renderer draws one call per sub-mesh and takes colours per
// draw, so the combined object's drawer paints the plain coloured materials
// from a small palette texture and draws all of them, opaque, in one call;
// transparent and textured materials keep a sub-mesh of their own.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/CombinedMesh.h"

namespace platform {
class GameObject;
class MeshRenderer;
}  // namespace platform

namespace world {

class CombinedMeshFilter;

struct CombinedMaterial {
    platform::Color color;
    std::string texture;
    platform::Vec2 texture_offset;
    platform::Vec2 texture_tiling = {1, 1};
    std::map<std::string, std::string> textures;
    bool unlit = false;

    bool operator==(const CombinedMaterial&) const = default;
    // The material of one sub-mesh of a drawer.
    static CombinedMaterial Of(const platform::MeshRenderer& drawer, int sub_mesh);
    // Painted from the palette: no texture of its own and opaque.
    bool Plain() const { return texture.empty() && textures.empty(); }
};

struct Submesh {
    CombinedMaterial material;
    std::vector<platform::CombineInstance> combineInstances;

    explicit Submesh(CombinedMaterial m) : material(std::move(m)) {}
    const std::vector<platform::CombineInstance>& ReturnSubmeshes() const { return combineInstances; }
};

class MeshCombiner {
public:
    // The combined object (named meshName, on `layer`), or null when the
    // layer draws nothing. Its mesh is named meshName while it lives.
    static platform::GameObject* CombineMesh(int layer, bool generateCollider, bool castShadows, const std::string& meshName);

    static void AddMesh(const std::shared_ptr<const platform::Mesh>& mesh, const std::vector<CombinedMaterial>& materials,
                        const platform::Mat4& matrix);
    static void AddSubmesh(const CombinedMaterial* material, platform::CombineInstance instance);
    static void CreateCombinedObjectInScene(const std::string& meshName);
    // Sub-mesh i of the result holds every instance of material i.
    static platform::Mesh ReturnCombinedMesh();
    static std::vector<CombinedMaterial> ReturnMaterialArray();
    static void ClearData();

    // State of one run, cleared at its end.
    static inline std::vector<Submesh> _submeshes;
    static inline std::vector<platform::CombineInstance> _combinedInstances;
    static inline platform::MeshRenderer* _combinedMeshRenderer = nullptr;
    static inline CombinedMeshFilter* _combinedMeshFilter = nullptr;
    static inline platform::GameObject* _combinedObject = nullptr;

private:
    static void AddDrawers(const std::vector<CombinedMaterial>& materials, const platform::Mesh& combined, const std::string& palette);
};

}  // namespace world
