#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// Nearest byte, halves away from zero, as lround gives it, without its call
// per channel (the atlas sets a few hundred thousand pixels).
uint8_t ToByte(float v) {
    const float x = Mathf::Clamp01(v) * 255.0f;
    // NaN fails this comparison and becomes 0; casting it to int would be undefined.
    if (!(x >= 0.0f)) return 0;
    // Truncation after adding a half rounds to nearest: 0.35 gives 89.25 and byte 89, while 0.5
    // gives 127.5 and byte 128.
    int r = static_cast<int>(x + 0.5f);
    // x + 0.5 may round up in float just below a half; the exact difference tells.
    if (static_cast<double>(r) - static_cast<double>(x) > 0.5) --r;
    return static_cast<uint8_t>(r);
}

// Repeatable pseudo-random value in 0..1 for a lattice point. The arithmetic is unsigned because
// overflow then wraps, where signed overflow would be undefined.
float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth value noise that tiles over the texture size.
Texture* MakeNoise() {
    // The size must be a multiple of each cell size used (16, 8, 4), or the lattice would not
    // close at the edge and tiling would show a seam.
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
                // Smoothstep: the slope is zero at both ends of a cell, so no creases show along
                // the lattice lines.
                tx = tx * tx * (3 - 2 * tx);
                ty = ty * ty * (3 - 2 * ty);
                // Indices wrap at g, so the point past the last column reads column 0; with 16
                // pixel cells g is 8 and index 8 becomes 0. Adding c * 1000 gives each octave
                // different values.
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
            // Whole periods fit the texture, two up it and one across it for the inner sine, which
            // is what makes opposite edges meet. A fractional count would leave a seam.
            float wave = std::sin(2 * PI * (2 * fy + 0.12f * std::sin(2 * PI * fx)));
            float g = 0.9f + 0.1f * wave;
            t->SetPixel(x, y, {g, g, g, 1});
        }
    return t;
}

// A 2 x 2 pattern of 32 pixel squares, an even number each way so that repeats continue it. Linear
// filtering is off to keep the borders hard.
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

// What a sprite's pixels are computed from: picked once per sprite, not per sample.
enum class Shape {
    White, Rounded, Circle, Star, StarEmpty, Coin, ArrowLeft, ArrowRight, ArrowUp, ArrowDown, SoftCircle, Ring, Check,
    Home, Play, Pause, Restart, Undo, Finger, Lock, Close, Hint, Clock, CargoBox, CargoBoxEmpty, Gear, Note
};

struct SpriteDef {
    const char* name;
    float border;
    Shape shape;
};
const SpriteDef SPRITES[] = {
    {"white", 0, Shape::White},           {"rounded", 0.35f, Shape::Rounded},  {"circle", 0, Shape::Circle},
    {"star", 0, Shape::Star},             {"coin", 0, Shape::Coin},            {"arrow_left", 0, Shape::ArrowLeft},
    {"arrow_right", 0, Shape::ArrowRight}, {"arrow_up", 0, Shape::ArrowUp},    {"arrow_down", 0, Shape::ArrowDown},
    {"soft_circle", 0, Shape::SoftCircle}, {"ring", 0, Shape::Ring},           {"check", 0, Shape::Check},
    {"star_full", 0, Shape::Star},        {"star_empty", 0, Shape::StarEmpty}, {"home", 0, Shape::Home},
    {"next", 0, Shape::Play},             {"play", 0, Shape::Play},            {"pause", 0, Shape::Pause},
    {"restart", 0, Shape::Restart},       {"undo", 0, Shape::Undo},            {"finger", 0, Shape::Finger},
    {"lock", 0, Shape::Lock},             {"close", 0, Shape::Close},          {"hint", 0, Shape::Hint},
    {"clock", 0, Shape::Clock},           {"box", 0, Shape::CargoBox},         {"box_empty", 0, Shape::CargoBoxEmpty},
    {"gear", 0, Shape::Gear},             {"note", 0, Shape::Note}};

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
        // A ray towards +x flips the flag at each edge it crosses. The first test is false for a
        // horizontal edge, so the division never sees ay equal to by.
        if (((by > py) != (ay > py)) && (px < (ax - bx) * (py - by) / (ay - by) + bx)) inside = !inside;
        float ex = ax - bx, ey = ay - by;
        // Position of the nearest point on the edge, 0 at b and 1 at a, clamped so that it stays
        // between the corners. Neighbouring corners must differ, or this divides zero by zero.
        float t = Mathf::Clamp01(((px - bx) * ex + (py - by) * ey) / (ex * ex + ey * ey));
        float dx = px - (bx + ex * t), dy = py - (by + ey * t);
        best = std::min(best, std::sqrt(dx * dx + dy * dy));
    }
    return inside ? -best : best;
}

// The ten corners of a five-pointed star, point up.
struct StarPoints {
    float pts[20];
    StarPoints(float r_outer, float r_inner) {
        for (int i = 0; i < 10; ++i) {
            float a = PI / 2 + i * PI / 5;
            float r = i % 2 == 0 ? r_outer : r_inner;
            pts[i * 2] = std::cos(a) * r;
            pts[i * 2 + 1] = std::sin(a) * r;
        }
    }
};

float StarDistance(float px, float py, const StarPoints& star) { return PolygonDistance(star.pts, 10, px, py); }

// Arrow pointing right: a shaft and a triangular head.
float ArrowDistance(float px, float py) {
    const float pts[] = {-0.42f, -0.13f, 0.02f, -0.13f, 0.02f, -0.4f, 0.46f, 0.0f,
                         0.02f,  0.4f,   0.02f, 0.13f,  -0.42f, 0.13f};
    return PolygonDistance(pts, 7, px, py);
}

// Unsigned distance to a line segment; callers subtract half a stroke width from it, which yields
// a stroke with round ends. The two end points must differ.
float Segment(float x, float y, float ax, float ay, float bx, float by) {
    float ex = bx - ax, ey = by - ay;
    float t = Mathf::Clamp01(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey));
    float dx = x - (ax + ex * t), dy = y - (ay + ey * t);
    return std::sqrt(dx * dx + dy * dy);
}

// Signed distance to an axis-aligned box given by its centre and half sizes. The first term counts
// outside, the second, which is negative, inside.
float Box(float px, float py, float cx, float cy, float hx, float hy) {
    float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f);
}

// A ring arc from angle a0 to a1 (radians, counter-clockwise from +x).
float Arc(float px, float py, float cx, float cy, float r, float half_width, float a0, float a1) {
    float x = px - cx, y = py - cy;
    // atan2 returns -PI..PI, so whole turns are added until the angle is at least a0. With a0 =
    // 2.3, a point at angle 0 becomes 6.28 and lies on an arc that ends at 7.33. As the loop only
    // adds, a0 must not be below -PI.
    float a = std::atan2(y, x);
    while (a < a0) a += 2 * PI;
    if (a <= a1) return std::fabs(std::sqrt(x * x + y * y) - r) - half_width;
    // Beyond the ends the nearest point of the centre line is one of its end points, which gives
    // the arc round caps.
    float e0 = std::hypot(x - std::cos(a0) * r, y - std::sin(a0) * r), e1 = std::hypot(x - std::cos(a1) * r, y - std::sin(a1) * r);
    return std::min(e0, e1) - half_width;
}

float Triangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
    const float pts[] = {ax, ay, bx, by, cx, cy};
    return PolygonDistance(pts, 3, px, py);
}

// Signed distance of the pictogram sprites; false for a shape that is not one.
bool Pictogram(Shape shape, float px, float py, float& d) {
    if (shape == Shape::Home) {
        float roof = Triangle(px, py, -0.46f, 0.02f, 0.0f, 0.44f, 0.46f, 0.02f);
        float body = Box(px, py, 0, -0.2f, 0.3f, 0.24f);
        float door = Box(px, py, 0, -0.3f, 0.09f, 0.15f);
        d = std::max(std::min(roof, body), -door);
    } else if (shape == Shape::Play) {
        d = Triangle(px, py, -0.28f, -0.4f, 0.42f, 0.0f, -0.28f, 0.4f);
    } else if (shape == Shape::Pause) {
        d = std::min(Box(px, py, -0.16f, 0, 0.1f, 0.36f), Box(px, py, 0.16f, 0, 0.1f, 0.36f));
    } else if (shape == Shape::Restart) {
        float arc = Arc(px, py, 0, 0, 0.3f, 0.08f, 2.3f, 2.3f + 1.6f * PI);
        float a = 2.3f;
        float ex = std::cos(a) * 0.3f, ey = std::sin(a) * 0.3f;
        // Head at the arc's start, pointing along the clockwise direction.
        float tx = std::sin(a), ty = -std::cos(a);
        float head = Triangle(px, py, ex - std::cos(a) * 0.2f, ey - std::sin(a) * 0.2f, ex + std::cos(a) * 0.2f, ey + std::sin(a) * 0.2f,
                              ex - tx * 0.22f, ey - ty * 0.22f);
        d = std::min(arc, head);
    } else if (shape == Shape::Undo) {
        float top = Segment(px, py, -0.18f, 0.16f, 0.1f, 0.16f) - 0.08f;
        float bend = Arc(px, py, 0.1f, -0.07f, 0.23f, 0.08f, -PI / 2, PI / 2);
        float bottom = Segment(px, py, -0.22f, -0.3f, 0.1f, -0.3f) - 0.08f;
        float head = Triangle(px, py, -0.44f, 0.16f, -0.16f, 0.4f, -0.16f, -0.08f);
        d = std::min(std::min(top, bend), std::min(bottom, head));
    } else if (shape == Shape::Finger) {
        float finger = Segment(px, py, -0.08f, 0.0f, -0.08f, 0.36f) - 0.1f;
        float palm = Box(px, py, 0.04f, -0.2f, 0.2f, 0.17f) - 0.08f;
        d = std::min(finger, palm);
    } else if (shape == Shape::Lock) {
        float body = Box(px, py, 0, -0.14f, 0.3f, 0.22f) - 0.04f;
        float shackle = Arc(px, py, 0, 0.1f, 0.19f, 0.06f, 0, PI);
        float legs = std::min(Box(px, py, -0.19f, 0.08f, 0.06f, 0.04f), Box(px, py, 0.19f, 0.08f, 0.06f, 0.04f));
        d = std::min(std::min(body, shackle), legs);
    } else if (shape == Shape::Close) {
        d = std::min(Segment(px, py, -0.3f, -0.3f, 0.3f, 0.3f), Segment(px, py, -0.3f, 0.3f, 0.3f, -0.3f)) - 0.09f;
    } else if (shape == Shape::Hint) {
        float bulb = std::hypot(px, py - 0.1f) - 0.28f;
        float base = Box(px, py, 0, -0.3f, 0.12f, 0.1f);
        d = std::min(bulb, base);
    } else if (shape == Shape::Clock) {
        float rim = std::fabs(std::hypot(px, py) - 0.37f) - 0.07f;
        float hands = std::min(Segment(px, py, 0, 0, 0, 0.24f), Segment(px, py, 0, 0, 0.17f, 0)) - 0.055f;
        d = std::min(rim, hands);
    } else if (shape == Shape::CargoBox || shape == Shape::CargoBoxEmpty) {
        // A parcel: its body, and the gap under its lid.
        float body = Box(px, py, 0, -0.04f, 0.36f, 0.3f) - 0.04f;
        if (shape == Shape::CargoBoxEmpty) {
            d = std::fabs(body + 0.04f) - 0.06f;
        } else {
            d = std::max(body, -Box(px, py, 0, 0.12f, 0.45f, 0.03f));
        }
    } else if (shape == Shape::Note) {
        // A quaver: its head, stem and flag.
        float head = std::hypot((px + 0.1f) / 1.25f, py + 0.24f) - 0.14f;
        float stem = Box(px, py, 0.09f, 0.05f, 0.045f, 0.3f);
        float flag = Segment(px, py, 0.1f, 0.33f, 0.3f, 0.12f) - 0.05f;
        d = std::min(std::min(head, stem), flag);
    } else if (shape == Shape::Gear) {
        // Eight teeth round a wheel with a hole: the usual picture of settings.
        float r = std::hypot(px, py);
        float wheel = r - 0.3f;
        float teeth = 1e9f;
        for (int k = 0; k < 8; ++k) {
            float a = static_cast<float>(k) * PI / 4;
            float c = std::cos(a), sn = std::sin(a);
            float u = px * c + py * sn, v = -px * sn + py * c;
            teeth = std::min(teeth, Box(u, v, 0.36f, 0, 0.1f, 0.075f) - 0.02f);
        }
        d = std::max(std::min(wheel, teeth), -(r - 0.12f));
    } else {
        return false;
    }
    return true;
}

const StarPoints& FullStar() {
    static const StarPoints star(0.49f, 0.22f);
    return star;
}

const StarPoints& EmptyStar() {
    static const StarPoints star(0.47f, 0.21f);
    return star;
}

// Signed distance of a shape whose alpha is its coverage alone, unshaded;
// false for the others (white, soft circle, star, coin). Every one of these
// moves by at most the distance the point moves.
bool PlainDistance(Shape shape, float px, float py, float& d) {
    switch (shape) {
        case Shape::Rounded: d = RoundedBoxDistance(px, py, 0.5f, 0.3f); return true;
        case Shape::Circle: d = std::sqrt(px * px + py * py) - 0.49f; return true;
        case Shape::Ring: d = std::fabs(std::sqrt(px * px + py * py) - 0.4f) - 0.08f; return true;
        // Adding 0.03 to py lowers the star: its tip is 0.47 above its centre but its feet only
        // about 0.38 below. The absolute value turns the filled star into an outline 0.035 wide on
        // each side of the edge.
        case Shape::StarEmpty: d = std::fabs(StarDistance(px, py + 0.03f, EmptyStar())) - 0.035f; return true;
        case Shape::Check:
            d = std::min(Segment(px, py, -0.3f, 0.0f, -0.08f, -0.25f), Segment(px, py, -0.08f, -0.25f, 0.32f, 0.28f)) - 0.08f;
            return true;
        // The arrows are one shape seen from changed coordinates: a negated px mirrors it, and
        // swapping px and py stands it upright.
        case Shape::ArrowLeft: d = ArrowDistance(-px, py); return true;
        case Shape::ArrowRight: d = ArrowDistance(px, py); return true;
        case Shape::ArrowUp: d = ArrowDistance(py, px); return true;
        case Shape::ArrowDown: d = ArrowDistance(-py, px); return true;
        default: return Pictogram(shape, px, py, d);
    }
}

// Returns (alpha, shade) of a sprite at a point in [-0.5, 0.5]^2.
void SpritePixel(Shape shape, float px, float py, float pixel, float& alpha, float& shade) {
    // Alpha fades across one pixel centred on the edge: 0.5 on the edge itself, 1 from half a
    // pixel inside, 0 from half a pixel outside.
    auto cover = [pixel](float d) { return Mathf::Clamp01(0.5f - d / pixel); };
    shade = 1;
    float d = 0;
    switch (shape) {
        case Shape::White:
            alpha = 1;
            return;
        case Shape::SoftCircle: {
            float r = std::sqrt(px * px + py * py) / 0.5f;
            alpha = Mathf::Clamp01(1 - r);
            alpha *= alpha;
            return;
        }
        case Shape::Star:
            d = StarDistance(px, py + 0.03f, FullStar());
            alpha = cover(d);
            shade = d > -0.05f ? 0.8f : 1.0f;
            return;
        case Shape::Coin: {
            float r = std::sqrt(px * px + py * py);
            alpha = cover(r - 0.49f);
            shade = r > 0.38f ? 0.78f : (std::fabs(px) < 0.06f && std::fabs(py) < 0.2f ? 0.78f : 1.0f);
            return;
        }
        default:
            alpha = PlainDistance(shape, px, py, d) ? cover(d) : 0.0f;
            return;
    }
}

// Sprites::Find hands out pointers into this map, whose elements keep their address as others are
// added. The texture pointer does not own; the registry holds the texture.
struct AtlasData {
    std::map<std::string, Sprite> sprites;
    Texture* texture = nullptr;
};

AtlasData& AtlasState() {
    static AtlasData atlas;
    return atlas;
}

// What every pixel of a block of the atlas is when the shape is the same over
// the whole block: the block's centre tells, since a shape's distance moves
// by at most the distance the point moves. Plain shapes are judged as the
// centre test of a single pixel judges them; a star also needs its samples
// clear of the line where its rim's shade begins.
enum class Block { Mixed, Inside, Outside };

constexpr int BLOCK = 16;
bool atlas_whole_blocks = true;

// `reach` is how far the samples that decide the pixels lie from the point.
Block Uniform(Shape shape, float centre_x, float centre_y, float reach, float edge_margin) {
    float d = 0;
    if (PlainDistance(shape, centre_x, centre_y, d)) {
        if (d > reach + edge_margin) return Block::Outside;
        if (d < -(reach + edge_margin)) return Block::Inside;
        return Block::Mixed;
    }
    if (shape == Shape::Star) {
        d = StarDistance(centre_x, centre_y + 0.03f, FullStar());
        const float half_pixel = 0.5f / CELL;
        if (d > reach + half_pixel) return Block::Outside;
        if (d < -(reach + std::max(0.05f, half_pixel))) return Block::Inside;
    }
    return Block::Mixed;
}

Texture* MakeAtlas() {
    AtlasData& a = AtlasState();
    const int count = static_cast<int>(std::size(SPRITES));
    const int rows = (count + COLUMNS - 1) / COLUMNS;
    const int w = CELL * COLUMNS, h = CELL * rows;
    Texture* t = Texture::Create(Sprites::ATLAS, w, h, {1, 1, 1, 0});
    t->repeat = false;
    constexpr int SAMPLES = 3;
    // Farther from an edge than a sample lies from its pixel's centre, plus
    // the half pixel over which coverage fades, with room to spare.
    const float EDGE_MARGIN = 1.5f / (CELL - 2);
    static_assert(CELL % BLOCK == 0 && (BLOCK & (BLOCK - 1)) == 0);
    // From a pixel's centre to the farthest of its samples, with a little
    // more for rounding.
    constexpr float PIXEL = 1.0f / (CELL - 2);
    constexpr float PIXEL_REACH = (1.0f / SAMPLES) * 1.41422f * PIXEL + 1e-5f;
    for (int i = 0; i < count; ++i) {
        int cx = (i % COLUMNS) * CELL, cy = (i / COLUMNS) * CELL;
        const std::string name = SPRITES[i].name;
        const Shape shape = SPRITES[i].shape;
        // Coins are gold whatever tints them; other sprites are white to take their colour.
        const Color base = shape == Shape::Coin ? Color{1.0f, 0.8f, 0.18f, 1} : Color{1, 1, 1, 1};
        // The bytes SetPixel gives a pixel the shape fills or leaves alone.
        uint8_t inside[4] = {ToByte(base.r), ToByte(base.g), ToByte(base.b), ToByte(1.0f)};
        uint8_t outside[4] = {ToByte(base.r), ToByte(base.g), ToByte(base.b), ToByte(0.0f)};
        auto pixel = [&](int x, int y) {
            // Inset one pixel so bilinear sampling never bleeds into a neighbour.
            float alpha = 0, shade = 0;
            // Well inside or well outside an unshaded shape every sample
            // agrees with the centre one: it alone gives the same pixel.
            const float centre_x = (x + 0.5f - 1) / (CELL - 2) - 0.5f, centre_y = (y + 0.5f - 1) / (CELL - 2) - 0.5f;
            float d = 0;
            if (PlainDistance(shape, centre_x, centre_y, d) && std::fabs(d) > EDGE_MARGIN) {
                const float cov = d < 0 ? 1.0f : 0.0f;
                t->SetPixel(cx + x, cy + y, {base.r, base.g, base.b, cov});
                return;
            }
            // A star's pixel away from its edge and its rim's shade line.
            if (atlas_whole_blocks && shape == Shape::Star) {
                const Block whole = Uniform(shape, centre_x, centre_y, PIXEL_REACH, EDGE_MARGIN);
                if (whole != Block::Mixed) {
                    t->SetPixel(cx + x, cy + y, {base.r, base.g, base.b, whole == Block::Inside ? 1.0f : 0.0f});
                    return;
                }
            }
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    float px = (x + (sx + 0.5f) / SAMPLES - 1) / (CELL - 2) - 0.5f;
                    float py = (y + (sy + 0.5f) / SAMPLES - 1) / (CELL - 2) - 0.5f;
                    float al, sh;
                    SpritePixel(shape, px, py, 1.0f / CELL, al, sh);
                    alpha += al;
                    shade += sh * al;
                }
            float cov = alpha / (SAMPLES * SAMPLES);
            float sh = alpha > 0 ? shade / alpha : 1;
            if (shape == Shape::White) cov = 1;
            t->SetPixel(cx + x, cy + y, {base.r * sh, base.g * sh, base.b * sh, cov});
        };
        // A block the shape does not decide is split in four, down to
        // blocks of two pixels; below that each pixel is worked out.
        auto fill = [&](auto& self, int bx, int by, int size) -> void {
            if (size == 1) {
                pixel(bx, by);
                return;
            }
            // The centre of the block's pixel centres, and the reach from it
            // to the farthest sample of its pixels, with a little more for rounding.
            const float centre_x = (bx + size / 2.0f - 1) / (CELL - 2) - 0.5f;
            const float centre_y = (by + size / 2.0f - 1) / (CELL - 2) - 0.5f;
            const float reach = (size / 2.0f) * 1.41422f * PIXEL + 1e-5f;
            const Block block = atlas_whole_blocks ? Uniform(shape, centre_x, centre_y, reach, EDGE_MARGIN) : Block::Mixed;
            if (block == Block::Mixed) {
                const int half = size / 2;
                if (!atlas_whole_blocks) {
                    for (int y = by; y < by + size; ++y)
                        for (int x = bx; x < bx + size; ++x) pixel(x, y);
                    return;
                }
                self(self, bx, by, half);
                self(self, bx + half, by, half);
                self(self, bx, by + half, half);
                self(self, bx + half, by + half, half);
                return;
            }
            const uint8_t* rgba = block == Block::Inside ? inside : outside;
            for (int y = by; y < by + size; ++y) {
                uint8_t* row = &t->pixels[(static_cast<size_t>(cy + y) * static_cast<size_t>(w) + static_cast<size_t>(cx + bx)) * 4];
                for (int x = 0; x < size; ++x) std::memcpy(row + x * 4, rgba, 4);
            }
        };
        for (int by = 0; by < CELL; by += BLOCK)
            for (int bx = 0; bx < CELL; bx += BLOCK) fill(fill, bx, by, BLOCK);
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
    // The version continues from the replaced texture; restarting at 1 could equal the version
    // already copied to the GPU, and the new pixels would go unnoticed.
    if (auto it = Registry().find(name); it != Registry().end()) version = it->second->version + 1;
    t->version = version;
    Texture* raw = t.get();
    Registry()[name] = std::move(t);
    // Keeps the atlas pointer from referring to the texture that was just destroyed.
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
    // The sprite table goes with the atlas, so the next Sprites::Find rebuilds both instead of
    // using a dangling pointer. Sprite pointers handed out before are invalid from here on.
    if (name == Sprites::ATLAS) AtlasState() = {};
    Registry().erase(name);
}

// Lists what is registered now, so a built-in that has not been looked up yet is missing.
std::vector<std::string> Texture::Names() {
    std::vector<std::string> out;
    for (auto& [n, t] : Registry()) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

// Leaves the version alone, so a series of writes needs one Apply at its end.
void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // Four bytes a pixel, row by row: in a texture 64 wide, (3, 2) starts at byte (2 * 64 + 3) * 4
    // = 524.
    uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

// Outside coordinates read the nearest edge pixel, unlike SetPixel, which ignores them. Values
// come back rounded to bytes: 0.82 is stored as 209 and read as about 0.8196.
Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::Fill(Color c) {
    const uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        pixels[i] = rgba[0];
        pixels[i + 1] = rgba[1];
        pixels[i + 2] = rgba[2];
        pixels[i + 3] = rgba[3];
    }
}

const Sprite* Sprites::Find(const std::string& name) {
    // A null texture pointer means the atlas has not been built or was removed; building it fills
    // the table searched next.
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

Texture* Sprites::RebuildAtlas(bool whole_blocks) {
    atlas_whole_blocks = whole_blocks;
    Texture::Remove(ATLAS);
    Texture* atlas = Texture::Find(ATLAS);
    atlas_whole_blocks = true;
    return atlas;
}

}  // namespace platform
