// The level camera keeps the whole board and truck on screen, clear of the
// interface bands, for every screen shape from 3:4 to 9:21 and landscape.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BoardFraming.h"
#include "board/CellObject.h"
#include "board/LevelMapCont.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "tests/rewards/LevelFixture.h"

using board::BoardFraming;
using platform::Vec3;

namespace {

// Starts inside out, so the first point added sets all four sides. Only x and y count; the depth
// of a screen point is ignored.
struct Extent {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(Vec3 s) {
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
};

class BoardFramingTest : public slidehaul_test::LevelFixture {
protected:
    void TearDown() override {
        LevelFixture::TearDown();
        // The screen size outlives a test, so it goes back to the reference size here for
        // whichever test runs next.
        platform::Input::SetScreenSize(platform::Screen::REFERENCE_WIDTH, platform::Screen::REFERENCE_HEIGHT);
    }
    // Screen extent of everything drawn for the board (cell tops and
    // bottoms) and the truck (every vertex of its visible parts).
    static Extent Drawn() {
        // Each cell adds eight points: its centre plus and minus 1 in x and z, at heights 0 and 1.
        // Perspective can make any of them the outermost, so none is left out.
        const platform::Camera* camera = platform::Camera::Main();
        Extent e;
        for (const board::CellObject* cell : board::LevelMapCont::itself->GetAllCells())
            for (float dx : {-1.0f, 1.0f})
                for (float dz : {-1.0f, 1.0f})
                    for (float y : {0.0f, 1.0f})
                        e.Add(camera->WorldToScreenPoint({cell->cell_position.x + dx, y, cell->cell_position.y + dz}));
        std::vector<platform::MeshRenderer*> parts;
        board::TruckPlatform::itself->game_object->GetComponentsInChildren(parts);
        for (const platform::MeshRenderer* part : parts) {
            // Parts that are switched off are not drawn and must not widen the extent.
            if (!part->IsActiveAndEnabled()) continue;
            platform::Mat4 m = part->DrawMatrix();
            for (const Vec3& p : part->ResolvedMesh()->positions) e.Add(camera->WorldToScreenPoint(m.MultiplyPoint(p)));
        }
        return e;
    }
    static void ExpectInside(const Extent& e, const char* what) {
        BoardFraming* framing = platform::Camera::Main()->game_object->GetComponent<BoardFraming>();
        // A failed ASSERT leaves only this helper, not the test that called it, so the remaining
        // cases still run.
        ASSERT_NE(framing, nullptr);
        float x0, y0, x1, y1;
        framing->FitRect(x0, y0, x1, y1);
        SCOPED_TRACE(what);
        // One pixel of slack on each side absorbs rounding in the projection.
        EXPECT_GE(e.x0, x0 - 1);
        EXPECT_LE(e.x1, x1 + 1);
        EXPECT_GE(e.y0, y0 - 1);
        EXPECT_LE(e.y1, y1 + 1);
        // Fitted, not merely inside: one axis fills its free band up to the margin.
        float fill = std::max((e.x1 - e.x0) / (x1 - x0), (e.y1 - e.y0) / (y1 - y0));
        EXPECT_GT(fill, 0.6f);
    }
};

TEST_F(BoardFramingTest, BoardAndTruckAreWholeOnEveryScreenShape) {
    struct Case {
        int width, height;
        const char* level;
    };
    const Case cases[] = {
        {1080, 1440, "Level_001"}, {1080, 1920, "Level_001"}, {1080, 2340, "Level_001"}, {1080, 2520, "Level_001"},
        {1920, 1080, "Level_001"}, {1080, 2520, "Level_007"}, {1080, 2340, "Level_012"}, {1440, 1920, "Level_071"},
        {1170, 2532, "Level_025"},
    };
    for (const Case& c : cases) {
        std::string what = std::string(c.level) + " at " + std::to_string(c.width) + "x" + std::to_string(c.height);
        // The size is set before the level loads, so each case tests the framing a level starts
        // with; a change during play has its own test below.
        platform::Input::SetScreenSize(c.width, c.height);
        Load(c.level);
        ExpectInside(Drawn(), what.c_str());
        Relaunch();
    }
}

TEST_F(BoardFramingTest, TurningThePhoneRefitsAtTheNextFrame) {
    platform::Input::SetScreenSize(1080, 2340);
    Load("Level_008");
    ExpectInside(Drawn(), "portrait");
    platform::Input::SetScreenSize(2340, 1080);
    // The level is not loaded again. A single frame is all the camera gets to fit the new shape.
    Frames(1);
    ExpectInside(Drawn(), "landscape");
}

TEST_F(BoardFramingTest, TruckDrivingAwayDoesNotMoveTheCamera) {
    Load("Level_001");
    Vec3 before = platform::Camera::Main()->transform()->Position();
    // Drawn() would include the truck at its new place, so a camera that kept refitting to the
    // truck would move here. The limit on the squared distance allows a shift of less than 0.001
    // units.
    board::TruckPlatform::itself->transform()->SetPosition(board::TruckPlatform::itself->transform()->Position() + Vec3{0, 0, 30});
    Frames(3);
    Vec3 after = platform::Camera::Main()->transform()->Position();
    EXPECT_LT((after - before).SqrLength(), 1e-6f);
}

}  // namespace
