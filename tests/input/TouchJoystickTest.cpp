// The on-screen stick: a thumb-sized ring whatever the screen's density, in
// the corner of the chosen thumb, shown only while nothing covers the view;
// its dark rim stands out on the ground of every area.
#include <cmath>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Settings.h"
#include "platform/device/Device.h"
#include "platform/input/ScreenCover.h"
#include "platform/input/TouchJoystick.h"

using namespace platform;

namespace {

struct TouchJoystickTest : ::testing::Test {
    void SetUp() override {
        // The covers and the density override are static state shared by the whole process, so
        // they are reset before a case as well as after it. A leftover cover would hide the stick
        // in the next case; a density of 0 means no override.
        ScreenCover::Clear();
        Device::SetScreenDpi(0);
    }
    void TearDown() override {
        ScreenCover::Clear();
        Device::SetScreenDpi(0);
    }
};

TEST_F(TouchJoystickTest, IsAboutEighteenMillimetresAcrossAtEveryDensity) {
    struct Case {
        const char* screen;
        int width, height;
        float dpi;
        float diameter_px;   // 18 mm at this density
    };
    // An inch is 25.4 mm, so 18 mm at 96 dpi is 18 / 25.4 * 96 = 68.03 px, and at 420 dpi 297.64
    // px. The rounding to a tenth is well inside the half pixel allowed below.
    const Case cases[] = {
        {"browser frame at pixel ratio 1", 450, 800, 96, 68.0f},
        {"browser frame at pixel ratio 3", 1350, 2400, 288, 204.1f},
        {"phone at 420 dpi", 1080, 1920, 420, 297.6f},
    };
    for (const Case& c : cases) {
        TouchJoystick stick;
        stick.Layout(c.width, c.height, c.dpi);
        EXPECT_NEAR(stick.radius * 2, c.diameter_px, 0.5f) << c.screen;
        EXPECT_NEAR(stick.DiameterMm(c.dpi), TouchJoystick::DIAMETER_MM, 0.05f) << c.screen;
        // Wholly on the screen, in its lower left corner.
        EXPECT_GT(stick.centre.x - stick.radius, 0) << c.screen;
        // y counts up from the bottom edge, so a stick near the bottom has a small centre.y.
        EXPECT_GT(stick.centre.y - stick.radius, 0) << c.screen;
        EXPECT_LT(stick.centre.x, c.width / 2.0f) << c.screen;
        EXPECT_LT(stick.centre.y, c.height / 4.0f) << c.screen;
    }
}

TEST_F(TouchJoystickTest, SitsUnderTheChosenThumbAndNeverFillsATinyScreen) {
    TouchJoystick stick;
    stick.hand = TouchJoystick::Hand::RIGHT;
    stick.Layout(1080, 1920, 420);
    EXPECT_GT(stick.centre.x - stick.radius, 540.0f) << "right thumb: the right half";
    EXPECT_LT(stick.centre.x + stick.radius, 1080.0f);
    // The same stick is laid out again, so a centre left over from the right hand would fail the
    // check.
    stick.hand = TouchJoystick::Hand::LEFT;
    stick.Layout(1080, 1920, 420);
    EXPECT_LT(stick.centre.x + stick.radius, 540.0f);

    stick.Layout(200, 300, 640);   // 18 mm would be 454 px
    // The limit is a third of the 200 px width, about 66.7 px; the 0.01 absorbs float rounding.
    EXPECT_LE(stick.radius * 2, 200 / 3.0f + 0.01f);
}

TEST_F(TouchJoystickTest, HidesWhileAnythingCoversTheView) {
    TouchJoystick stick;
    EXPECT_FALSE(stick.Shown()) << "no driving scene";
    stick.enabled = true;
    EXPECT_TRUE(stick.Shown());
    // Covers are told apart by address; the values of these two ints are not used.
    int panel = 0, popup = 0;
    ScreenCover::Add(&panel);
    ScreenCover::Add(&popup);
    // Adding the popup twice counts once: the single Remove below must take it off, or the stick
    // would still be hidden at the end.
    ScreenCover::Add(&popup);
    EXPECT_FALSE(stick.Shown());
    ScreenCover::Remove(&popup);
    EXPECT_FALSE(stick.Shown()) << "the panel is still up";
    ScreenCover::Remove(&panel);
    // Removing a cover that is already gone must change nothing.
    ScreenCover::Remove(&panel);
    EXPECT_TRUE(stick.Shown());
}

TEST_F(TouchJoystickTest, DensityComesFromTheOverrideElseTheSettingAndIsKeptSane) {
    Settings::Merge({{"screen_dpi", 320}});
    EXPECT_FLOAT_EQ(Device::ScreenDpi(), 320.0f) << "headless: no display to ask";
    Device::SetScreenDpi(160);
    EXPECT_FLOAT_EQ(Device::ScreenDpi(), 160.0f);
    // A density out of range is clamped to the nearer limit, not refused.
    Device::SetScreenDpi(0.5f);
    EXPECT_FLOAT_EQ(Device::ScreenDpi(), Device::MIN_DPI);
    Device::SetScreenDpi(1e6f);
    EXPECT_FLOAT_EQ(Device::ScreenDpi(), Device::MAX_DPI);
    // NaN has no nearer limit, so it counts as no override and the setting of 320 shows through
    // again.
    Device::SetScreenDpi(std::nanf(""));
    EXPECT_FLOAT_EQ(Device::ScreenDpi(), 320.0f);
    // Null takes the setting away, which leaves the default. TearDown does not touch Settings, so
    // this also keeps the 320 from later cases.
    Settings::Merge({{"screen_dpi", nullptr}});
    Device::SetScreenDpi(0);
    EXPECT_FLOAT_EQ(Device::ScreenDpi(), Device::DEFAULT_DPI);
}

// WCAG relative luminance and contrast ratio.
float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
// Taking the larger luminance on top makes the order of the arguments irrelevant. Equal colours
// give 1, white on black 1.05 / 0.05 = 21.
float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// Blends by the alpha of the upper colour, whose own alpha is set to 1 so that the result over an
// opaque colour is opaque and can take another layer.
Color Over(Color top, Color under) { return Color::Lerp(under, {top.r, top.g, top.b, 1}, top.a); }
Color Hex(const std::string& s) {
    // Skips the '#': byte 0 starts at character 1, byte 1 at 3, byte 2 at 5. "80" becomes 128 /
    // 255 = 0.502. The caller checks the length first.
    auto byte = [&](int i) { return static_cast<float>(std::stoi(s.substr(1 + i * 2, 2), nullptr, 16)) / 255.0f; };
    return {byte(0), byte(1), byte(2), 1};
}

// The colour of the first mesh on the object or below it.
std::string MeshColour(const nlohmann::json& o) {
    // The object's own renderer comes before its children, and ends the search even when it has no
    // colour. Below, an empty answer from one child moves on to the next.
    for (const auto& c : o.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "MeshRenderer") return c.value("color", "");
    for (const auto& child : o.value("children", nlohmann::json::array()))
        if (std::string found = MeshColour(child); !found.empty()) return found;
    return "";
}

TEST_F(TouchJoystickTest, RimStandsOutOnTheGroundOfEveryArea) {
    const char* areas[] = {"Suburbs", "Beach", "Downtown", "Farm", "Western", "Winter", "BuildMap"};
    for (const char* area : areas) {
        std::ifstream in(std::string(SLIDEHAUL_CONTENT_DIR) + "/Scenes/" + area + ".json");
        ASSERT_TRUE(in) << area;
        nlohmann::json scene = nlohmann::json::parse(in);
        std::string ground;
        for (const auto& o : scene["objects"])
            if (o.value("name", "") == "Ground") ground = MeshColour(o);
        // An empty string, from a scene with no Ground or no coloured mesh, stops here before Hex
        // would try to read digits from it.
        ASSERT_EQ(ground.size(), 7u) << area << ": a ground colour #rrggbb";
        Color g = Hex(ground);
        // Layers are blended from the bottom up: the shadow on the ground, then the rim on that.
        Color rim = Over(TouchJoystick::RIM, Over(TouchJoystick::SHADOW, g));
        EXPECT_GE(Contrast(rim, g), 3.0f) << area << " ground " << ground;
        // The face inside the rim reads as a ring, not one dark blob.
        EXPECT_GE(Contrast(Over(TouchJoystick::FACE, rim), rim), 3.0f) << area;
    }
}

}  // namespace
