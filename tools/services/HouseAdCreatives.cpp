/*
 * Paints three square advert pictures in memory, encodes them as PNG and pairs them with a JSON
 * catalogue that refers to them by path. Each scene function lays a gradient and then stacks
 * shapes on it, so later calls cover earlier ones. Shapes are signed distance functions, which one
 * shared loop turns into per-pixel coverage and blends in. The finished set is built on first use
 * and then handed out by reference for the rest of the process.
 */
#include "tools/services/HouseAdCreatives.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <png.h>
#include <nlohmann/json.hpp>

namespace services_server {

namespace {

constexpr int SIDE = 384;

struct Rgb {
    float r, g, b;
};

// A picture drawn with soft-edged shapes, rows from the top.
class Picture {
public:
    // Starts as opaque white, four bytes a pixel: 384 * 384 * 4 = 589,824 bytes.
    Picture() : pixels(static_cast<size_t>(SIDE) * SIDE * 4, 255) {}

    void Gradient(Rgb top, Rgb bottom) {
        for (int y = 0; y < SIDE; ++y) {
            // Dividing by SIDE - 1 lets the last row, 383, reach t = 1 and so the exact bottom
            // colour.
            const float t = static_cast<float>(y) / (SIDE - 1);
            const Rgb c = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t};
            for (int x = 0; x < SIDE; ++x) Blend(x, y, c, 1.0f);
        }
    }
    // Coverage from a signed distance (negative inside), one pixel of soft edge.
    void Shape(Rgb c, int x0, int y0, int x1, int y1, const std::function<float(float, float)>& distance) {
        for (int y = std::max(0, y0); y < std::min(SIDE, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(SIDE, x1); ++x) {
                const float d = distance(x + 0.5f, y + 0.5f);
                // Measured from the pixel centre, a distance of -0.5 or less paints fully, 0
                // paints half and 0.5 or more paints nothing.
                Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
            }
    }
    void Ellipse(Rgb c, float cx, float cy, float rx, float ry) {
        // The far edges get 2 rather than 1 because Shape excludes its upper bounds and the cast
        // drops the fraction.
        Shape(c, static_cast<int>(cx - rx - 1), static_cast<int>(cy - ry - 1), static_cast<int>(cx + rx + 2),
              static_cast<int>(cy + ry + 2), [=](float x, float y) {
                  const float nx = (x - cx) / rx, ny = (y - cy) / ry;
                  // Exact for a circle, an approximation otherwise: with radii 78 and 90, a point
                  // one pixel below the bottom tip gets (91/90 - 1) * 78, about 0.87, so the edge
                  // is slightly softer there.
                  return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
              });
    }
    void Circle(Rgb c, float cx, float cy, float r) { Ellipse(c, cx, cy, r, r); }
    void Box(Rgb c, float x0, float y0, float x1, float y1, float radius = 0.0f) {
        Shape(c, static_cast<int>(x0 - 1), static_cast<int>(y0 - 1), static_cast<int>(x1 + 2), static_cast<int>(y1 + 2),
              [=](float x, float y) {
                  // The half sizes shrink by the radius and the distance is reduced by it again at
                  // the end, which rounds the corners. For the box 70,170 to 250,270 with radius
                  // 12, the corner point gives hypot(12, 12) - 12, about 5, and stays unpainted,
                  // while the middle of the right edge gives 0.
                  const float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
                  const float qx = std::abs(x - (x0 + x1) * 0.5f) - hx, qy = std::abs(y - (y0 + y1) * 0.5f) - hy;
                  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
              });
    }
    void Line(Rgb c, float ax, float ay, float bx, float by, float width) {
        Shape(c, static_cast<int>(std::min(ax, bx) - width), static_cast<int>(std::min(ay, by) - width),
              static_cast<int>(std::max(ax, bx) + width + 1), static_cast<int>(std::max(ay, by) + width + 1),
              [=](float x, float y) {
                  const float dx = bx - ax, dy = by - ay;
                  // Clamping the projection to the segment gives the line round ends. The two end
                  // points must differ, since equal ones make the divisor zero.
                  const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
                  return std::hypot(x - (ax + dx * t), y - (ay + dy * t)) - width * 0.5f;
              });
    }
    void Cloud(float cx, float cy, float s) {
        const Rgb white = {1, 1, 1};
        Circle(white, cx, cy, 22 * s);
        Circle(white, cx + 26 * s, cy - 8 * s, 28 * s);
        Circle(white, cx + 56 * s, cy, 20 * s);
        // Fills the gaps between the circles below their centre line, giving the cloud a nearly
        // flat base.
        Box(white, cx, cy, cx + 56 * s, cy + 20 * s);
    }

    std::vector<uint8_t> pixels;

private:
    // The caller keeps x and y inside the picture, as no bounds are checked here. Colour and
    // coverage stay within 0 to 1, so the rounded result fits a byte: 100 under full white at
    // coverage 0.25 becomes 75 + 63.75, rounded to 139.
    void Blend(int x, int y, Rgb c, float a) {
        if (a <= 0.0f) return;
        uint8_t* p = &pixels[(static_cast<size_t>(y) * SIDE + x) * 4];
        const float src[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::lround(p[i] * (1.0f - a) + src[i] * 255.0f * a));
        p[3] = 255;
    }
};

Picture BalloonRide() {
    Picture p;
    p.Gradient({0.45f, 0.75f, 1.0f}, {0.80f, 0.93f, 1.0f});
    p.Cloud(40, 80, 1.0f);
    p.Cloud(250, 270, 1.3f);
    // Drawn before the ellipse, which reaches down to y = 240 and hides the line's upper end; the
    // box drawn later starts where the line stops, at 285.
    p.Line({0.35f, 0.3f, 0.3f}, 190, 215, 190, 285, 3);
    p.Ellipse({0.93f, 0.22f, 0.25f}, 190, 150, 78, 90);
    p.Ellipse({1.0f, 0.55f, 0.55f}, 165, 115, 18, 26);
    p.Box({0.62f, 0.42f, 0.22f}, 165, 285, 215, 325, 8);
    p.Box({0.30f, 0.70f, 0.35f}, 0, 350, SIDE, SIDE);
    return p;
}

Picture FarmFriends() {
    Picture p;
    p.Gradient({0.55f, 0.85f, 1.0f}, {0.95f, 0.98f, 0.85f});
    p.Circle({1.0f, 0.85f, 0.2f}, 310, 70, 40);
    // The centre lies below the last row, so only the upper arc shows, from y = 250 down.
    p.Ellipse({0.40f, 0.78f, 0.35f}, 90, 390, 220, 140);
    p.Ellipse({0.33f, 0.70f, 0.30f}, 330, 400, 200, 130);
    const Rgb pink = {1.0f, 0.68f, 0.74f}, dark = {0.25f, 0.15f, 0.2f};
    p.Ellipse(pink, 190, 255, 95, 70);
    p.Circle(pink, 120, 215, 48);
    p.Ellipse({0.95f, 0.52f, 0.62f}, 96, 228, 20, 15);
    p.Circle(dark, 90, 228, 4);
    p.Circle(dark, 103, 228, 4);
    p.Circle(dark, 118, 196, 6);
    // Starts inside the body ellipse and shares its colour, so no seam shows at the join.
    p.Box(pink, 140, 300, 160, 340, 6);
    p.Box(pink, 225, 300, 245, 340, 6);
    return p;
}

Picture TruckTown() {
    Picture p;
    p.Gradient({0.98f, 0.78f, 0.45f}, {1.0f, 0.93f, 0.75f});
    p.Box({0.55f, 0.45f, 0.75f}, 20, 110, 90, 280, 6);
    p.Box({0.35f, 0.60f, 0.85f}, 290, 80, 360, 280, 6);
    p.Box({0.3f, 0.3f, 0.35f}, 0, 280, SIDE, SIDE);
    p.Box({1, 1, 1}, 30, 325, 90, 335);
    p.Box({1, 1, 1}, 160, 325, 220, 335);
    p.Box({1, 1, 1}, 290, 325, 350, 335);
    const Rgb yellow = {1.0f, 0.80f, 0.15f};
    p.Box(yellow, 70, 170, 250, 270, 12);
    p.Box(yellow, 250, 200, 330, 270, 12);
    p.Box({0.6f, 0.85f, 1.0f}, 265, 212, 315, 240, 6);
    p.Box({0.85f, 0.45f, 0.2f}, 95, 140, 150, 170, 4);
    p.Box({0.70f, 0.55f, 0.3f}, 160, 125, 225, 170, 4);
    for (float x : {115.0f, 210.0f, 295.0f}) {
        // The large disc must come before the small one, which would otherwise be covered.
        p.Circle({0.15f, 0.15f, 0.18f}, x, 275, 24);
        p.Circle({0.75f, 0.75f, 0.8f}, x, 275, 10);
    }
    return p;
}

}  // namespace

// The buffer must hold width * height * 4 bytes, because libpng is given no length to check
// against.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // A first pass only measures the PNG. The zero row stride means tightly packed rows.
    if (!png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr)) return {};
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
    // The second pass reports the bytes really written, so the string is cut to that length.
    bytes.resize(size);
    return bytes;
}

namespace {

HouseAds Draw() {
    struct Entry {
        const char* id;
        const char* title;
        const char* click_url;
        Picture (*draw)();
    };
    const Entry entries[] = {
        {"balloon_ride", "Balloon Ride", "https://www.example.com/games/balloon-ride", BalloonRide},
        {"farm_friends", "Farm Friends", "https://www.example.com/games/farm-friends", FarmFriends},
        {"truck_town", "Truck Town", "https://www.example.com/games/truck-town", TruckTown},
    };
    HouseAds ads;
    nlohmann::json creatives = nlohmann::json::array();
    for (const Entry& e : entries) {
        // One name serves twice: "balloon_ride.png" is the map key, while the catalogue says
        // "images/balloon_ride.png". The server strips "images/" before its lookup, so the two
        // must stay in step.
        const std::string file = std::string(e.id) + ".png";
        ads.images[file] = EncodePng(SIDE, SIDE, e.draw().pixels);
        creatives.push_back({{"id", e.id}, {"title", e.title}, {"image", "images/" + file}, {"click_url", e.click_url}});
    }
    ads.catalog = nlohmann::json{{"creatives", creatives}}.dump(1);
    return ads;
}

}  // namespace

const HouseAds& DrawnHouseAds() {
    // A function-local static is initialised once even when several threads arrive together.
    static const HouseAds drawn = Draw();
    return drawn;
}

}  // namespace services_server
