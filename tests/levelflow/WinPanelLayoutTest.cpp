// The win screen keeps its parts inside its panel and apart from each other
// on every phone shape, from 3:4 to 9:21.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "levelflow/CompletedScreen.h"
#include "levelflow/GameManager.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/input/Input.h"
#include "platform/ui/UiElement.h"
#include "tests/rewards/LevelFixture.h"

namespace {

class WinPanelLayoutTest : public slidehaul_test::LevelFixture {
protected:
    // The screen size is shared by the whole process, so it goes back to the reference size for
    // the tests that follow.
    void TearDown() override {
        LevelFixture::TearDown();
        platform::Input::SetScreenSize(platform::Screen::REFERENCE_WIDTH, platform::Screen::REFERENCE_HEIGHT);
    }
    // Finds the object even when it is inactive and returns the rectangle of its UI element. An
    // object can carry several; the last one whose layout is not the default wins, and without one
    // the first found is used. A missing object fails the test and gives an empty rectangle;
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    static platform::ScreenRect RectOf(const std::string& path) {
        platform::GameObject* g = platform::Engine::Find(path, true);
        EXPECT_NE(g, nullptr) << path;
        if (!g) return {};
        const platform::UiElement* e = g->GetComponent<platform::UiElement>();
        for (const auto& c : g->Components())
            if (auto* u = dynamic_cast<const platform::UiElement*>(c.get()); u && !u->HasDefaultLayout()) e = u;
        return e ? e->Rect() : platform::ScreenRect{};
    }
    // Allows half a pixel of rounding on each side: with the outer edge at 100, an inner edge at
    // 99.6 still counts as inside and one at 99.4 does not.
    static bool Inside(const platform::ScreenRect& in, const platform::ScreenRect& out) {
        return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.width <= out.x + out.width + 0.5f &&
               in.y + in.height <= out.y + out.height + 0.5f;
    }
    // The comparisons are strict, so rectangles that only touch do not overlap: one from 0 to 10
    // and one from 10 to 20 are apart.
    static bool Overlap(const platform::ScreenRect& a, const platform::ScreenRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
};

TEST_F(WinPanelLayoutTest, StarsTitleAndCountsStayInsideThePanelAndApart) {
    for (auto size : {std::pair{1080, 1440}, std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1080, 2520}}) {
        SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
        // The size is set before the level loads, so the screen is laid out for it from the start;
        // the Relaunch at the end of the pass clears the way for the next size.
        platform::Input::SetScreenSize(size.first, size.second);
        Load("Level_001");
        platform::ScreenRect panel = RectOf("CompleteScreen/Panel");
        platform::ScreenRect title = RectOf("CompleteScreen/LevelText");
        platform::ScreenRect counts = RectOf("CompleteScreen/CountsBack");
        EXPECT_TRUE(Inside(title, panel));
        EXPECT_TRUE(Inside(counts, panel));
        for (const char* star : {"CompleteScreen/Stars/Star0", "CompleteScreen/Stars/Star1", "CompleteScreen/Stars/Star2"}) {
            platform::ScreenRect r = RectOf(star);
            EXPECT_TRUE(Inside(r, panel)) << star;
            EXPECT_FALSE(Overlap(r, title)) << star << " covers the title";
            EXPECT_FALSE(Overlap(r, counts)) << star;
        }
        Relaunch();
    }
}

// The buttons under the panel stand as one row centred on it, evenly apart,
// whichever of them the state shows: home and restart while the offer is
// open, home, restart and next after it.
TEST_F(WinPanelLayoutTest, ButtonsOfEachStateFormOneCentredRowWithoutGaps) {
    Load("Level_001");
    auto* gm = levelflow::GameManager::itself;
    ASSERT_NE(gm, nullptr);
    auto* screen = gm->complete_gui->GetComponent<levelflow::CompletedScreen>();
    gm->complete_gui->SetActive(true);
    Frames(2);
    // Puts the screen straight into the state that collects the stars, so no level has to be
    // played; the two seconds before the first check let it go on to the offer.
    screen->state = levelflow::CompletedScreen::STATE_STARS_COLLECT;
    auto check = [&](const char* state, std::vector<const char*> row) {
        SCOPED_TRACE(state);
        Frames(2);
        for (const char* b : {"CompleteScreen/HomeButton", "CompleteScreen/RestartButton", "CompleteScreen/ContinueButton"}) {
            // Comparing with a string_view compares the text and not the pointers. Buttons outside
            // the row must be inactive, so an extra one fails as well as a missing one.
            bool in_row = std::find(row.begin(), row.end(), std::string_view(b)) != row.end();
            EXPECT_EQ(platform::Engine::Find(b, true)->ActiveSelf(), in_row) << b;
        }
        platform::ScreenRect panel = RectOf("CompleteScreen/Panel");
        platform::ScreenRect first = RectOf(row.front()), last = RectOf(row.back());
        // The middle between the left edge of the first button and the right edge of the last:
        // with edges at 100 and 600 it is 350.
        float row_centre = (first.x + last.x + last.width) * 0.5f;
        EXPECT_NEAR(row_centre, panel.x + panel.width * 0.5f, 1.0f) << "centred on the panel";
        for (size_t i = 0; i + 1 < row.size(); ++i) {
            platform::ScreenRect a = RectOf(row[i]), b = RectOf(row[i + 1]);
            // The gap is 60 units of the canvas, so it is scaled to screen pixels before
            // comparing: at a scale of 0.5 it is 30.
            EXPECT_NEAR(b.x - (a.x + a.width), 60 * platform::Canvas::Scale(), 1.0f) << row[i] << " to " << row[i + 1];
            EXPECT_TRUE(Inside(a, panel) && Inside(b, panel));
        }
    };
    Seconds(2);
    check("offer open", {"CompleteScreen/HomeButton", "CompleteScreen/RestartButton"});
    screen->NoThanks();
    check("after no thanks", {"CompleteScreen/HomeButton", "CompleteScreen/RestartButton", "CompleteScreen/ContinueButton"});
}

}  // namespace
