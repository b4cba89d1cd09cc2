#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <memory>

namespace platform {

namespace {

// Hashed: every frame looks textures up by name.
std::unordered_map<std::string, std::unique_ptr<Texture>>& Registry() {
    static std::unordered_map<std::string, std::unique_ptr<Texture>> textures;
    return textures;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth value noise that tiles over the texture size.
Texture* MakeNoise() {
    const int n = 128, cell = 16;
    Texture* t = Texture::Create("noise", n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float v = 0, amp = 0.5f, total = 0;
            for (int c = cell; c >= 4; c /= 2) {
                int g = n / c;
                float fx = static_cast<float>(x) / c, fy = static_cast<float>(y) / c;
                int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
                float tx = fx - x0, ty = fy - y0;
                tx = tx * tx * (3 - 2 * tx);
                ty = ty * ty * (3 - 2 * ty);
                auto at = [&](int i, int j) { return Hash(((i % g) + g) % g + c * 1000, ((j % g) + g) % g); };
                float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
                float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
                v += (a + (b - a) * ty) * amp;
                total += amp;
                amp *= 0.5f;
            }
            float g = v / total;
            t->SetPixel(x, y, {g, g, g, 1});
        }
    return t;
}

// Soft wave bands for water, light enough to tint it, tiling both ways.
Texture* MakeRipples() {
    const int n = 64;
    Texture* t = Texture::Create("ripples", n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float fx = static_cast<float>(x) / n, fy = static_cast<float>(y) / n;
            float wave = std::sin(2 * PI * (2 * fy + 0.12f * std::sin(2 * PI * fx)));
            float g = 0.9f + 0.1f * wave;
            t->SetPixel(x, y, {g, g, g, 1});
        }
    return t;
}

Texture* MakeChecker() {
    Texture* t = Texture::Create("checker", 64, 64);
    t->linear_filter = false;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool on = ((x / 32) + (y / 32)) % 2 == 0;
            float v = on ? 1.0f : 0.82f;
            t->SetPixel(x, y, {v, v, v, 1});
        }
    return t;
}

// ---- Sprite atlas ----------------------------------------------------------
// Cells of 128 px, shapes drawn white with anti-aliased alpha (coverage from
// a signed distance), tinted by the image colour.

constexpr int CELL = 128;
constexpr int COLUMNS = 4;

struct SpriteDef {
    const char* name;
    float border;
};
const SpriteDef SPRITES[] = {{"white", 0},      {"rounded", 0.35f}, {"circle", 0},      {"star", 0},
                             {"coin", 0},       {"arrow_left", 0}, {"arrow_right", 0}, {"arrow_up", 0},
                             {"arrow_down", 0}, {"soft_circle", 0}, {"ring", 0},       {"check", 0},
                             {"star_full", 0},  {"star_empty", 0},  {"home", 0},       {"next", 0},
                             {"play", 0},       {"pause", 0},       {"restart", 0},    {"undo", 0},
                             {"finger", 0},     {"lock", 0},        {"close", 0},      {"hint", 0}};

float RoundedBoxDistance(float px, float py, float half, float radius) {
    float qx = std::fabs(px) - (half - radius), qy = std::fabs(py) - (half - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Signed distance to a polygon: negative inside (even-odd test).
float PolygonDistance(const float* pts, int n, float px, float py) {
    float best = 1e9f;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        float ax = pts[j * 2], ay = pts[j * 2 + 1], bx = pts[i * 2], by = pts[i * 2 + 1];
        if (((by > py) != (ay > py)) && (px < (ax - bx) * (py - by) / (ay - by) + bx)) inside = !inside;
        float ex = ax - bx, ey = ay - by;
        float t = Mathf::Clamp01(((px - bx) * ex + (py - by) * ey) / (ex * ex + ey * ey));
        float dx = px - (bx + ex * t), dy = py - (by + ey * t);
        best = std::min(best, std::sqrt(dx * dx + dy * dy));
    }
    return inside ? -best : best;
}

float StarDistance(float px, float py, float r_outer, float r_inner) {
    float pts[20];
    for (int i = 0; i < 10; ++i) {
        float a = PI / 2 + i * PI / 5;
        float r = i % 2 == 0 ? r_outer : r_inner;
        pts[i * 2] = std::cos(a) * r;
        pts[i * 2 + 1] = std::sin(a) * r;
    }
    return PolygonDistance(pts, 10, px, py);
}

// Arrow pointing right: a shaft and a triangular head.
float ArrowDistance(float px, float py) {
    const float pts[] = {-0.42f, -0.13f, 0.02f, -0.13f, 0.02f, -0.4f, 0.46f, 0.0f,
                         0.02f,  0.4f,   0.02f, 0.13f,  -0.42f, 0.13f};
    return PolygonDistance(pts, 7, px, py);
}

float Segment(float x, float y, float ax, float ay, float bx, float by) {
    float ex = bx - ax, ey = by - ay;
    float t = Mathf::Clamp01(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey));
    float dx = x - (ax + ex * t), dy = y - (ay + ey * t);
    return std::sqrt(dx * dx + dy * dy);
}

float Box(float px, float py, float cx, float cy, float hx, float hy) {
    float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f);
}

// A ring arc from angle a0 to a1 (radians, counter-clockwise from +x).
float Arc(float px, float py, float cx, float cy, float r, float half_width, float a0, float a1) {
    float x = px - cx, y = py - cy;
    float a = std::atan2(y, x);
    while (a < a0) a += 2 * PI;
    if (a <= a1) return std::fabs(std::sqrt(x * x + y * y) - r) - half_width;
    float e0 = std::hypot(x - std::cos(a0) * r, y - std::sin(a0) * r), e1 = std::hypot(x - std::cos(a1) * r, y - std::sin(a1) * r);
    return std::min(e0, e1) - half_width;
}

float Triangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
    const float pts[] = {ax, ay, bx, by, cx, cy};
    return PolygonDistance(pts, 3, px, py);
}

// Signed distance of the pictogram sprites; false for a name that is not one.
bool Pictogram(const std::string& name, float px, float py, float& d) {
    if (name == "home") {
        float roof = Triangle(px, py, -0.46f, 0.02f, 0.0f, 0.44f, 0.46f, 0.02f);
        float body = Box(px, py, 0, -0.2f, 0.3f, 0.24f);
        float door = Box(px, py, 0, -0.3f, 0.09f, 0.15f);
        d = std::max(std::min(roof, body), -door);
    } else if (name == "next" || name == "play") {
        d = Triangle(px, py, -0.28f, -0.4f, 0.42f, 0.0f, -0.28f, 0.4f);
    } else if (name == "pause") {
        d = std::min(Box(px, py, -0.16f, 0, 0.1f, 0.36f), Box(px, py, 0.16f, 0, 0.1f, 0.36f));
    } else if (name == "restart") {
        float arc = Arc(px, py, 0, 0, 0.3f, 0.08f, 2.3f, 2.3f + 1.6f * PI);
        float a = 2.3f;
        float ex = std::cos(a) * 0.3f, ey = std::sin(a) * 0.3f;
        // Head at the arc's start, pointing along the clockwise direction.
        float tx = std::sin(a), ty = -std::cos(a);
        float head = Triangle(px, py, ex - std::cos(a) * 0.2f, ey - std::sin(a) * 0.2f, ex + std::cos(a) * 0.2f, ey + std::sin(a) * 0.2f,
                              ex - tx * 0.22f, ey - ty * 0.22f);
        d = std::min(arc, head);
    } else if (name == "undo") {
        float top = Segment(px, py, -0.18f, 0.16f, 0.1f, 0.16f) - 0.08f;
        float bend = Arc(px, py, 0.1f, -0.07f, 0.23f, 0.08f, -PI / 2, PI / 2);
        float bottom = Segment(px, py, -0.22f, -0.3f, 0.1f, -0.3f) - 0.08f;
        float head = Triangle(px, py, -0.44f, 0.16f, -0.16f, 0.4f, -0.16f, -0.08f);
        d = std::min(std::min(top, bend), std::min(bottom, head));
    } else if (name == "finger") {
        float finger = Segment(px, py, -0.08f, 0.0f, -0.08f, 0.36f) - 0.1f;
        float palm = Box(px, py, 0.04f, -0.2f, 0.2f, 0.17f) - 0.08f;
        d = std::min(finger, palm);
    } else if (name == "lock") {
        float body = Box(px, py, 0, -0.14f, 0.3f, 0.22f) - 0.04f;
        float shackle = Arc(px, py, 0, 0.1f, 0.19f, 0.06f, 0, PI);
        float legs = std::min(Box(px, py, -0.19f, 0.08f, 0.06f, 0.04f), Box(px, py, 0.19f, 0.08f, 0.06f, 0.04f));
        d = std::min(std::min(body, shackle), legs);
    } else if (name == "close") {
        d = std::min(Segment(px, py, -0.3f, -0.3f, 0.3f, 0.3f), Segment(px, py, -0.3f, 0.3f, 0.3f, -0.3f)) - 0.09f;
    } else if (name == "hint") {
        float bulb = std::hypot(px, py - 0.1f) - 0.28f;
        float base = Box(px, py, 0, -0.3f, 0.12f, 0.1f);
        d = std::min(bulb, base);
    } else {
        return false;
    }
    return true;
}

// Returns (alpha, shade) of a sprite at a point in [-0.5, 0.5]^2.
void SpritePixel(const std::string& name, float px, float py, float pixel, float& alpha, float& shade) {
    auto cover = [pixel](float d) { return Mathf::Clamp01(0.5f - d / pixel); };
    shade = 1;
    if (name == "white") {
        alpha = 1;
    } else if (name == "rounded") {
        alpha = cover(RoundedBoxDistance(px, py, 0.5f, 0.3f));
    } else if (name == "circle") {
        alpha = cover(std::sqrt(px * px + py * py) - 0.49f);
    } else if (name == "soft_circle") {
        float r = std::sqrt(px * px + py * py) / 0.5f;
        alpha = Mathf::Clamp01(1 - r);
        alpha *= alpha;
    } else if (name == "ring") {
        alpha = cover(std::fabs(std::sqrt(px * px + py * py) - 0.4f) - 0.08f);
    } else if (name == "star" || name == "star_full") {
        float d = StarDistance(px, py + 0.03f, 0.49f, 0.22f);
        alpha = cover(d);
        shade = d > -0.05f ? 0.8f : 1.0f;
    } else if (name == "star_empty") {
        alpha = cover(std::fabs(StarDistance(px, py + 0.03f, 0.47f, 0.21f)) - 0.035f);
    } else if (name == "coin") {
        float r = std::sqrt(px * px + py * py);
        alpha = cover(r - 0.49f);
        shade = r > 0.38f ? 0.78f : (std::fabs(px) < 0.06f && std::fabs(py) < 0.2f ? 0.78f : 1.0f);
    } else if (name == "check") {
        auto seg = [](float x, float y, float ax, float ay, float bx, float by) {
            float ex = bx - ax, ey = by - ay;
            float t = Mathf::Clamp01(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey));
            float dx = x - (ax + ex * t), dy = y - (ay + ey * t);
            return std::sqrt(dx * dx + dy * dy);
        };
        alpha = cover(std::min(seg(px, py, -0.3f, 0.0f, -0.08f, -0.25f), seg(px, py, -0.08f, -0.25f, 0.32f, 0.28f)) - 0.08f);
    } else if (float d = 0; Pictogram(name, px, py, d)) {
        alpha = cover(d);
    } else {
        float x = px, y = py;
        if (name == "arrow_left") x = -px;
        if (name == "arrow_up") { x = py; y = px; }
        if (name == "arrow_down") { x = -py; y = px; }
        alpha = cover(ArrowDistance(x, y));
    }
}

struct AtlasData {
    std::map<std::string, Sprite> sprites;
    Texture* texture = nullptr;
};

AtlasData& AtlasState() {
    static AtlasData atlas;
    return atlas;
}

Texture* MakeAtlas() {
    AtlasData& a = AtlasState();
    const int count = static_cast<int>(std::size(SPRITES));
    const int rows = (count + COLUMNS - 1) / COLUMNS;
    const int w = CELL * COLUMNS, h = CELL * rows;
    Texture* t = Texture::Create(Sprites::ATLAS, w, h, {1, 1, 1, 0});
    t->repeat = false;
    const int SAMPLES = 3;
    for (int i = 0; i < count; ++i) {
        int cx = (i % COLUMNS) * CELL, cy = (i / COLUMNS) * CELL;
        std::string name = SPRITES[i].name;
        for (int y = 0; y < CELL; ++y)
            for (int x = 0; x < CELL; ++x) {
                // Inset one pixel so bilinear sampling never bleeds into a neighbour.
                float alpha = 0, shade = 0;
                for (int sy = 0; sy < SAMPLES; ++sy)
                    for (int sx = 0; sx < SAMPLES; ++sx) {
                        float px = (x + (sx + 0.5f) / SAMPLES - 1) / (CELL - 2) - 0.5f;
                        float py = (y + (sy + 0.5f) / SAMPLES - 1) / (CELL - 2) - 0.5f;
                        float al, sh;
                        SpritePixel(name, px, py, 1.0f / CELL, al, sh);
                        alpha += al;
                        shade += sh * al;
                    }
                float cov = alpha / (SAMPLES * SAMPLES);
                float sh = alpha > 0 ? shade / alpha : 1;
                if (name == "white") cov = 1;
                // Coins are gold whatever tints them; other sprites are white to take their colour.
                Color base = name == "coin" ? Color{1.0f, 0.8f, 0.18f, 1} : Color{1, 1, 1, 1};
                t->SetPixel(cx + x, cy + y, {base.r * sh, base.g * sh, base.b * sh, cov});
            }
        Sprite s;
        s.uv_min = {(cx + 1.0f) / w, (cy + 1.0f) / h};
        s.uv_max = {(cx + CELL - 1.0f) / w, (cy + CELL - 1.0f) / h};
        s.border = SPRITES[i].border;
        a.sprites[name] = s;
    }
    a.texture = t;
    return t;
}

Texture* MakeBuiltin(const std::string& name) {
    if (name == "white") return Texture::Create("white", 4, 4);
    if (name == "noise" || name == "_Noise") return MakeNoise();
    if (name == "checker") return MakeChecker();
    if (name == "ripples") return MakeRipples();
    if (name == Sprites::ATLAS) return MakeAtlas();
    return nullptr;
}

}  // namespace

Texture* Texture::Create(const std::string& name, int width, int height, Color fill) {
    auto t = std::make_unique<Texture>();
    t->name = name;
    t->width = std::clamp(width, 1, 4096);
    t->height = std::clamp(height, 1, 4096);
    t->pixels.resize(static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4);
    t->Fill(fill);
    uint32_t version = 1;
    if (auto it = Registry().find(name); it != Registry().end()) version = it->second->version + 1;
    t->version = version;
    Texture* raw = t.get();
    Registry()[name] = std::move(t);
    if (name == Sprites::ATLAS) AtlasState().texture = raw;
    return raw;
}

Texture* Texture::CreateRenderTarget(const std::string& name, int width, int height) {
    Texture* t = Create(name, width, height, {0, 0, 0, 0});
    t->render_target = true;
    t->repeat = false;
    return t;
}

Texture* Texture::Find(const std::string& name) {
    if (auto it = Registry().find(name); it != Registry().end()) return it->second.get();
    return MakeBuiltin(name);
}

void Texture::Remove(const std::string& name) {
    if (name == Sprites::ATLAS) AtlasState() = {};
    Registry().erase(name);
}

std::vector<std::string> Texture::Names() {
    std::vector<std::string> out;
    for (auto& [n, t] : Registry()) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::Fill(Color c) {
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        pixels[i] = ToByte(c.r);
        pixels[i + 1] = ToByte(c.g);
        pixels[i + 2] = ToByte(c.b);
        pixels[i + 3] = ToByte(c.a);
    }
}

const Sprite* Sprites::Find(const std::string& name) {
    if (!AtlasState().texture) Texture::Find(ATLAS);
    auto it = AtlasState().sprites.find(name);
    return it == AtlasState().sprites.end() ? nullptr : &it->second;
}

std::vector<std::string> Sprites::Names() {
    std::vector<std::string> out;
    for (auto& d : SPRITES) out.push_back(d.name);
    return out;
}

Texture* Sprites::Atlas() { return Texture::Find(ATLAS); }

}  // namespace platform
