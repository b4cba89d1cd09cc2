/*
 * Builds unit-sized meshes from a few helpers that append quads, tubes and discs to a mesh. Each
 * helper notes the vertex count before it adds anything and offsets its indices by it, so calls
 * can be chained on one mesh in any order. The public builders return a fresh mesh by value on
 * each call, while Get hands out shared, read-only copies made once with fixed settings.
 */
#include "platform/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <unordered_map>

namespace platform {

namespace {

// The corners must go round the outline, since the quad is split along the diagonal from a to c.
// The vertices are not shared with neighbouring quads, so each face keeps its own flat normal.
void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uvs.insert(m.uvs.end(), {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Ring of quads around the Y axis between heights y0 and y1, radius r.
void AddTube(Mesh& m, int segments, float r, float y0, float y1, bool outward) {
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    // One column more than there are segments: the last lies on the first but has u = 1, so the
    // texture does not run backwards across the seam. 24 segments give 25 columns and 50 vertices.
    // Zero segments would divide zero by zero.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 n{std::cos(a), 0, std::sin(a)};
        for (float y : {y0, y1}) {
            m.positions.push_back({n.x * r, y, n.z * r});
            m.normals.push_back(outward ? n : -n);
            m.uvs.push_back({static_cast<float>(i) / static_cast<float>(segments), y > y0 ? 1.0f : 0.0f});
        }
    }
    for (int i = 0; i < segments; ++i) {
        // Each column holds two vertices, the y0 one first, so column i starts at base + 2i.
        uint32_t k = base + static_cast<uint32_t>(i) * 2;
        m.indices.insert(m.indices.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
    }
}

void AddDisc(Mesh& m, int segments, float r, float y, Vec3 n) {
    uint32_t centre = static_cast<uint32_t>(m.positions.size());
    m.positions.push_back({0, y, 0});
    m.normals.push_back(n);
    m.uvs.push_back({0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
        m.positions.push_back({std::cos(a) * r, y, std::sin(a) * r});
        m.normals.push_back(n);
        m.uvs.push_back({0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (int i = 0; i < segments; ++i) {
        // The rim follows the centre vertex and repeats its first point at the end, so k + 1 needs
        // no wrapping.
        uint32_t k = centre + 1 + static_cast<uint32_t>(i);
        m.indices.insert(m.indices.end(), {centre, k, k + 1});
    }
}

// Turns a mesh built around Y so its axis lies along X.
void AxisYToX(Mesh& m) {
    // A quarter turn about Z: the +Y cap ends up facing +X. Being a pure rotation, it fits normals
    // as well as positions.
    auto rot = [](Vec3 v) { return Vec3{v.y, -v.x, v.z}; };
    for (Vec3& p : m.positions) p = rot(p);
    for (Vec3& n : m.normals) n = rot(n);
}

}  // namespace

Mesh Shapes::Box() {
    Mesh m;
    const float h = 0.5f;
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    AddQuad(m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    AddQuad(m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    AddQuad(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    return m;
}

Mesh Shapes::Wedge() {
    Mesh m;
    const float h = 0.5f;
    // One over the square root of two: the slope rises 1 over a run of 1, so its unit normal is
    // (-0.707, 0.707, 0).
    const float n = 0.70710678f;
    AddQuad(m, {-h, -h, -h}, {h, h, -h}, {h, h, h}, {-h, -h, h}, {-n, n, 0});   // the slope
    AddQuad(m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});     // the high end
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0}); // the bottom
    // The two sides are triangles: quads with their last corner repeated.
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {h, h, -h}, {0, 0, -1});
    AddQuad(m, {h, -h, h}, {-h, -h, h}, {h, h, h}, {h, h, h}, {0, 0, 1});
    return m;
}

// A cube whose faces are gridded finely near the edges; every grid point is
// pulled onto the rounded surface around the inner box (flat faces stay flat).
Mesh Shapes::RoundedBox(float radius, int segments) {
    // Half the size of the inner box. The radius must be above 0, or the normals below have no
    // direction, and at most 0.5, or the clamp bounds cross.
    const float inner = 0.5f - radius;
    std::vector<float> coords;
    for (int k = 0; k <= segments; ++k) coords.push_back(-0.5f + radius * static_cast<float>(k) / static_cast<float>(segments));
    // Counts down so the coordinates keep rising. Radius 0.12 with 3 segments gives -0.5, -0.46,
    // -0.42, -0.38, 0.38, 0.42, 0.46, 0.5: the wide middle step is the flat part of a face.
    for (int k = segments; k >= 0; --k) coords.push_back(0.5f - radius * static_cast<float>(k) / static_cast<float>(segments));
    const int n = static_cast<int>(coords.size());
    Mesh m;
    // Each face: normal axis, the two in-plane axes (right-handed with the normal), sign.
    const int faces[6][4] = {{0, 1, 2, 1}, {0, 2, 1, -1}, {1, 2, 0, 1}, {1, 0, 2, -1}, {2, 0, 1, 1}, {2, 1, 0, -1}};
    for (const auto& f : faces) {
        uint32_t base = static_cast<uint32_t>(m.positions.size());
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                float p[3];
                p[f[0]] = 0.5f * static_cast<float>(f[3]);
                p[f[1]] = coords[static_cast<size_t>(i)];
                p[f[2]] = coords[static_cast<size_t>(j)];
                Vec3 q{p[0], p[1], p[2]};
                // The nearest point of the inner box. With radius 0.12, q = (0.5, 0.5, 0.38) gives
                // c = (0.38, 0.38, 0.38) and a normal of (0.707, 0.707, 0), so the vertex lands at
                // (0.465, 0.465, 0.38). Faces that meet at an edge compute the same points there,
                // which leaves no gap.
                Vec3 c{std::clamp(q.x, -inner, inner), std::clamp(q.y, -inner, inner), std::clamp(q.z, -inner, inner)};
                Vec3 nn = (q - c).Normalized();
                m.positions.push_back(c + nn * radius);
                m.normals.push_back(nn);
                m.uvs.push_back({q.x + 0.5f, q.z + 0.5f});
            }
        for (int j = 0; j + 1 < n; ++j)
            for (int i = 0; i + 1 < n; ++i) {
                uint32_t a0 = base + static_cast<uint32_t>(j * n + i);
                uint32_t a1 = a0 + 1, b0 = a0 + static_cast<uint32_t>(n), b1 = b0 + 1;
                m.indices.insert(m.indices.end(), {a0, a1, b1, a0, b1, b0});
            }
    }
    return m;
}

Mesh Shapes::Cylinder(int segments) {
    Mesh m;
    // The tube and the caps have separate vertices at the rim, so shading keeps a hard edge there.
    AddTube(m, segments, 0.5f, -0.5f, 0.5f, true);
    AddDisc(m, segments, 0.5f, 0.5f, {0, 1, 0});
    AddDisc(m, segments, 0.5f, -0.5f, {0, -1, 0});
    return m;
}

Mesh Shapes::Wheel(int segments) {
    Mesh tyre = Cylinder(segments);
    Mesh hub;
    // The hub discs sit 0.01 outside the tyre's caps at 0.5; at the same height the two surfaces
    // would flicker through each other.
    AddDisc(hub, segments, 0.28f, 0.51f, {0, 1, 0});
    AddDisc(hub, segments, 0.28f, -0.51f, {0, -1, 0});
    Mesh m;
    m.Append(tyre, Mat4{});
    // Must come between the two Append calls, while the mesh holds the tyre's indices alone: 144 +
    // 72 + 72 = 288 for 24 segments.
    m.sub_meshes.push_back({0, static_cast<uint32_t>(m.indices.size())});
    m.Append(hub, Mat4{});
    AxisYToX(m);
    return m;
}

Mesh Shapes::Plane() {
    Mesh m;
    AddQuad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
    return m;
}

Mesh Shapes::Quad() {
    Mesh m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return m;
}

Mesh Shapes::Sphere(int rings, int segments) {
    Mesh m;
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / static_cast<float>(rings);
        float phi = v * PI;
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float theta = u * 2 * PI;
            // phi runs from the bottom pole to the top one, so v rises with y. The vector has
            // length 1 and serves as the normal; half of it is the position.
            Vec3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
            m.positions.push_back(n * 0.5f);
            m.normals.push_back(n);
            m.uvs.push_back({u, v});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            // In the first and last ring one triangle of each quad collapses, because a pole row
            // is one point repeated for every u.
            m.indices.insert(m.indices.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    return m;
}

std::shared_ptr<const Mesh> Shapes::Get(const std::string& name) {
    // The first call builds all the shapes, and the language runs this initialiser once even if
    // threads race for it. Nothing changes the map afterwards.
    static std::unordered_map<std::string, std::shared_ptr<const Mesh>> cache = [] {
        std::unordered_map<std::string, std::shared_ptr<const Mesh>> c;
        c["box"] = std::make_shared<Mesh>(Box());
        c["wedge"] = std::make_shared<Mesh>(Wedge());
        c["rounded_box"] = std::make_shared<Mesh>(RoundedBox(0.12f, 3));
        c["cylinder"] = std::make_shared<Mesh>(Cylinder(24));
        c["wheel"] = std::make_shared<Mesh>(Wheel(24));
        c["plane"] = std::make_shared<Mesh>(Plane());
        c["sphere"] = std::make_shared<Mesh>(Sphere(12, 24));
        c["quad"] = std::make_shared<Mesh>(Quad());
        return c;
    }();
    auto it = cache.find(name);
    return it == cache.end() ? nullptr : it->second;
}

}  // namespace platform
