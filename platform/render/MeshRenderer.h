// Draws a procedural shape or a named mesh on its object with one material:
// colour, a main texture with offset and tiling, and further named textures.
// Objects are drawn by cameras whose culling mask holds the object's layer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshRenderer : public Component {
public:
    // "box", "rounded_box", "cylinder", "wheel", "plane", "sphere", "mesh"
    std::string shape = "box";
    Vec3 size = Vec3::One();
    Color color;
    std::string texture;               // named texture (Textures::Find); empty: white
    Vec2 texture_offset;
    Vec2 texture_tiling = {1, 1};
    bool cast_shadows = true;
    bool receive_shadows = true;
    std::string mesh;                  // named mesh for shape "mesh"
    std::vector<Color> sub_mesh_colors;            // per sub-mesh colour; missing ones use color
    std::map<std::string, std::string> textures;   // further named textures ("_Noise" -> "noise")
    bool unlit = false;

    static void RegisterType();
    static const std::vector<MeshRenderer*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;

    // The mesh drawn: the named mesh, one set in code, or the shape's mesh.
    std::shared_ptr<const Mesh> ResolvedMesh() const;
    // The same mesh without taking a share of it (each frame, for each renderer).
    const Mesh* ResolvedMeshPointer() const;
    void SetMesh(std::shared_ptr<const Mesh> m) { mesh_data = std::move(m); }
    Color SubMeshColor(int i) const;
    // The world matrix the mesh is drawn with (the shape's size applied).
    const Mat4& DrawMatrix() const;
    bool IsValidShape() const;

private:
    std::shared_ptr<const Mesh> mesh_data;
    // DrawMatrix of the last call, for the transform's world version and size it was made with.
    mutable Mat4 draw_matrix;
    mutable std::uint64_t draw_world_version = 0;
    mutable Vec3 draw_size;
    // The built-in shape last looked up, for the shape name it was found by.
    mutable std::string looked_up_shape;
    mutable std::shared_ptr<const Mesh> shape_mesh;
};

}  // namespace platform
