/*
 * Resolves what a renderer draws: its mesh, its colour per sub-mesh and its world matrix. A mesh
 * set in code wins over the named mesh, which is used for shape "mesh"; other shape names go to
 * the built-in shapes. Enabling and disabling keep the shared list of renderers up to date.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/EnabledList.h"
#include "platform/render/Shapes.h"

namespace platform {

void MeshRenderer::RegisterType() {
    TypeBuilder<MeshRenderer>("MeshRenderer")
        .Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Field("color", &MeshRenderer::color)
        .Field("texture", &MeshRenderer::texture)
        .Field("texture_offset", &MeshRenderer::texture_offset)
        .Field("texture_tiling", &MeshRenderer::texture_tiling)
        .Field("cast_shadows", &MeshRenderer::cast_shadows)
        .Field("receive_shadows", &MeshRenderer::receive_shadows)
        .Field("mesh", &MeshRenderer::mesh)
        .Field("sub_mesh_colors", &MeshRenderer::sub_mesh_colors)
        .Field("unlit", &MeshRenderer::unlit)
        .CustomField("textures", [](MeshRenderer& r, const nlohmann::json& j, FieldSetContext& ctx) {
            if (!j.is_object()) {
                ctx.error = "textures: expected an object of slot name to texture name";
                return false;
            }
            // Filled apart and moved in at the end, so a bad entry leaves the previous textures
            // untouched.
            std::map<std::string, std::string> out;
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (!it.value().is_string()) {
                    ctx.error = "textures." + it.key() + ": expected a texture name";
                    return false;
                }
                out[it.key()] = it.value().get<std::string>();
            }
            r.textures = std::move(out);
            return true;
        });
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return EnabledList<MeshRenderer>(); }

void MeshRenderer::OnEnable() { EnabledList<MeshRenderer>().push_back(this); }
// The list holds raw pointers, so a renderer must leave it before it is destroyed.
void MeshRenderer::OnDisable() { std::erase(EnabledList<MeshRenderer>(), this); }

bool MeshRenderer::IsValidShape() const { return shape == "mesh" ? ResolvedMesh() != nullptr : Shapes::Get(shape) != nullptr; }

std::shared_ptr<const Mesh> MeshRenderer::ResolvedMesh() const {
    if (mesh_data) return mesh_data;
    if (shape == "mesh") return mesh.empty() ? nullptr : Mesh::Find(mesh);
    return Shapes::Get(shape);
}

// The caller gets no ownership: mesh_data, the table of named meshes or shape_mesh keeps the mesh
// alive. Don't hold the pointer past SetMesh, a shape change or a new Register under that name.
const Mesh* MeshRenderer::ResolvedMeshPointer() const {
    if (mesh_data) return mesh_data.get();
    if (shape == "mesh") return mesh.empty() ? nullptr : Mesh::Find(mesh).get();
    // Built-in shapes never change once made.
    if (!shape_mesh || shape != looked_up_shape) {
        // An unknown shape leaves shape_mesh null, so it is looked up again on each call.
        looked_up_shape = shape;
        shape_mesh = Shapes::Get(shape);
    }
    return shape_mesh.get();
}

Color MeshRenderer::SubMeshColor(int i) const {
    // With two colours listed, index 2 or -1 falls back to color.
    if (i >= 0 && i < static_cast<int>(sub_mesh_colors.size())) return sub_mesh_colors[static_cast<size_t>(i)];
    return color;
}

const Mat4& MeshRenderer::DrawMatrix() const {
    const Transform* t = transform();
    const std::uint64_t version = t->WorldVersion();
    // Rebuilt when the transform's world version or the size has changed; a NaN size never counts
    // as cached. The returned reference is to the member, so a later call can change its contents.
    if (version != draw_world_version || size.x != draw_size.x || size.y != draw_size.y || size.z != draw_size.z ||
        std::isnan(size.x) || std::isnan(size.y) || std::isnan(size.z)) {
        draw_matrix = t->LocalToWorld().ScaledColumns(size);
        draw_world_version = version;
        draw_size = size;
    }
    return draw_matrix;
}

}  // namespace platform
