/*
 * Reads a triangle mesh from content, checks it and hands it to the collider, which shares it as
 * immutable data.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/TypeBuilder.h"

namespace platform {

namespace {

// Inline mesh in content: {"positions": [[x,y,z]...], "indices": [...], "uvs": [[u,v]...]}.
bool ReadMesh(MeshCollider& c, const nlohmann::json& j, FieldSetContext& ctx) {
    // An explicit null removes the mesh and is not an error.
    if (j.is_null()) {
        c.mesh.reset();
        return true;
    }
    if (!j.is_object() || !j.contains("positions") || !j.contains("indices")) {
        ctx.error = "mesh needs positions and indices";
        return false;
    }
    // Filled separately and handed over only at the end, so a failed read leaves the collider's
    // present mesh untouched.
    MeshData m;
    for (const auto& p : j["positions"]) {
        float f[3];
        if (!fields::ReadFloats(p, f, 3)) {
            ctx.error = "mesh position is not [x, y, z]";
            return false;
        }
        m.positions.push_back({f[0], f[1], f[2]});
    }
    for (const auto& i : j["indices"]) {
        // Needs the positions read first. With 3 positions, 0 to 2 pass; 3 and negative numbers
        // fail. Comparing in 64 bits stops a huge index from wrapping into range when narrowed
        // below.
        if (!i.is_number_unsigned() || i.get<std::uint64_t>() >= m.positions.size()) {
            ctx.error = "mesh index out of range";
            return false;
        }
        m.indices.push_back(i.get<std::uint32_t>());
    }
    if (m.indices.size() % 3 != 0) {
        ctx.error = "mesh indices are not whole triangles";
        return false;
    }
    if (j.contains("uvs")) {
        for (const auto& uv : j["uvs"]) {
            float f[2];
            if (!fields::ReadFloats(uv, f, 2)) {
                ctx.error = "mesh uv is not [u, v]";
                return false;
            }
            m.uvs.push_back({f[0], f[1]});
        }
        // One uv per position lets the same index serve both lists.
        if (m.uvs.size() != m.positions.size()) {
            ctx.error = "mesh needs one uv per position";
            return false;
        }
    }
    // Creates a new mesh object, so ShapeSource returns a different pointer than for the mesh it
    // replaces.
    c.SetMesh(std::move(m));
    return true;
}

}  // namespace

void MeshCollider::RegisterType() {
    TypeBuilder<MeshCollider>("MeshCollider").Base("Collider").Field("convex", &MeshCollider::convex).CustomField("mesh", ReadMesh);
}

void MeshCollider::ShapeParams(float out[4]) const {
    out[0] = convex ? 1.0f : 0.0f;
    out[1] = out[2] = out[3] = 0;
}

}  // namespace platform
