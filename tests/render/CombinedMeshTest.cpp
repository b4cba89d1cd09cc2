/*
 * Checks how many placed pieces of meshes are baked into one mesh, and how the parts of that mesh
 * are then sorted into new groups. Small hand-made triangles and squares go in as instances of
 * mesh, sub-mesh number and matrix; Combine joins them, and the tests mostly read the resulting
 * positions through the index list, as a draw would. Regroup is fed meshes that Combine kept with
 * one sub-mesh for each instance, because a Regrouping names the target group of each sub-mesh by
 * its place in the list. The tests share only the helpers that build input and no state, so they
 * can run in any order.
 */
#include "platform/render/CombinedMesh.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/render/Shapes.h"

using platform::CombinedMesh;
using platform::CombineInstance;
using platform::Mat4;
using platform::Mesh;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

namespace {

std::shared_ptr<const Mesh> Tri(Vec3 a, Vec3 b, Vec3 c) {
    auto m = std::make_shared<Mesh>();
    m->positions = {a, b, c};
    // The three corners have different texture coordinates, so a test can tell kept coordinates
    // from repainted ones.
    m->uvs = {{0, 0}, {1, 0}, {0, 1}};
    m->indices = {0, 1, 2};
    // Normals are worked out from positions and indices, so both must be filled in first; the
    // order a, b, c decides which way the face points.
    m->ComputeNormals();
    return m;
}

// A mesh of two sub-meshes over separate vertices, plus one vertex no triangle uses.
std::shared_ptr<const Mesh> TwoParts() {
    auto m = std::make_shared<Mesh>();
    // The unused vertex sits in the middle, at index 3, so the second part uses vertices 4 to 6
    // and its indices must be renumbered when it is copied alone.
    m->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {5, 5, 5}, {2, 0, 0}, {3, 0, 0}, {2, 0, 1}};
    m->normals.assign(7, Vec3::Up());
    m->uvs.assign(7, Vec2{});
    m->indices = {0, 2, 1, 4, 6, 5};
    // Each entry is a first index and an index count, not a range of vertices.
    m->sub_meshes = {{0, 3}, {3, 3}};
    return m;
}

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

TEST(CombinedMesh, PiecesMoveByTheirMatricesAndKeepTheirSubMeshesApartUnlessMerged) {
    auto tri = Tri({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    auto parts = TwoParts();
    std::vector<CombineInstance> in = {{tri, 0, Mat4::TRS({10, 0, 0}, Quat{}, Vec3::One())},
                                       {parts, 1, Mat4::TRS({0, 2, 0}, Quat{}, Vec3::One())},
                                       {parts, 0, Mat4{}}};
    Mesh apart = CombinedMesh::Combine(in, false);
    ASSERT_EQ(apart.sub_meshes.size(), 3u);
    // Only the vertices a sub-mesh uses are copied: 3 per instance, never the unused one.
    EXPECT_EQ(apart.positions.size(), 9u);
    EXPECT_EQ(apart.indices.size(), 9u);
    // Each piece owns three indices, so entries 0, 3 and 6 are the first corners of the three
    // pieces. The second is vertex 4 of the two-part mesh, (2, 0, 0), lifted by 2 to (2, 2, 0).
    ExpectNear(apart.positions[apart.indices[0]], {10, 0, 0}, "first instance moved");
    ExpectNear(apart.positions[apart.indices[3]], {2, 2, 0}, "second sub-mesh of the two-part mesh, lifted");
    ExpectNear(apart.positions[apart.indices[6]], {0, 0, 0}, "first sub-mesh, in place");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(apart.sub_meshes[i].first_index, i * 3);
        EXPECT_EQ(apart.sub_meshes[i].index_count, 3u);
    }

    Mesh merged = CombinedMesh::Combine(in, true);
    ASSERT_EQ(merged.sub_meshes.size(), 1u);
    EXPECT_EQ(merged.sub_meshes[0].index_count, 9u);
    // Merging changes only the table of sub-meshes; the vertices come out the same and in the same
    // order.
    EXPECT_EQ(merged.positions, apart.positions);
}

TEST(CombinedMesh, MissingMeshesAndSubMeshesOutOfRangeAddNothing) {
    auto tri = Tri({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    std::vector<CombineInstance> in = {{nullptr, 0, Mat4{}}, {tri, 3, Mat4{}}, {tri, -1, Mat4{}}, {tri, 0, Mat4{}}};
    Mesh m = CombinedMesh::Combine(in, false);
    // An instance that adds nothing still gets an empty sub-mesh, so sub-mesh i goes on belonging
    // to instance i.
    ASSERT_EQ(m.sub_meshes.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.sub_meshes[static_cast<size_t>(i)].index_count, 0u) << i;
    EXPECT_EQ(m.sub_meshes[3].index_count, 3u);
    EXPECT_EQ(m.positions.size(), 3u);
    EXPECT_TRUE(CombinedMesh::Combine({}, true).indices.empty());
}

TEST(CombinedMesh, NormalsAreLitAsUnderTheirOwnMatrix) {
    // A slanted face under an uneven scale: the normal follows the inverse
    // transpose, not the matrix itself.
    auto tri = Tri({0, 0, 0}, {0, 1, 1}, {1, 0, 0});   // normal along (0, 1, -1) / sqrt 2
    Vec3 n0 = tri->normals[0];
    // The expected normals below start from this one, so a wrong start stops the test here.
    ASSERT_NEAR(n0.y, std::sqrt(0.5f), 1e-4f);
    struct Case {
        Vec3 scale;
        Vec3 normal;
        bool flipped;
    };
    // Stretching y by 4 divides the normal's y by 4: (0, 1, -1) becomes (0, 1/4, -1), which points
    // along (0, 1, -4) with length sqrt(17). Using the matrix itself would tilt it the other way,
    // along (0, 4, -1).
    const float k = 1.0f / std::sqrt(1.0f + 16.0f);
    const Case cases[] = {
        {{1, 1, 1}, n0, false},
        {{1, 4, 1}, {0, k, -4 * k}, false},        // stretched up: the face tilts toward -z
        {{1, 1, -1}, {0, std::sqrt(0.5f), std::sqrt(0.5f)}, true},   // mirrored in z
    };
    for (const Case& c : cases) {
        Mesh m = CombinedMesh::Combine({{tri, 0, Mat4::TRS({}, Quat{}, c.scale)}}, true);
        ExpectNear(m.normals[0], c.normal, "vertex normal");
        // The triangle's winding agrees with its normal (a mirror turns it over).
        Vec3 a = m.positions[m.indices[0]], b = m.positions[m.indices[1]], d = m.positions[m.indices[2]];
        // The face normal is worked out again from the corners in index order; its product with
        // the stored normal is near 1 when they agree and near -1 when the winding is turned over.
        Vec3 face = Vec3::Cross(b - a, d - a).Normalized();
        EXPECT_GT(Vec3::Dot(face, m.normals[m.indices[0]]), 0.99f) << "scale z " << c.scale.z;
        // A mirror swaps the last two corners, giving 0, 2, 1 in place of 0, 1, 2.
        EXPECT_EQ(m.indices[1] == 2u, c.flipped);
    }
}

TEST(CombinedMesh, MoreThanSixteenBitsOfVerticesKeepTheirIndices) {
    auto quad = std::make_shared<const Mesh>(platform::Shapes::Plane());
    std::vector<CombineInstance> in;
    const int pieces = 17000;   // 68,000 vertices
    for (int i = 0; i < pieces; ++i) in.push_back({quad, 0, Mat4::TRS({static_cast<float>(i), 0, 0}, Quat{}, Vec3::One())});
    Mesh m = CombinedMesh::Combine(in, true);
    ASSERT_EQ(m.positions.size(), static_cast<size_t>(pieces) * 4);
    // Makes sure the mesh is past the range of 16-bit indices, without which the checks below
    // would prove nothing.
    ASSERT_GT(m.positions.size(), 65535u);
    // The last piece's triangles point at its own vertices, far past 65,535.
    uint32_t last = m.indices.back();
    EXPECT_GT(last, 65535u);
    // The last plane is centred on x = 16999 and is one unit wide, so its left edge is at 16998.5.
    EXPECT_NEAR(m.positions[last].x, pieces - 1 - 0.5f, 1e-3f);
    // The last piece's vertices start at 16999 * 4 = 67996; cut to 16 bits that index would be
    // 2460, a vertex of a much earlier piece.
    for (size_t i = m.indices.size() - 6; i < m.indices.size(); ++i) EXPECT_GE(m.indices[i], static_cast<uint32_t>((pieces - 1) * 4));
}

TEST(CombinedMesh, RegroupingGathersSubMeshesAndRepaintsTheirTextureCoordinates) {
    auto tri = Tri({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    std::vector<CombineInstance> in;
    for (int i = 0; i < 4; ++i) in.push_back({tri, 0, Mat4::TRS({static_cast<float>(i * 10), 0, 0}, Quat{}, Vec3::One())});
    // Kept apart, the four triangles are sub-meshes 0 to 3, matching the four entries of each list
    // below.
    Mesh four = CombinedMesh::Combine(in, false);
    CombinedMesh::Regrouping r;
    r.group = {0, 1, 0, -1};   // the last is left out
    // These lists run parallel to group. Sub-meshes 0 and 2 land in the same group with different
    // coordinates, so repainting goes by source sub-mesh and not by group; a coordinate is unused
    // where its flag is false.
    r.set_uv = {true, false, true, false};
    r.uv = {{0.25f, 0.5f}, {}, {0.75f, 0.5f}, {}};
    r.group_count = 2;
    Mesh g = CombinedMesh::Regroup(four, r);
    ASSERT_EQ(g.sub_meshes.size(), 2u);
    EXPECT_EQ(g.sub_meshes[0].index_count, 6u);
    EXPECT_EQ(g.sub_meshes[1].index_count, 3u);
    // Three kept triangles of three corners each; the vertices of the one left out are not carried
    // along.
    EXPECT_EQ(g.positions.size(), 9u);
    // Group 0 gathers sub-meshes 0 and 2 in their old order, at x = 0 and 20, and group 1 follows
    // from index 6.
    ExpectNear(g.positions[g.indices[0]], {0, 0, 0}, "first of group 0");
    ExpectNear(g.positions[g.indices[3]], {20, 0, 0}, "second of group 0");
    ExpectNear(g.positions[g.indices[6]], {10, 0, 0}, "group 1");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(g.uvs[g.indices[static_cast<size_t>(k)]], (Vec2{0.25f, 0.5f}));
        EXPECT_EQ(g.uvs[g.indices[static_cast<size_t>(3 + k)]], (Vec2{0.75f, 0.5f}));
        EXPECT_EQ(g.uvs[g.indices[static_cast<size_t>(6 + k)]], tri->uvs[static_cast<size_t>(k)]) << "kept";
    }
}

namespace {

// A flat field of `side` x `side` one-metre squares (two triangles each),
// as one sub-mesh, starting at the origin.
Mesh Field(int side) {
    Mesh m;
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            // Each square brings its own four vertices, and v is taken before they are added so
            // that it names the first of them.
            uint32_t v = static_cast<uint32_t>(m.positions.size());
            float fx = static_cast<float>(x), fz = static_cast<float>(z);
            m.positions.insert(m.positions.end(), {{fx, 0, fz}, {fx + 1, 0, fz}, {fx + 1, 0, fz + 1}, {fx, 0, fz + 1}});
            // Both triangles are wound so that their faces point up, in line with the normals set
            // below.
            m.indices.insert(m.indices.end(), {v, v + 2, v + 1, v, v + 3, v + 2});
        }
    m.normals.assign(m.positions.size(), Vec3::Up());
    m.uvs.assign(m.positions.size(), Vec2{});
    return m;
}

}  // namespace

TEST(CombinedMesh, LargeGroupsAreCutIntoGroundRegionsThatCoverEveryTriangleOnce) {
    // 40 x 40 m: five cells a side. The second group is a copy moved twelve cells;
    // the third is too small to be cut.
    Mesh field = Field(40);
    // The shift of 96 m is a whole number of cells, so the copy is cut along the same lines as the
    // original and gives as many regions.
    Mesh two = CombinedMesh::Combine({{std::make_shared<const Mesh>(field), 0, Mat4{}},
                                      {std::make_shared<const Mesh>(field), 0, Mat4::TRS({96, 0, 0}, Quat{}, Vec3::One())},
                                      {std::make_shared<const Mesh>(Field(3)), 0, Mat4{}}},
                                     false);
    CombinedMesh::Regrouping r;
    r.group = {0, 1, 2};
    r.group_count = 3;
    Mesh g = CombinedMesh::Regroup(two, r);
    ASSERT_FALSE(g.regions.empty());
    const float cell = CombinedMesh::REGION_SIZE;
    // Holds the end of the region before. Starting at 0, with no gap allowed and the end checked
    // against the index count, it proves that each index lies in exactly one region.
    uint32_t next = 0;
    int regions_of[3] = {};
    for (const platform::MeshRegion& region : g.regions) {
        // The sub-mesh number is checked before it is used to index the counters.
        ASSERT_GE(region.sub_mesh, 0);
        ASSERT_LT(region.sub_mesh, 3);
        ++regions_of[region.sub_mesh];
        const platform::SubMesh sub = g.SubMeshAt(region.sub_mesh);
        EXPECT_EQ(region.first_index, next) << "regions follow each other without gaps";
        EXPECT_GE(region.first_index, sub.first_index);
        EXPECT_LE(region.first_index + region.index_count, sub.first_index + sub.index_count) << "a region stays in its sub-mesh";
        EXPECT_EQ(region.index_count % 3, 0u);
        next = region.first_index + region.index_count;
        // Every triangle of the region lies in its box, and the box in one cell.
        for (uint32_t i = region.first_index; i < next; ++i) {
            Vec3 p = g.positions[g.indices[i]];
            EXPECT_TRUE(p.x >= region.bounds.min.x && p.x <= region.bounds.max.x && p.z >= region.bounds.min.z && p.z <= region.bounds.max.z);
        }
        // The one-metre squares line up with the cell borders, so no triangle hangs over and a box
        // is no wider than a cell.
        EXPECT_LE(region.bounds.max.x - region.bounds.min.x, cell);
        EXPECT_LE(region.bounds.max.z - region.bounds.min.z, cell);
    }
    EXPECT_EQ(next, static_cast<uint32_t>(g.indices.size()));
    EXPECT_EQ(regions_of[0], 25);
    EXPECT_EQ(regions_of[1], 25);
    EXPECT_EQ(regions_of[2], 1) << "a small group keeps its order as one region";
    EXPECT_EQ(g.indices.size(), two.indices.size());
    // The small group's triangles are as they were, in their order.
    const platform::SubMesh small = g.SubMeshAt(2), was = two.SubMeshAt(2);
    for (uint32_t i = 0; i < small.index_count; ++i)
        ExpectNear(g.positions[g.indices[small.first_index + i]], two.positions[two.indices[was.first_index + i]], "small group");

    // A mesh whose groups each fit one cell keeps its order and has no regions.
    Mesh one = CombinedMesh::Regroup(CombinedMesh::Combine({{std::make_shared<const Mesh>(Field(30)), 0, Mat4::TRS({1, 0, 1}, Quat{}, {0.2f, 1, 0.2f})}}, false),
                                     CombinedMesh::Regrouping{{0}, {}, {}, 1});
    // The field is 30 * 0.2 = 6 m wide and starts at 1, so it reaches from 1 to 7 and stays inside
    // one cell, although it has 1800 triangles.
    EXPECT_TRUE(one.regions.empty());
}
