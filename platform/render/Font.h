// Text of the screen UI: DejaVu Sans Bold baked with stb_truetype into an
// atlas per pixel size, so text is crisp at any size. Latin-1 characters;
// others show as '?'.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Texture;

struct GlyphQuad {
    float x0, y0, x1, y1;   // pixels, y up, relative to the pen start on the baseline
    float u0, v0, u1, v1;
};

class Font {
public:
    static constexpr int FIRST_CHAR = 32;
    static constexpr int CHAR_COUNT = 224;

    // The UI font; null (and one logged error) when the font file is missing.
    static Font* Default();
    static std::string DefaultPath();
    // Loads a TrueType file; null when it cannot be read or parsed.
    static std::unique_ptr<Font> Load(const std::string& path);
    ~Font();

    // The atlas texture of one pixel size (baked on first use).
    Texture* AtlasFor(int pixel_size);
    // Lays out one line; returns its advance width in pixels.
    float Layout(const std::string& utf8, int pixel_size, std::vector<GlyphQuad>& out);
    float MeasureWidth(const std::string& utf8, int pixel_size);
    float Ascent(int pixel_size) const;
    float Descent(int pixel_size) const;   // negative: below the baseline
    float LineGap(int pixel_size) const;

    struct Impl;

private:
    float Layout(const std::string& utf8, int pixel_size, std::vector<GlyphQuad>* out);
    Font() = default;
    std::unique_ptr<Impl> impl;
};

// Decodes UTF-8 into code points; bad bytes become U+FFFD.
std::vector<unsigned> DecodeUtf8(const std::string& text);
// The code point at byte i, moving i past it (no allocation).
unsigned NextCodePoint(const std::string& text, size_t& i);

}  // namespace platform
