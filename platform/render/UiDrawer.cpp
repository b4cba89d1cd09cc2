/*
 * Turns UI elements, screen overlays and the on-screen joystick into a flat list of textured
 * triangles in a RenderFrame, grouped into batches. Images and text take the same path: open a
 * run, emit vertices, close the run with EndRun, which fixes the batch's vertex count. Two
 * file-level variables carry state between the steps: clip holds the mask of the current element,
 * and emit_slot the texture slot written into each vertex. DrawCanvases sets clip per element and
 * switches it off at the end, because overlays and the joystick draw through the same functions.
 * Wrapped text is cached per owning element and laid out again only when its inputs change.
 */
#include "platform/render/UiDrawer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Font.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {

// Corner 0 is the bottom left and corner 1 the top right: y grows upward here, as do the texture
// rows. Each texture coordinate belongs to the edge with the same digit.
struct Quad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// The texture slot the quads emitted now sample: 0 for the batch's own
// texture, 1 and up for a glyph texture (set by a text run).
float emit_slot = 0;

// Reads emit_slot at the moment of the call, so the run has to be opened before its vertices are
// emitted.
void Vertex(RenderFrame& f, float x, float y, float u, float v, Color c) {
    f.vertices.push_back({x, y, 0, u, v, c.r, c.g, c.b, c.a, emit_slot});
}

// The rectangle of the mask the element being drawn sits under; everything
// it emits as quads is cut to it.
struct Clip {
    // While this is false, rect may still hold the mask of an earlier element and must not be
    // read.
    bool active = false;
    ScreenRect rect;
} clip;

// Maps a from the range a0..a1 to b0..b1; Remap(0, 10, 0, 1, 4) gives 0.4. An empty source range
// returns b0 instead of dividing by zero.
float Remap(float a0, float a1, float b0, float b1, float a) { return a1 == a0 ? b0 : b0 + (b1 - b0) * (a - a0) / (a1 - a0); }

// False when nothing of the quad is left; the texture coordinates follow the cut.
bool ClipQuad(Quad& q) {
    if (!clip.active) return true;
    const ScreenRect& r = clip.rect;
    float x0 = std::max(q.x0, r.x), x1 = std::min(q.x1, r.x + r.width);
    float y0 = std::max(q.y0, r.y), y1 = std::min(q.y1, r.y + r.height);
    // Quads that merely touch the mask's edge count as gone, so no zero-area triangles come out of
    // a cut.
    if (x0 >= x1 || y0 >= y1) return false;
    // Built as a separate quad because every Remap needs the uncut edges. A quad from x 0 to 10
    // with u 0 to 1 under a mask starting at x 4 becomes x 4 to 10 with u 0.4 to 1.
    Quad cut{x0, y0, x1, y1, Remap(q.x0, q.x1, q.u0, q.u1, x0), Remap(q.y0, q.y1, q.v0, q.v1, y0),
             Remap(q.x0, q.x1, q.u0, q.u1, x1), Remap(q.y0, q.y1, q.v0, q.v1, y1)};
    q = cut;
    return true;
}

// Wholly outside the mask: nothing to draw, not even an empty run.
bool Hidden(const ScreenRect& r) {
    // Callers ask this before they open a run, so a masked-out element neither splits a batch nor
    // adds one. A partly covered rectangle passes and is cut later, quad by quad.
    if (!clip.active) return false;
    const ScreenRect& m = clip.rect;
    return r.x >= m.x + m.width || r.x + r.width <= m.x || r.y >= m.y + m.height || r.y + r.height <= m.y;
}

// Six vertices per quad, as two triangles sharing the diagonal from corner 0 to corner 1; there is
// no index list. The quad is taken by value since ClipQuad rewrites it.
void EmitQuad(RenderFrame& f, Quad q, Color c) {
    if (!ClipQuad(q)) return;
    Vertex(f, q.x0, q.y0, q.u0, q.v0, c);
    Vertex(f, q.x1, q.y0, q.u1, q.v0, c);
    Vertex(f, q.x1, q.y1, q.u1, q.v1, c);
    Vertex(f, q.x0, q.y0, q.u0, q.v0, c);
    Vertex(f, q.x1, q.y1, q.u1, q.v1, c);
    Vertex(f, q.x0, q.y1, q.u0, q.v1, c);
}

// Starts or extends the run of triangles drawn with one texture.
void BeginRun(RenderFrame& f, int texture) {
    uint32_t at = static_cast<uint32_t>(f.vertices.size());
    if (!f.ui.empty()) {
        UiBatch& last = f.ui.back();
        // Extending needs both the same texture and no gap: a batch is one continuous range of
        // vertices.
        if (last.texture == texture && last.first_vertex + last.vertex_count == at) return;
        // A batch left empty, for instance because its quads were all clipped away, is taken over
        // instead of leaving an empty one behind.
        if (last.vertex_count == 0) {
            last.texture = texture;
            last.first_vertex = at;
            return;
        }
    }
    // The count stays 0 until EndRun fills it in.
    f.ui.push_back({texture, at, 0});
}

// Starts or extends a run of text in one glyph texture: on the batch before
// when it follows on and has that glyph texture or a free slot, else on a new
// batch over the atlas (which the images around text mostly use).
void BeginTextRun(RenderFrame& f, int glyphs) {
    uint32_t at = static_cast<uint32_t>(f.vertices.size());
    if (!f.ui.empty()) {
        UiBatch& last = f.ui.back();
        // The batch's own texture is not compared, because text samples a glyph slot and leaves
        // that texture to the images in the batch.
        if (last.first_vertex + last.vertex_count == at || last.vertex_count == 0) {
            if (last.vertex_count == 0) last.first_vertex = at;
            for (int s = 0; s < UI_GLYPH_SLOTS; ++s) {
                // Slots fill from the front, so a free slot means the glyph texture is in none of
                // the later ones. Index 0 becomes slot 1, as slot 0 means the batch's own texture.
                // When all are taken by other textures, the loop falls through to a new batch.
                if (last.glyphs[s] < 0) last.glyphs[s] = glyphs;
                if (last.glyphs[s] == glyphs) {
                    emit_slot = static_cast<float>(s + 1);
                    return;
                }
            }
        }
    }
    UiBatch b;
    b.texture = f.TextureId(Sprites::ATLAS);
    b.first_vertex = at;
    b.glyphs[0] = glyphs;
    f.ui.push_back(b);
    emit_slot = 1;
}

void EndRun(RenderFrame& f) {
    // Needs a run begun before it, or there may be no batch to close. Counting from first_vertex
    // covers the older vertices of an extended batch as well as the new ones.
    UiBatch& last = f.ui.back();
    last.vertex_count = static_cast<uint32_t>(f.vertices.size()) - last.first_vertex;
    // Without this reset, the next image would sample a glyph texture.
    emit_slot = 0;
}

Color Tint(Color a, float k) { return {a.r * k, a.g * k, a.b * k, a.a}; }

// Scales about the centre: a width of 100 at x 0 with k 0.8 becomes a width of 80 at x 10.
ScreenRect Shrink(ScreenRect r, float k) {
    float w = r.width * k, h = r.height * k;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

// Nine-slice: corners keep their shape whatever the rectangle's proportions.
void EmitSliced(RenderFrame& f, ScreenRect r, const Sprite& s, Color c) {
    // The corner size is at most half the shorter side, so opposite corners never overlap. It is
    // also capped at 70 pixels at the reference screen height, scaled with the screen but not
    // below 21.
    float b = std::min(r.width, r.height) * 0.5f;
    b = std::min(b, 70.0f * std::max(0.3f, static_cast<float>(Screen::height) / Screen::REFERENCE_HEIGHT));
    // The border as texture coordinates: a cell 0.25 wide with a border of 0.4 gives 0.1.
    float ub = (s.uv_max.x - s.uv_min.x) * s.border, vb = (s.uv_max.y - s.uv_min.y) * s.border;
    float xs[4] = {r.x, r.x + b, r.x + r.width - b, r.x + r.width};
    float ys[4] = {r.y, r.y + b, r.y + r.height - b, r.y + r.height};
    float us[4] = {s.uv_min.x, s.uv_min.x + ub, s.uv_max.x - ub, s.uv_max.x};
    float vs[4] = {s.uv_min.y, s.uv_min.y + vb, s.uv_max.y - vb, s.uv_max.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Drops slices without area. A 200 by 40 rectangle has corners of 20, which leaves the
            // middle row no height, so only the top and bottom rows are drawn.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            EmitQuad(f, {xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]}, c);
        }
}

// Radial wipe clockwise from the top, as a fan from the centre.
void EmitRadial(RenderFrame& f, ScreenRect r, Vec2 uv0, Vec2 uv1, float fill, Color c) {
    const int SEGMENTS = 48;
    Vec2 centre = r.Center();
    auto point = [&](float angle, float& x, float& y, float& u, float& v) {
        // Sine for x and cosine for y put angle 0 at the top and make growing angles run
        // clockwise.
        float dx = std::sin(angle), dy = std::cos(angle);
        // Out to the rectangle's edge along the direction.
        float t = std::min(std::fabs(dx) > 1e-6f ? 0.5f / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? 0.5f / std::fabs(dy) : 1e9f);
        // Worked out in a unit square so that one pair places both the position and the texture
        // coordinate. At 45 degrees t is about 0.707, and nx and ny both reach 1, the top right
        // corner.
        float nx = 0.5f + dx * t, ny = 0.5f + dy * t;
        x = r.x + nx * r.width;
        y = r.y + ny * r.height;
        u = uv0.x + (uv1.x - uv0.x) * nx;
        v = uv0.y + (uv1.y - uv0.y) * ny;
    };
    float cu = (uv0.x + uv1.x) * 0.5f, cv = (uv0.y + uv1.y) * 0.5f;
    // SEGMENTS is the count for a full turn: a fill of 0.25 takes 12 triangles of 7.5 degrees
    // each.
    int n = std::max(1, static_cast<int>(std::ceil(SEGMENTS * fill)));
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * PI * fill * static_cast<float>(i) / static_cast<float>(n);
        float a1 = 2 * PI * fill * static_cast<float>(i + 1) / static_cast<float>(n);
        float x0, y0, u0, v0, x1, y1, u1, v1;
        point(a0, x0, y0, u0, v0);
        point(a1, x1, y1, u1, v1);
        Vertex(f, centre.x, centre.y, cu, cv, c);
        Vertex(f, x0, y0, u0, v0, c);
        Vertex(f, x1, y1, u1, v1, c);
    }
}

// Finds the nearest Button on the element's own object or above it, so that a button's images and
// labels react with it. The object holding the Canvas is still checked, but nothing beyond it;
// null when there is no button.
Button* PressableOf(const UiElement* e) {
    for (const Transform* t = e->transform(); t; t = t->Parent()) {
        if (auto* b = t->game_object->GetComponent<Button>()) return b;
        if (t->game_object->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

void UiDrawer::DrawImageRect(RenderFrame& f, ScreenRect r, const std::string& sprite_name, Color c, float fill, int method) {
    // These exits come before BeginRun, so an invisible image leaves the batches untouched.
    if (c.a <= 0.001f || r.width <= 0 || r.height <= 0 || Hidden(r)) return;
    fill = Mathf::Clamp01(fill);
    if (fill <= 0) return;
    // Sprites win over textures of the same name, and an empty name draws the plain "white"
    // sprite.
    const Sprite* s = Sprites::Find(sprite_name.empty() ? "white" : sprite_name);
    Vec2 uv0{0, 0}, uv1{1, 1};
    int texture;
    if (s) {
        texture = f.TextureId(Sprites::ATLAS);
        uv0 = s->uv_min;
        uv1 = s->uv_max;
    } else if (Texture* t = Texture::Find(sprite_name)) {
        texture = f.TextureId(t->name);
        // Textures in the see_through list are skipped; the list itself may be null.
        if (see_through && std::find(see_through->begin(), see_through->end(), texture) != see_through->end()) return;
    } else {
        // Only the last missing name is remembered, which keeps one bad name from logging on every
        // call in a row.
        if (warned_sprite != sprite_name) Log::Warning("UI: no sprite or texture named " + sprite_name);
        warned_sprite = sprite_name;
        texture = f.TextureId(Sprites::ATLAS);
        s = Sprites::Find("white");
        uv0 = s->uv_min;
        uv1 = s->uv_max;
    }
    BeginRun(f, texture);
    // A plain texture has no sprite and is never sliced. A radial image at fill 1 also lands here,
    // where multiplying by the fill changes nothing.
    if (s && s->border > 0 && (fill >= 1 || method != Image::FILL_RADIAL)) {
        // A rounded bar shortens with its fill and keeps its round ends.
        if (method == Image::FILL_VERTICAL) r.height *= fill;
        else r.width *= fill;
        EmitSliced(f, r, *s, c);
    } else if (fill < 1 && method == Image::FILL_RADIAL) {
        EmitRadial(f, r, uv0, uv1, fill, c);
    } else {
        Quad q{r.x, r.y, r.x + r.width, r.y + r.height, uv0.x, uv0.y, uv1.x, uv1.y};
        // Position and texture coordinate are cut by the same share, so the image is uncovered
        // rather than squeezed. A height of 100 at fill 0.25 shows the lowest 25 pixels with the
        // lowest quarter of the picture.
        if (fill < 1 && method == Image::FILL_VERTICAL) {
            q.y1 = r.y + r.height * fill;
            q.v1 = uv0.y + (uv1.y - uv0.y) * fill;
        } else if (fill < 1) {
            q.x1 = r.x + r.width * fill;
            q.u1 = uv0.x + (uv1.x - uv0.x) * fill;
        }
        EmitQuad(f, q, c);
    }
    EndRun(f);
}

const UiDrawer::TextLayout& UiDrawer::LayOut(const UiElement* owner, Font& font, const std::string& text, int px, float width,
                                             bool shrink_to_fit) {
    // One entry per owner: a second text drawn for the same owner would replace the first, and the
    // two would be laid out anew every time. A fresh entry has no pixel size, which marks it as
    // unfilled.
    TextLayout& t = texts[owner];
    // Compares the size asked for, not the one used, since shrinking may have lowered the latter
    // and the entry would then never match. Colour and alignment are applied while drawing and
    // need no new layout.
    if (t.pixel_size > 0 && t.asked_pixel_size == px && t.width == width && t.shrink_to_fit == shrink_to_fit && t.text == text) return t;
    t.text = text;
    t.asked_pixel_size = px;
    t.width = width;
    t.shrink_to_fit = shrink_to_fit;
    WrapLines(font, text, px, std::max(width, 1.0f));
    // wrap.lines may hold leftover strings from longer texts, so only the first count entries are
    // valid.
    const size_t line_count = wrap.count;
    if (shrink_to_fit) {
        // Lines that still do not fit (one long word) shrink the text.
        float widest = 0;
        for (size_t i = 0; i < line_count; ++i) widest = std::max(widest, font.MeasureWidth(wrap.lines[i], px));
        // Size 40 with a widest line of 250 in a width of 200 becomes 32, and never less than 4.
        // The line breaks found at the asked size are kept.
        if (widest > width && width > 0) px = std::max(4, static_cast<int>(px * width / widest));
    }
    t.pixel_size = px;
    t.glyphs.clear();
    t.line_ends.clear();
    t.line_widths.clear();
    for (size_t i = 0; i < line_count; ++i) {
        t.line_widths.push_back(font.Layout(wrap.lines[i], px, t.glyphs));
        // Ends are running totals over the shared glyph list: lines of 3 and 5 glyphs store 3 and
        // 8, and each line starts where the one before ended.
        t.line_ends.push_back(t.glyphs.size());
    }
    return t;
}

void UiDrawer::WrapLines(Font& font, const std::string& text, int px, float max_width) {
    wrap.count = 0;
    auto emit = [this](std::string_view line) {
        // The list only grows, so later calls reuse the strings and their memory.
        if (wrap.count == wrap.lines.size()) wrap.lines.emplace_back();
        wrap.lines[wrap.count++].assign(line);
    };
    // The cast matters for bytes above 127, because isspace is undefined for negative values.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    // Paragraphs end at line breaks (a break at the very end starts none);
    // words are runs without white space, joined by one space.
    for (size_t pos = 0; pos == 0 || pos < text.size();) {
        // "a\n\nb" gives three lines with an empty one in the middle, while "a\n" gives one. Empty
        // text still passes once and yields a single empty line.
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string& line = wrap.line;
        line.clear();
        bool any = false;
        for (size_t i = pos; i < end;) {
            while (i < end && space(text[i])) ++i;
            if (i >= end) break;
            size_t j = i;
            while (j < end && !space(text[j])) ++j;
            const std::string_view word(text.data() + i, j - i);
            wrap.candidate.assign(line);
            if (!line.empty()) wrap.candidate += ' ';
            wrap.candidate.append(word);
            // Words are added until the next one would overflow. A word too wide on its own is
            // accepted on an empty line and not broken; LayOut may shrink the text for it.
            if (!line.empty() && font.MeasureWidth(wrap.candidate, px) > max_width) {
                emit(line);
                line.assign(word);
            } else {
                line.swap(wrap.candidate);
            }
            any = true;
            i = j;
        }
        emit(any ? std::string_view(line) : std::string_view());
        if (end >= text.size()) break;
        pos = end + 1;
    }
    if (wrap.count == 0) emit({});
}

void UiDrawer::DrawText(RenderFrame& f, const UiElement* owner, ScreenRect r, const std::string& text, float font_size_ref, Color color,
                        int alignment, bool outline, bool shrink_to_fit) {
    if (text.empty() || color.a <= 0.001f || Hidden(r)) return;
    Font* font = Font::Default();
    if (!font) return;
    float scale = Canvas::Scale();
    // The reference size is scaled to whole screen pixels, with a minimum of 4.
    const TextLayout& t = LayOut(owner, *font, text, std::max(4, static_cast<int>(std::lround(font_size_ref * scale))), r.width, shrink_to_fit);
    int px = t.pixel_size;
    float ascent = font->Ascent(px), descent = font->Descent(px);
    float line_h = ascent - descent + font->LineGap(px);
    // The gap counts only between lines, so the last one is taken off. An ascent of 30, a descent
    // of -10 and a gap of 5 give a line height of 45 and a two-line block of 85.
    float block_h = line_h * static_cast<float>(t.line_ends.size()) - font->LineGap(px);
    float top = r.y + r.height * 0.5f + block_h * 0.5f;
    // Must follow LayOut: the glyph texture is chosen by the final size, which may be smaller than
    // the one asked for.
    BeginTextRun(f, f.TextureId(font->AtlasFor(px)->name));
    Color outline_color{0.12f, 0.12f, 0.2f, color.a};
    float ow = std::max(1.5f, static_cast<float>(px) * 0.07f);
    size_t begin = 0;
    for (size_t i = 0; i < t.line_ends.size(); ++i) {
        size_t end = t.line_ends[i];
        float width = t.line_widths[i];
        float x = r.x;
        if (alignment == Label::ALIGN_CENTER) x = r.x + (r.width - width) * 0.5f;
        if (alignment == Label::ALIGN_RIGHT) x = r.x + r.width - width;
        float baseline = top - ascent - line_h * static_cast<float>(i);
        // Whole pixels keep the glyph quads on the pixel grid.
        x = std::round(x);
        baseline = std::round(baseline);
        auto emit = [&](float dx, float dy, Color c) {
            for (size_t k = begin; k < end; ++k) {
                const GlyphQuad& g = t.glyphs[k];
                EmitQuad(f, {x + g.x0 + dx, baseline + g.y0 + dy, x + g.x1 + dx, baseline + g.y1 + dy, g.u0, g.v0, g.u1, g.v1}, c);
            }
        };
        if (outline) {
            // Eight copies in a circle, 45 degrees apart, drawn before the text so that it ends up
            // on top. An outlined glyph therefore costs nine quads.
            for (int k = 0; k < 8; ++k) {
                float a = static_cast<float>(k) * PI / 4;
                emit(std::cos(a) * ow, std::sin(a) * ow, outline_color);
            }
        }
        emit(0, 0, color);
        begin = end;
    }
    EndRun(f);
}

void UiDrawer::AddOverlays(RenderFrame& f) {
    ScreenOverlay::InDrawOrder(overlays);
    for (ScreenOverlay* o : overlays) {
        if (!o->IsActiveAndEnabled()) continue;
        // Covers the whole frame. The clip has to be off here, or the overlay would be cut to a
        // mask.
        DrawImageRect(f, {0, 0, static_cast<float>(f.width), static_cast<float>(f.height)}, o->texture.empty() ? "white" : o->texture,
                      o->color, 1, 0);
    }
}

void UiDrawer::Build(RenderFrame& f) {
    DrawCanvases(f);
    // Drawn after the canvases, so the joystick lies over them.
    const TouchJoystick& stick = TouchJoystick::Screen();
    if (!stick.Shown()) return;
    auto disc = [&](Vec2 at, float radius, Color c) {
        DrawImageRect(f, {at.x - radius, at.y - radius, radius * 2, radius * 2}, "circle", c, 1, 0);
    };
    float r = stick.radius;
    // Negative y is down, which puts the shadows slightly below their discs.
    Vec2 drop{0, -r * 0.07f};
    disc(stick.centre + drop, r * 1.04f, TouchJoystick::SHADOW);
    disc(stick.centre, r, TouchJoystick::RIM);
    // Discs are painted from back to front; this smaller one leaves a ring of the rim showing.
    disc(stick.centre, r * (1 - TouchJoystick::RIM_WIDTH), TouchJoystick::FACE);
    // The knob's offset is scaled by the radius, so its travel grows with the stick.
    Vec2 k = stick.centre + stick.knob * (r * TouchJoystick::KNOB_TRAVEL);
    float kr = r * TouchJoystick::KNOB_RADIUS;
    disc(k + drop, kr * 1.05f, TouchJoystick::SHADOW);
    disc(k, kr, TouchJoystick::RIM);
    Color knob = TouchJoystick::KNOB;
    if (!stick.held) knob.a = 0.9f;
    disc(k, kr * (1 - TouchJoystick::RIM_WIDTH * 2), knob);
}

void UiDrawer::DrawCanvases(RenderFrame& f) {
    UiSystem::CanvasesInDrawOrder(canvases);
    for (Canvas* canvas : canvases) {
        elements.clear();
        UiSystem::ElementsInDrawOrder(canvas, elements);
        for (UiElement* e : elements) {
            const Mask* mask = Mask::Above(e);
            // Set anew for each element, so one without a mask is not cut by that of its
            // predecessor.
            clip.active = mask != nullptr;
            if (mask) clip.rect = mask->Rect();
            ScreenRect r = e->Rect();
            Button* button = PressableOf(e);
            bool pressed = button && button->pressed && button->interactable;
            bool disabled = button && !button->interactable;
            // Each part shrinks about its own centre. For a label the new width also misses the
            // cached layout, so its text is wrapped again on press and on release.
            if (pressed) r = Shrink(r, 0.93f);
            float tint = pressed ? 0.82f : 1.0f;
            if (auto* img = dynamic_cast<Image*>(e)) {
                Color c = Tint(img->color, tint);
                // Pulls colours towards grey: a channel of 1 becomes 0.85 and one of 0 becomes
                // 0.25. Alpha is kept.
                if (disabled) c = {c.r * 0.6f + 0.25f, c.g * 0.6f + 0.25f, c.b * 0.6f + 0.25f, c.a};
                DrawImageRect(f, r, img->sprite, c, img->fill_amount, img->fill_method);
            } else if (auto* label = dynamic_cast<Label*>(e)) {
                DrawText(f, label, r, label->text, label->font_size, label->color, label->alignment, label->outline, true);
            } else if (auto* b = dynamic_cast<Button*>(e)) {
                // A button without an image of its own still shows where to press.
                if (!b->game_object->GetComponent<Image>())
                    DrawImageRect(f, r, "rounded", Tint({1.0f, 0.78f, 0.2f, 1}, tint), 1, 0);
            } else if (auto* t = dynamic_cast<Toggle*>(e)) {
                // The box is a square as large as fits, at the left edge and centred in height.
                float side = std::min(r.width, r.height);
                ScreenRect box{r.x, r.y + (r.height - side) * 0.5f, side, side};
                DrawImageRect(f, box, "rounded", {1, 1, 1, 1}, 1, 0);
                if (t->is_on) DrawImageRect(f, Shrink(box, 0.8f), "check", {0.2f, 0.7f, 0.3f, 1}, 1, 0);
            } else if (auto* in = dynamic_cast<InputField*>(e)) {
                DrawImageRect(f, r, "rounded", {1, 1, 1, 1}, 1, 0);
                bool empty = in->text.empty();
                ScreenRect inner{r.x + 16, r.y, r.width - 32, r.height};
                // DrawText multiplies by the canvas scale, so the pixel height is divided by it
                // first: 120 pixels at scale 2 give a font size of 30. The cap is 48.
                DrawText(f, in, inner, empty ? in->placeholder : in->text, std::min(48.0f, r.height / Canvas::Scale() * 0.5f),
                         empty ? Color{0.5f, 0.5f, 0.55f, 1} : Color{0.15f, 0.15f, 0.2f, 1}, Label::ALIGN_LEFT, false, true);
            }
        }
    }
    // What is drawn next, such as the joystick, must not be cut to the last element's mask.
    clip.active = false;
}

}  // namespace platform
