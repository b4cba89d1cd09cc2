// Procedural meshes, textures, sprites, text and sound clips; the key map.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/ClipSynth.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Font.h"
#include "platform/render/Shapes.h"
#include "platform/render/Texture.h"

using namespace platform;

namespace {

// The checks on array sizes are fatal and come first, because the loop reads normals with a
// position's index and would run past the end of a shorter array.
TEST(Shapes, EveryShapeIsUnitSizedWithOutwardNormalsAndValidIndices) {
    for (const char* name : {"box", "rounded_box", "cylinder", "wheel", "plane", "sphere"}) {
        auto m = Shapes::Get(name);
        ASSERT_NE(m, nullptr) << name;
        ASSERT_EQ(m->normals.size(), m->positions.size()) << name;
        ASSERT_EQ(m->uvs.size(), m->positions.size()) << name;
        ASSERT_EQ(m->indices.size() % 3, 0u) << name;
        // The box starts inside out, so the first vertex replaces both corners whatever its sign.
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (size_t i = 0; i < m->positions.size(); ++i) {
            Vec3 p = m->positions[i];
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            EXPECT_NEAR(m->normals[i].Length(), 1.0f, 1e-3f) << name;
            // Convex shapes: a normal never points back towards the centre.
            if (std::string(name) != "plane" && p.SqrLength() > 1e-4f) { EXPECT_GE(Vec3::Dot(m->normals[i], p), -1e-3f) << name << " vertex " << i; }
        }
        // An index equal to the vertex count would already be one past the end, hence strictly
        // less.
        for (uint32_t idx : m->indices) ASSERT_LT(idx, m->positions.size()) << name;
        // The tolerance accepts 0.97 to 1.03, as a faceted round shape need not have a vertex
        // exactly on each axis.
        EXPECT_NEAR(hi.x - lo.x, 1.0f, 0.03f) << name;
        EXPECT_NEAR(hi.z - lo.z, 1.0f, 0.03f) << name;
        if (std::string(name) != "plane") { EXPECT_NEAR(hi.y - lo.y, 1.0f, 0.03f) << name; }
    }
    EXPECT_EQ(Shapes::Get("wheel")->SubMeshCount(), 2) << "tyre and hub";
    EXPECT_EQ(Shapes::Get("teapot"), nullptr);
}

TEST(Mesh, AppendKeepsEachPartAsASubMesh) {
    Mesh m;
    m.Append(Shapes::Box(), Mat4::TRS({0, 0, 0}, {}, Vec3::One()));
    EXPECT_EQ(m.SubMeshCount(), 1);
    m.Append(Shapes::Box(), Mat4::TRS({3, 0, 0}, {}, Vec3::One()));
    ASSERT_EQ(m.SubMeshCount(), 2);
    // A box has 24 vertices (four for each of six faces) and 36 indices (six faces of two
    // triangles), so the second box's indices begin at 36.
    EXPECT_EQ(m.SubMeshAt(1).first_index, 36u);
    EXPECT_EQ(m.SubMeshAt(1).index_count, 36u);
    float right = -1e9f;
    // Vertices 0 to 23 belong to the first box, so the search starts at 24; half a unit box beyond
    // x = 3 gives 3.5.
    for (size_t i = 24; i < m.positions.size(); ++i) right = std::max(right, m.positions[i].x);
    EXPECT_NEAR(right, 3.5f, 1e-4f) << "second part moved by its transform";
    // Appended indices are shifted by the vertices already there: the box's own last vertex 23
    // becomes 23 + 24 = 47.
    EXPECT_EQ(m.indices.back(), 47u);
}

TEST(Texture, WritablePixelsBumpTheVersionOnApply) {
    Texture* t = Texture::Create("paint", 8, 4, {0, 0, 0, 1});
    uint32_t v = t->version;
    t->SetPixel(2, 3, {1, 0.5f, 0, 1});
    // The width is 8, so x runs from 0 to 7; -1 and 8 are the nearest values outside on either
    // side.
    t->SetPixel(-1, 0, {1, 1, 1, 1});   // ignored
    t->SetPixel(8, 0, {1, 1, 1, 1});    // ignored
    t->Apply();
    EXPECT_GT(t->version, v);
    Color c = t->GetPixel(2, 3);
    EXPECT_NEAR(c.r, 1.0f, 0.01f);
    // Half is not exact in a byte: 127/255 is 0.498 and 128/255 is 0.502, both within the
    // tolerance.
    EXPECT_NEAR(c.g, 0.5f, 0.01f);
    // The corner still has its black fill, so the write at x = -1 was dropped and not clamped onto
    // the edge.
    EXPECT_EQ(t->GetPixel(0, 0).r, 0.0f);
    // Recreating a name keeps versions increasing so GPU copies refresh.
    uint32_t before = t->version;
    EXPECT_GT(Texture::Create("paint", 2, 2)->version, before);
    Texture::Remove("paint");
    EXPECT_EQ(Texture::Find("paint"), nullptr);
    EXPECT_NE(Texture::Find("noise"), nullptr);
}

TEST(Sprites, EachSpriteHasInkInsideItsCellAndNoneOutside) {
    Texture* atlas = Sprites::Atlas();
    ASSERT_NE(atlas, nullptr);
    for (const std::string& name : Sprites::Names()) {
        const Sprite* s = Sprites::Find(name);
        ASSERT_NE(s, nullptr) << name;
        // Texture coordinates times the atlas size give the cell in pixels; x1 and y1 are
        // exclusive.
        int x0 = static_cast<int>(s->uv_min.x * atlas->width), y0 = static_cast<int>(s->uv_min.y * atlas->height);
        int x1 = static_cast<int>(s->uv_max.x * atlas->width), y1 = static_cast<int>(s->uv_max.y * atlas->height);
        int ink = 0, total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++total) ink += atlas->GetPixel(x, y).a > 0.5f ? 1 : 0;
        // A cell of no pixels would give 0 / 0, which is not a number and fails the comparison
        // below, so it cannot pass unnoticed.
        float share = static_cast<float>(ink) / static_cast<float>(total);
        EXPECT_GT(share, 0.05f) << name << " is empty";
        // "white" and "rounded" may fill their cells, so they are excused from the upper limit and
        // from the clear corner.
        if (name != "white" && name != "rounded") { EXPECT_LT(share, 0.95f) << name << " has no shape"; }
        // Edges of the cell stay clear so neighbours do not bleed.
        if (name != "white" && name != "rounded") { EXPECT_LT(atlas->GetPixel(x0, y0).a, 0.1f) << name; }
    }
    EXPECT_EQ(Sprites::Find("no_such_sprite"), nullptr);
}

// Blocks a shape fills or leaves alone are set at once; the atlas must not
// change by a single byte for it.
TEST(Sprites, TheAtlasIsTheSameWorkedOutPixelByPixel) {
    // The bytes are copied out before the second rebuild, since both calls work on the one shared
    // atlas; a reference could end up comparing the atlas with itself.
    const std::vector<uint8_t> every_pixel = Sprites::RebuildAtlas(false)->pixels;
    const Texture* atlas = Sprites::RebuildAtlas(true);
    ASSERT_EQ(atlas->pixels.size(), every_pixel.size());
    // Differences are counted and checked once, so a broken atlas gives one failure with a number
    // and not one for each byte.
    size_t differing = 0;
    for (size_t i = 0; i < every_pixel.size(); ++i) differing += atlas->pixels[i] != every_pixel[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(atlas, Sprites::Atlas());
}

TEST(Font, TextIsBakedAtTheSizeAskedAndWidensWithIt) {
    Font* f = Font::Default();
    ASSERT_NE(f, nullptr) << "DejaVu Sans Bold missing (fonts-dejavu-core)";
    std::vector<GlyphQuad> small_glyphs, big_glyphs;
    float w24 = f->Layout("Level 12", 24, small_glyphs);
    float w96 = f->Layout("Level 12", 96, big_glyphs);
    EXPECT_EQ(small_glyphs.size(), 7u) << "the space has no quad";
    // 96 / 24 = 4; the tolerance leaves room for widths that do not scale exactly from size to
    // size.
    EXPECT_NEAR(w96 / w24, 4.0f, 0.3f);
    Texture* atlas = f->AtlasFor(96);
    ASSERT_NE(atlas, nullptr);
    // A glyph quad's size in pixels matches its size in the atlas: no scaling blur.
    const GlyphQuad& g = big_glyphs[0];
    // x is in pixels and u runs from 0 to 1 across the atlas, so u times the atlas width is the
    // glyph's baked width.
    EXPECT_NEAR(g.x1 - g.x0, (g.u1 - g.u0) * atlas->width, 0.5f);
    // Both are measured from the baseline with up as positive, so the descent is a negative
    // number.
    EXPECT_GT(f->Ascent(96), 0);
    EXPECT_LT(f->Descent(96), 0);
}

// An atlas keeps only the rows its glyphs fill: each glyph must still lie
// whole inside it, with a clear row under the last ones.
TEST(Font, EveryGlyphLiesWholeInTheRowsItsAtlasKeeps) {
    Font* f = Font::Default();
    ASSERT_NE(f, nullptr) << "DejaVu Sans Bold missing (fonts-dejavu-core)";
    for (int size : {13, 60, 84, 256}) {
        // Puts the font size into each failure message of this round, as the checks print only the
        // character code.
        SCOPED_TRACE(size);
        Texture* atlas = f->AtlasFor(size);
        ASSERT_NE(atlas, nullptr);
        EXPECT_LE(atlas->height, atlas->width);
        float lowest = 0;
        for (unsigned c = Font::FIRST_CHAR + 1; c < Font::FIRST_CHAR + Font::CHAR_COUNT; ++c) {
            std::string text;
            if (c < 0x80) {
                text.push_back(static_cast<char>(c));
            } else {
                // Codes from 0x80 to 0x7FF take two bytes in UTF-8: the lead byte carries the top
                // bits and the second the low six. For 0xE9 that is 0xC0 | 3 = 0xC3 and 0x80 |
                // 0x29 = 0xA9.
                text.push_back(static_cast<char>(0xC0 | (c >> 6)));
                text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
            std::vector<GlyphQuad> quads;
            f->Layout(text, size, quads);
            // A character without ink gives no quad, so there is nothing to place.
            if (quads.empty()) continue;
            const GlyphQuad& q = quads[0];
            // Either of v0 and v1 may be the smaller, so the checks take the minimum and maximum
            // and do not depend on which way up v runs.
            EXPECT_GE(std::min(q.v0, q.v1), 0.0f) << c;
            EXPECT_LE(std::max(q.v0, q.v1), 1.0f) << c;
            // Drawn at the size it was baked: a texel per pixel, not squeezed.
            EXPECT_NEAR(q.y1 - q.y0, std::fabs(q.v1 - q.v0) * atlas->height, 0.5f) << c;
            lowest = std::max(lowest, std::max(q.v0, q.v1) * atlas->height);
        }
        // The lowest glyph edge, in rows, must leave one whole row below it: in an atlas 200 rows
        // high it may reach 199 at most.
        EXPECT_LE(lowest, atlas->height - 1.0f);
        float ink_on_last_row = 0;
        // Alpha is never negative, so a sum of exactly zero means that every pixel of the row is
        // clear.
        for (int x = 0; x < atlas->width; ++x) ink_on_last_row += atlas->GetPixel(x, atlas->height - 1).a;
        EXPECT_EQ(ink_on_last_row, 0.0f);
    }
}

TEST(Font, Utf8DecodingReplacesBrokenBytes) {
    struct Case {
        std::string text;
        std::vector<unsigned> expected;
    };
    // The rows cover sequences of one to four bytes, then a sequence cut off by the end, a byte
    // that can start nothing, and a lead byte with the wrong follower. In the last, the bad lead
    // gives one U+FFFD and the bracket is still decoded as itself.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x9A\x9A", {0x1F69A}},
        {"a\xC3", {'a', 0xFFFD}},
        {"\xFFz", {0xFFFD, 'z'}},
        {"\xC3(", {0xFFFD, '('}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
}

TEST(ClipSynth, EveryClipIsRegisteredAudibleAndUnclipped) {
    // Registration has to come before the lookups below, which find clips by name.
    ClipSynth::RegisterAll();
    for (const char* name : {"slide", "bump", "truck_comes", "truck_exit", "coin", "star", "break", "bell", "truck_idle", "truck_drive"}) {
        const AudioClip* clip = Audio::FindClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length, 0.04f) << name;
        const auto* s = ClipSynth::Samples(name);
        ASSERT_NE(s, nullptr);
        int peak = 0;
        // The sample is widened to int before abs because -32768 has no positive counterpart in 16
        // bits.
        for (int16_t v : *s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 3000) << name << " is silent";
        // The limit lies below 32767, the largest 16-bit sample, so a clip driven against the
        // limit fails.
        EXPECT_LE(peak, 32000) << name;
    }
    // Lengths are registered without making the clips: they must be the lengths made.
    for (const std::string& name : ClipSynth::Names()) {
        const AudioClip* clip = Audio::FindClip(name);
        ASSERT_NE(clip, nullptr) << name;
        // Seconds times rate may land just under a whole number, where truncation would lose a
        // sample, so the product is rounded.
        EXPECT_EQ(ClipSynth::Samples(name)->size(), static_cast<size_t>(std::lround(clip->length * ClipSynth::SAMPLE_RATE))) << name;
    }
    EXPECT_TRUE(ClipSynth::IsLoop("truck_idle"));
    EXPECT_FALSE(ClipSynth::IsLoop("coin"));
    // A loop ends where it starts, so it repeats without a click.
    const auto* idle = ClipSynth::Samples("truck_idle");
    // On repeating, the last sample is followed by the first, so their difference is the jump that
    // would be heard.
    EXPECT_LT(std::abs(idle->front() - idle->back()), 2500);
    EXPECT_EQ(ClipSynth::Samples("no_such_clip"), nullptr);
}

TEST(SdlInputSource, KeysMapToJoystickAxes) {
    struct Case {
        bool left, right, up, down;
        Vec2 axes;
    };
    // A diagonal has length 1 like a straight push: both parts are 0.7071, and 0.5 + 0.5 = 1.
    // Opposite keys cancel to 0.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {false, false, false, false, {0, 0}}, {true, false, false, false, {-1, 0}}, {false, true, false, false, {1, 0}},
        {false, false, true, false, {0, 1}},  {false, false, false, true, {0, -1}}, {true, true, false, false, {0, 0}},
        {false, true, true, false, {d, d}},
    };
    for (const Case& c : cases) {
        Vec2 a = SdlInputSource::AxesFromKeys(c.left, c.right, c.up, c.down);
        EXPECT_NEAR(a.x, c.axes.x, 1e-5f);
        EXPECT_NEAR(a.y, c.axes.y, 1e-5f);
    }
}

}  // namespace

#include "platform/physics/MeshData.h"

namespace {

TEST(Mesh, ColliderMeshDataBecomesADrawableMeshWithNormals) {
    MeshData d;
    d.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // The edges taken in this order are +z and then +x, whose cross product is +y; the test
    // accepts either sign.
    d.indices = {0, 2, 1};
    Mesh m = Mesh::FromData(d);
    ASSERT_EQ(m.normals.size(), 3u);
    ASSERT_EQ(m.uvs.size(), 3u) << "missing uvs are filled";
    EXPECT_NEAR(std::fabs(m.normals[0].y), 1.0f, 1e-5f);
    EXPECT_EQ(m.SubMeshCount(), 1);
}

}  // namespace
