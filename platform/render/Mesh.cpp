/*
 * Builds triangle meshes on the CPU and keeps a process-wide table of shared meshes by name.
 * LocalBounds recomputes only when the version differs from the one it last saw, so code that
 * edits positions directly must bump version first; Append does so itself.
 */
#include "platform/render/Mesh.h"

#include <unordered_map>

#include "platform/physics/MeshData.h"

namespace platform {

namespace {
std::unordered_map<std::string, std::shared_ptr<const Mesh>>& Named() {
    static std::unordered_map<std::string, std::shared_ptr<const Mesh>> meshes;
    return meshes;
}
}  // namespace

Mesh Mesh::FromData(const MeshData& data) {
    Mesh m;
    m.positions = data.positions;
    m.indices = data.indices;
    m.uvs = data.uvs;
    // One uv per position: missing ones are filled with the default, surplus ones dropped.
    m.uvs.resize(m.positions.size());
    m.ComputeNormals();
    return m;
}

const Bounds& Mesh::LocalBounds() const {
    if (bounds_version != version || bounds_version == 0) {
        bounds_cache = Bounds::Of(positions);
        bounds_version = version;
    }
    return bounds_cache;
}

void Mesh::ComputeNormals() {
    normals.assign(positions.size(), Vec3{});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Left unnormalised, the cross product grows with the triangle's area, so larger triangles
        // weigh more in a shared vertex's normal.
        Vec3 n = Vec3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // Vertices with no valid triangle, or whose sums cancel, point up.
    for (Vec3& n : normals) n = n.SqrLength() > 0 ? n.Normalized() : Vec3::Up();
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
    uint32_t base = static_cast<uint32_t>(positions.size());
    uint32_t first = static_cast<uint32_t>(indices.size());
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(transform.MultiplyPoint(other.positions[i]));
        Vec3 n = i < other.normals.size() ? other.normals[i] : Vec3::Up();
        normals.push_back(transform.MultiplyVector(n).Normalized());
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2{});
    }
    for (uint32_t idx : other.indices) indices.push_back(idx + base);
    regions.clear();
    // Appending to 4 vertices and 6 indices turns index 2 into 6 and yields sub-meshes {0, 6} and
    // {6, added count}; the other mesh's own sub-meshes merge into one.
    if (!sub_meshes.empty() || first > 0) {
        if (sub_meshes.empty()) sub_meshes.push_back({0, first});
        sub_meshes.push_back({first, static_cast<uint32_t>(other.indices.size())});
    }
    ++version;
}

void Mesh::Register(const std::string& name, std::shared_ptr<const Mesh> mesh) { Named()[name] = std::move(mesh); }

std::shared_ptr<const Mesh> Mesh::Find(const std::string& name) {
    auto it = Named().find(name);
    return it == Named().end() ? nullptr : it->second;
}

}  // namespace platform
