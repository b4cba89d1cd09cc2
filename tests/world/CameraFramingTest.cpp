// How the area maps' follow camera frames the truck on a phone held upright
// (9:16 and 9:19.5) and in a landscape window: the truck in the lower third of
// the screen, standing or driving (when the camera pulls back), with the road
// 15 to 20 units ahead of it in the screen's middle, well inside the picture.
#include <string>

#include "app/Runtime.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "tests/world/WorldFixture.h"

namespace slidehaul_test {
namespace {

using platform::Screen;
using platform::Vec3;

class CameraFramingTest : public WorldFixture {
protected:
    void TearDown() override {
        Screen::width = Screen::REFERENCE_WIDTH;
        Screen::height = Screen::REFERENCE_HEIGHT;
        WorldFixture::TearDown();
    }
    // Height on screen of a point on the ground `ahead` units north of the truck, 0 at the bottom, 1 at the top.
    float Up(float ahead) {
        Vec3 p = Truck()->transform()->Position();
        p.y = 0;
        p.z += ahead;
        return platform::Camera::Main()->WorldToScreenPoint(p).y / static_cast<float>(Screen::height);
    }
};

TEST_F(CameraFramingTest, TheTruckSitsInTheLowerThirdWithTheRoadAheadInTheMiddle) {
    struct Case {
        const char* shape;
        int width, height;
    };
    for (Case c : {Case{"9:16", 1080, 1920}, Case{"9:19.5", 1080, 2340}, Case{"16:9 window", 1920, 1080}}) {
        for (const char* map : {"Suburbs", "Winter"}) {
            SCOPED_TRACE(std::string(c.shape) + " on " + map);
            Screen::width = c.width;
            Screen::height = c.height;
            ASSERT_TRUE(app::Runtime::LoadFirstScene(std::string("Scenes/") + map));
            Frames(2);
            ASSERT_NE(platform::Camera::Main(), nullptr);
            EXPECT_GT(Up(0), 1.0f / 6) << "standing";
            EXPECT_LT(Up(0), 1.0f / 3) << "standing";
            EXPECT_GT(Up(15), 0.4f);
            EXPECT_LT(Up(20), 0.8f);
            // Driving, the camera pulls back to its farthest within two seconds.
            Stick(0, 1);
            Seconds(2.5f);
            EXPECT_GT(Up(0), 1.0f / 6) << "driving";
            EXPECT_LT(Up(0), 1.0f / 3 + 0.02f) << "driving";
            EXPECT_LT(Up(20), 0.8f) << "driving";
            Stick(0, 0);
        }
    }
}

}  // namespace
}  // namespace slidehaul_test
