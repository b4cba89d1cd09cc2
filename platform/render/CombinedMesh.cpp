/*
 * Builds one mesh out of index ranges of others, either placing instances by their matrices or
 * regrouping the sub-meshes of a single mesh. Both ways run through CopyTriangles, whose callback
 * appends position, normal and uv together, so the three arrays stay equally long. The index count
 * before and after a copy gives the range of the resulting sub-mesh.
 */
#include "platform/render/CombinedMesh.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace platform {

namespace {

// Normals follow the inverse transpose of the matrix's 3 x 3 part, so a
// piece scaled unevenly is lit as it was when drawn with its own matrix.
struct NormalMatrix {
    float n[9];   // row-major
    bool mirrored = false;

    // For a scale of (2, 1, 1) the determinant is 2 and the diagonal becomes (0.5, 1, 1), so a
    // normal along (1, 1, 0) tilts to (0.5, 1, 0) before it is normalized.
    explicit NormalMatrix(const Mat4& m) {
        float a = m.At(0, 0), b = m.At(0, 1), c = m.At(0, 2);
        float d = m.At(1, 0), e = m.At(1, 1), f = m.At(1, 2);
        float g = m.At(2, 0), h = m.At(2, 1), i = m.At(2, 2);
        float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        mirrored = det < 0;
        // A matrix that flattens space has no inverse. With s = 0 each normal comes out as zero,
        // and Apply then returns up.
        float s = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
        // The inverse transpose is the cofactor matrix over the determinant.
        n[0] = (e * i - f * h) * s;
        n[1] = -(d * i - f * g) * s;
        n[2] = (d * h - e * g) * s;
        n[3] = -(b * i - c * h) * s;
        n[4] = (a * i - c * g) * s;
        n[5] = -(a * h - b * g) * s;
        n[6] = (b * f - c * e) * s;
        n[7] = -(a * f - c * d) * s;
        n[8] = (a * e - b * d) * s;
    }
    Vec3 Apply(Vec3 v) const {
        Vec3 r{n[0] * v.x + n[1] * v.y + n[2] * v.z, n[3] * v.x + n[4] * v.y + n[5] * v.z, n[6] * v.x + n[7] * v.y + n[8] * v.z};
        return r.SqrLength() > 0 ? r.Normalized() : Vec3::Up();
    }
};

// Appends the triangles of one index range of `src` to `out`; `make(v)`
// appends the new vertex for source vertex v the first time it is used.
template <class MakeVertex>
void CopyTriangles(Mesh& out, const Mesh& src, SubMesh range, bool flip, std::unordered_map<uint32_t, uint32_t>& remap,
                   MakeVertex make) {
    // Added as size_t so that the sum cannot wrap in 32 bits. A range reaching past the index
    // buffer copies nothing.
    if (static_cast<size_t>(range.first_index) + range.index_count > src.indices.size()) return;
    // Starting afresh for each range keeps ranges from sharing vertices, which matters because
    // each may have its own matrix or uv.
    remap.clear();
    auto vertex = [&](uint32_t v) {
        // The new index is the position count before make runs, so make must append exactly one
        // position.
        auto [it, added] = remap.try_emplace(v, static_cast<uint32_t>(out.positions.size()));
        if (added) make(v);
        return it->second;
    };
    const uint32_t* idx = src.indices.data() + range.first_index;
    // One or two leftover indices are ignored: a count of 7 copies two triangles.
    for (uint32_t t = 0; t + 2 < range.index_count; t += 3) {
        uint32_t a = idx[t], b = idx[t + 1], c = idx[t + 2];
        // Tested before any vertex is added, so a skipped triangle leaves no unused vertices
        // behind.
        if (a >= src.positions.size() || b >= src.positions.size() || c >= src.positions.size()) continue;
        uint32_t ra = vertex(a), rb = vertex(b), rc = vertex(c);
        // A mirroring matrix turns the triangle over; keep it facing out.
        if (flip) std::swap(rb, rc);
        out.indices.insert(out.indices.end(), {ra, rb, rc});
    }
}

}  // namespace

Mesh CombinedMesh::Combine(const std::vector<CombineInstance>& instances, bool merge_sub_meshes) {
    Mesh out;
    std::unordered_map<uint32_t, uint32_t> remap;
    for (const CombineInstance& in : instances) {
        uint32_t first = static_cast<uint32_t>(out.indices.size());
        if (in.mesh && in.sub_mesh >= 0 && in.sub_mesh < in.mesh->SubMeshCount()) {
            const Mesh& src = *in.mesh;
            NormalMatrix normal(in.transform);
            CopyTriangles(out, src, src.SubMeshAt(in.sub_mesh), normal.mirrored, remap, [&](uint32_t v) {
                out.positions.push_back(in.transform.MultiplyPoint(src.positions[v]));
                out.normals.push_back(normal.Apply(v < src.normals.size() ? src.normals[v] : Vec3::Up()));
                out.uvs.push_back(v < src.uvs.size() ? src.uvs[v] : Vec2{});
            });
        }
        // Also reached for a skipped instance, so sub-mesh i still belongs to instance i.
        if (!merge_sub_meshes) out.sub_meshes.push_back({first, static_cast<uint32_t>(out.indices.size()) - first});
    }
    if (merge_sub_meshes) out.sub_meshes.push_back({0, static_cast<uint32_t>(out.indices.size())});
    return out;
}

Mesh CombinedMesh::Regroup(const Mesh& mesh, const Regrouping& r) {
    Mesh out;
    // A negative count cast to size_t would become huge, hence the clamp to 0.
    out.sub_meshes.assign(static_cast<size_t>(std::max(r.group_count, 0)), SubMesh{});
    std::unordered_map<uint32_t, uint32_t> remap;
    for (int g = 0; g < r.group_count; ++g) {
        uint32_t first = static_cast<uint32_t>(out.indices.size());
        // Scanning the inputs once per group keeps their order: with group = {1, 0, 1}, group 0
        // holds input 1 and group 1 holds inputs 0 and 2.
        for (int i = 0; i < mesh.SubMeshCount(); ++i) {
            size_t si = static_cast<size_t>(i);
            if (si >= r.group.size() || r.group[si] != g) continue;
            bool set_uv = si < r.set_uv.size() && si < r.uv.size() && r.set_uv[si];
            // A vertex shared by two inputs is copied for each, so each copy can take its own uv.
            CopyTriangles(out, mesh, mesh.SubMeshAt(i), false, remap, [&](uint32_t v) {
                out.positions.push_back(mesh.positions[v]);
                out.normals.push_back(v < mesh.normals.size() ? mesh.normals[v] : Vec3::Up());
                out.uvs.push_back(set_uv ? r.uv[si] : (v < mesh.uvs.size() ? mesh.uvs[v] : Vec2{}));
            });
        }
        out.sub_meshes[static_cast<size_t>(g)] = {first, static_cast<uint32_t>(out.indices.size()) - first};
    }
    return out;
}

}  // namespace platform
