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

// Cells (x, z) interleaved bit by bit, so cells near each other on the ground
// are mostly near each other in the order too.
uint32_t MortonCell(uint32_t x, uint32_t z) {
    auto spread = [](uint32_t v) {
        v &= 0xFFFF;
        v = (v | (v << 8)) & 0x00FF00FF;
        v = (v | (v << 4)) & 0x0F0F0F0F;
        v = (v | (v << 2)) & 0x33333333;
        v = (v | (v << 1)) & 0x55555555;
        return v;
    };
    return spread(x) | spread(z) << 1;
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
    out.sub_meshes.assign(static_cast<size_t>(std::max(r.group_count, 0)), SubMesh{});
    // Cells of one grid for every group, from the mesh's lowest corner.
    const Bounds whole = mesh.LocalBounds();
    auto cell_of = [&](float v, float lowest) {
        return static_cast<uint32_t>(std::clamp((v - lowest) / REGION_SIZE, 0.0f, 65535.0f));
    };
    struct Triangle {
        uint32_t cell;
        int sub_mesh;
        uint32_t first;   // its first index in `mesh`
        uint32_t order;   // where it was met
    };
    std::vector<Triangle> triangles;
    std::unordered_map<uint64_t, uint32_t> remap;   // (input sub-mesh, vertex) to output vertex
    size_t groups_used = 0;
    for (int g = 0; g < r.group_count; ++g) {
        triangles.clear();
        for (int i = 0; i < mesh.SubMeshCount(); ++i) {
            size_t si = static_cast<size_t>(i);
            if (si >= r.group.size() || r.group[si] != g) continue;
            const SubMesh range = mesh.SubMeshAt(i);
            if (static_cast<size_t>(range.first_index) + range.index_count > mesh.indices.size()) continue;
            for (uint32_t t = 0; t + 2 < range.index_count; t += 3) {
                const uint32_t* idx = &mesh.indices[range.first_index + t];
                if (idx[0] >= mesh.positions.size() || idx[1] >= mesh.positions.size() || idx[2] >= mesh.positions.size()) continue;
                const Vec3 c = (mesh.positions[idx[0]] + mesh.positions[idx[1]] + mesh.positions[idx[2]]) / 3.0f;
                triangles.push_back({MortonCell(cell_of(c.x, whole.min.x), cell_of(c.z, whole.min.z)), i, range.first_index + t,
                                     static_cast<uint32_t>(triangles.size())});
            }
        }
        if (triangles.size() < REGION_MIN_TRIANGLES) {
            for (Triangle& t : triangles) t.cell = 0;
        } else {
            // Within a cell the triangles keep their order, and so do
            // coplanar ones that overlap.
            std::sort(triangles.begin(), triangles.end(),
                      [](const Triangle& a, const Triangle& b) { return a.cell != b.cell ? a.cell < b.cell : a.order < b.order; });
        }
        const uint32_t first = static_cast<uint32_t>(out.indices.size());
        remap.clear();
        for (size_t k = 0; k < triangles.size(); ++k) {
            const Triangle& t = triangles[k];
            const size_t si = static_cast<size_t>(t.sub_mesh);
            const bool set_uv = si < r.set_uv.size() && si < r.uv.size() && r.set_uv[si];
            if (k == 0 || t.cell != triangles[k - 1].cell)
                out.regions.push_back({g, static_cast<uint32_t>(out.indices.size()), 0, Bounds{}});
            MeshRegion& region = out.regions.back();
            for (int corner = 0; corner < 3; ++corner) {
                const uint32_t v = mesh.indices[t.first + static_cast<uint32_t>(corner)];
                auto [it, added] = remap.try_emplace(static_cast<uint64_t>(si) << 32 | v, static_cast<uint32_t>(out.positions.size()));
                if (added) {
                    out.positions.push_back(mesh.positions[v]);
                    out.normals.push_back(v < mesh.normals.size() ? mesh.normals[v] : Vec3::Up());
                    out.uvs.push_back(set_uv ? r.uv[si] : (v < mesh.uvs.size() ? mesh.uvs[v] : Vec2{}));
                }
                out.indices.push_back(it->second);
                region.bounds.Add(mesh.positions[v]);
            }
            region.index_count += 3;
        }
        out.sub_meshes[static_cast<size_t>(g)] = {first, static_cast<uint32_t>(out.indices.size()) - first};
        if (!triangles.empty()) ++groups_used;
    }
    // A mesh that lies in one cell per group gains nothing from its regions.
    if (out.regions.size() <= groups_used) out.regions.clear();
    return out;
}

}  // namespace platform
