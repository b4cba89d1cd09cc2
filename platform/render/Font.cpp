/*
 * Bakes glyphs of a TrueType font into one alpha texture per pixel size and turns UTF-8 text into
 * quads that index it. Layout, measuring and atlas lookup share a small cache of baked sizes, so
 * any of them may bake a new size and drop the least recently used one. Vertical metrics skip the
 * cache and come straight from the font data. Text is decoded one code point at a time, with
 * malformed bytes replaced rather than stopping the line.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <list>
#include <map>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace platform {

namespace {
// Larger requests use this bake and have their quads stretched.
constexpr int MAX_PIXEL_SIZE = 256;
constexpr size_t MAX_BAKED_SIZES = 12;
}  // namespace

struct Font::Impl {
    std::vector<unsigned char> data;
    // Points into `data`, so those bytes must stay in place and unchanged while it is in use.
    stbtt_fontinfo info{};
    struct Baked {
        int pixel_size = 0;
        int width = 0, height = 0;
        std::vector<stbtt_bakedchar> chars;
        std::string texture_name;
    };
    std::list<Baked> baked;   // most recently used first

    // The result stays valid until its entry is evicted, which only a call for a size not yet
    // baked can do.
    Baked* Get(int pixel_size) {
        pixel_size = std::clamp(pixel_size, 4, MAX_PIXEL_SIZE);
        for (auto it = baked.begin(); it != baked.end(); ++it)
            if (it->pixel_size == pixel_size) {
                // Splicing relinks the node without copying it, so pointers to entries survive the
                // reordering.
                baked.splice(baked.begin(), baked, it);
                return &baked.front();
            }
        if (baked.size() >= MAX_BAKED_SIZES) {
            Texture::Remove(baked.back().texture_name);
            baked.pop_back();
        }
        Baked b;
        b.pixel_size = pixel_size;
        b.chars.resize(CHAR_COUNT);
        // Starts from an estimate of three quarters of a square per glyph: size 32 needs 172032
        // texels, so the side doubles from 64 to 512.
        int side = 64;
        while (side < 4096 && static_cast<double>(side) * side < CHAR_COUNT * pixel_size * pixel_size * 0.75) side *= 2;
        std::vector<unsigned char> bitmap;
        int used_rows = side;
        for (;; side *= 2) {
            // Each retry starts from a cleared bitmap, and the bake rewrites the glyph boxes for
            // the new side.
            bitmap.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
            int r = stbtt_BakeFontBitmap(data.data(), 0, static_cast<float>(pixel_size), bitmap.data(), side, side, FIRST_CHAR,
                                         CHAR_COUNT, b.chars.data());
            // A positive result is the first unused row; otherwise not all glyphs fitted. At side
            // 4096 the loop accepts whatever fitted.
            used_rows = r > 0 ? r : side;
            if (r > 0 || side >= 4096) break;
        }
        // The glyphs fill the rows from the top; the texture keeps those rows
        // and one clear row below them, not the whole square, which is two to
        // four times as much to fill, hold and upload.
        const int rows = std::min(side, used_rows + 1);
        b.width = side;
        b.height = rows;
        b.texture_name = "_font_" + std::to_string(pixel_size);
        Texture* t = Texture::Create(b.texture_name, side, rows, {1, 1, 1, 0});
        t->repeat = false;
        // Row 0 of the bitmap is row 0 of the texture, as the glyph quads'
        // coordinates expect.
        const size_t texels = static_cast<size_t>(side) * static_cast<size_t>(rows);
        // The texels were created white and clear, so only alpha carries the glyph's coverage.
        for (size_t i = 0; i < texels; ++i) t->pixels[i * 4 + 3] = bitmap[i];
        baked.push_front(std::move(b));
        return &baked.front();
    }
};

Font::~Font() = default;

std::string Font::DefaultPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that opens but is empty or not a usable font also gives null.
    if (impl->data.empty() || !stbtt_InitFont(&impl->info, impl->data.data(), stbtt_GetFontOffsetForIndex(impl->data.data(), 0)))
        return nullptr;
    std::unique_ptr<Font> f(new Font());
    f->impl = std::move(impl);
    return f;
}

Font* Font::Default() {
    // Runs once, so a failed load is remembered and not tried again.
    static std::unique_ptr<Font> font = [] {
        auto f = Load(DefaultPath());
        if (!f) Log::Error("Font: cannot load " + DefaultPath() + " (package fonts-dejavu-core); text is not drawn");
        return f;
    }();
    return font.get();
}

Texture* Font::AtlasFor(int pixel_size) { return Texture::Find(impl->Get(pixel_size)->texture_name); }

// Pen positions advance in baked pixels and are scaled on output. At 512 the 256 bake is used with
// scale 2. A null `out` only measures.
float Font::Layout(const std::string& utf8, int pixel_size, std::vector<GlyphQuad>* out) {
    Impl::Baked* b = impl->Get(pixel_size);
    // Baked sizes are clamped; scale quads back up to the size asked for.
    float scale = static_cast<float>(pixel_size) / static_cast<float>(b->pixel_size);
    float x = 0, y = 0;
    for (size_t i = 0; i < utf8.size();) {
        unsigned cp = NextCodePoint(utf8, i);
        // Control characters such as newline, and U+FFFD from bad bytes, also become '?'.
        int c = (cp >= FIRST_CHAR && cp < FIRST_CHAR + CHAR_COUNT) ? static_cast<int>(cp) : '?';
        stbtt_aligned_quad q;
        stbtt_GetBakedQuad(b->chars.data(), b->width, b->height, c - FIRST_CHAR, &x, &y, &q, 1);
        // stb's y points down, so y is negated and top and bottom swap, with t1 and t0 swapped to
        // match. A space moves the pen but adds no quad.
        if (out && c != ' ') out->push_back({q.x0 * scale, -q.y1 * scale, q.x1 * scale, -q.y0 * scale, q.s0, q.t1, q.s1, q.t0});
    }
    return x * scale;
}

float Font::Layout(const std::string& utf8, int pixel_size, std::vector<GlyphQuad>& out) { return Layout(utf8, pixel_size, &out); }

float Font::MeasureWidth(const std::string& utf8, int pixel_size) { return Layout(utf8, pixel_size, nullptr); }

// Uses the unclamped size. The scale makes ascent minus descent equal pixel_size: with 1500 and
// -500 units at 20 pixels, ascent is 15 and descent -5.
float Font::Ascent(int pixel_size) const {
    int a, d, g;
    stbtt_GetFontVMetrics(&impl->info, &a, &d, &g);
    return static_cast<float>(a) * stbtt_ScaleForPixelHeight(&impl->info, static_cast<float>(pixel_size));
}

float Font::Descent(int pixel_size) const {
    int a, d, g;
    stbtt_GetFontVMetrics(&impl->info, &a, &d, &g);
    return static_cast<float>(d) * stbtt_ScaleForPixelHeight(&impl->info, static_cast<float>(pixel_size));
}

float Font::LineGap(int pixel_size) const {
    int a, d, g;
    stbtt_GetFontVMetrics(&impl->info, &a, &d, &g);
    return static_cast<float>(g) * stbtt_ScaleForPixelHeight(&impl->info, static_cast<float>(pixel_size));
}

// Needs i below text.size(). An error consumes one byte, so decoding resumes at the next one and a
// valid character there is kept.
unsigned NextCodePoint(const std::string& text, size_t& i) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    unsigned c = s[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    // Counts continuation bytes from the lead byte's high bits; -1 covers a stray continuation
    // byte or an invalid lead.
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= n) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead's payload bits, then adds six per continuation byte: C3 A9 gives 3, then 3 *
    // 64 + 41 = 233, U+00E9.
    unsigned cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned cc = s[i + static_cast<size_t>(k)];
        if ((cc >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

std::vector<unsigned> DecodeUtf8(const std::string& text) {
    std::vector<unsigned> out;
    // Ends because every call moves i on by at least one byte.
    for (size_t i = 0; i < text.size();) out.push_back(NextCodePoint(text, i));
    return out;
}

}  // namespace platform
