// The console's window: the grid of tab buttons, adding and removing tabs,
// and the capture of the platform log into the Logs tab.
#include "tests/console/ConsoleFixture.h"

#include "console/ContentText.h"

namespace slidehaul_test {
namespace {

using console::Console;
using console::ContentText;

// Tests the console window in two ways: as a bare object whose tabs are added by hand, and inside
// a launched game where platform log lines flow into its Logs tab. The bare window lays out its
// buttons again whenever a tab is added or removed, so the tests read the grid straight after such
// a call. This helper makes the throwaway tabs, whose ownership passes to the window. The capture
// tests write through the platform log and look at the last row or the row count.
std::unique_ptr<ContentText> Tab() { return std::make_unique<ContentText>("t", false); }

TEST(ConsoleWindow, TabButtonsFormFourColumnsUprightAndOneRowOtherwise) {
    struct Case {
        int buttons;
        float width, height;
        int rows, columns;
        bool scroll;
        float top_inset;
    };
    // Upright, the rows are the buttons divided by four, rounded up: 9 buttons give 3 rows. Each
    // row after the first pushes the tab's top down by 48.6, so 3 rows give 96 + 97.2. The wide
    // canvas keeps all 7 in one row with the scroll flag off.
    const Case cases[] = {
        {9, 1080, 1920, 3, 4, true, 96.0f + 2 * 48.6f},
        {7, 1080, 1920, 2, 4, true, 96.0f + 48.6f},
        {4, 1080, 1920, 1, 4, true, 96.0f},
        {7, 1920, 1080, 1, 7, false, 96.0f},
    };
    for (const Case& c : cases) {
        Console window;
        window.SetCanvasSize(c.width, c.height);
        for (int i = 0; i < c.buttons; ++i) window.AddTab("Tab" + std::to_string(i), Tab());
        EXPECT_EQ(window.grid.rows, c.rows) << c.buttons;
        EXPECT_EQ(window.grid.columns, c.columns) << c.buttons;
        EXPECT_EQ(window.grid.scroll_horizontal, c.scroll) << c.buttons;
        EXPECT_FLOAT_EQ(window.grid.tab_top_inset, c.top_inset) << c.buttons;
        EXPECT_FLOAT_EQ(window.grid.tab_bottom_inset, 50.0f);
        const float n = static_cast<float>(c.buttons);
        // The gaps are counted by the average number of buttons per row, which may be a fraction.
        // For 9 buttons on 1080: 8.6 * 9 / 3 = 25.8, and (1080 - 16 - 25.8) / 4 = 259.55. For 7
        // buttons in 2 rows the average is 3.5, so the division has to be done in floats.
        EXPECT_FLOAT_EQ(window.grid.cell_width, (c.width - 16.0f - 8.6f * n / static_cast<float>(c.rows)) / static_cast<float>(c.columns));
        EXPECT_FLOAT_EQ(window.grid.cell_height, 40.0f);
    }
}

TEST(ConsoleWindow, TabsAreNamedShownOneAtATimeAndRemovedByName) {
    Console window;
    window.SetCanvasSize(1080, 1920);
    // The window owns the tab and the returned pointer only refers to it. After RemoveTab("A")
    // this pointer is not used again.
    console::ConsoleTab* a = window.AddTab("A", Tab());
    console::ConsoleTab* b = window.AddTab("B", Tab());
    for (int i = 0; i < 3; ++i) window.AddTab("C" + std::to_string(i), Tab());
    EXPECT_EQ(window.grid.rows, 2);
    EXPECT_EQ(a->name, "Tab-A");
    EXPECT_EQ(window.custom_tabs_buttons[1].name, "Button-B");
    // Adding tabs shows none of them; one appears only when it is asked for.
    EXPECT_EQ(window.ShownTab(), nullptr);
    window.ShowCustomTab(b);
    EXPECT_TRUE(b->shown);
    window.ShowCustomTab(a);
    EXPECT_TRUE(a->shown);
    EXPECT_FALSE(b->shown);
    window.RemoveTab("A");
    EXPECT_EQ(window.custom_tabs.size(), 4u);
    EXPECT_EQ(window.custom_tabs_buttons.size(), 4u);
    // Five tabs needed two rows. Four fit in one, so removal must recompute the grid as well.
    EXPECT_EQ(window.grid.rows, 1);
    // An unknown name changes nothing.
    window.RemoveTab("missing");
    EXPECT_EQ(window.custom_tabs.size(), 4u);
    window.ShowCustomTab(b);
    window.ShowHideButtons();
    EXPECT_FALSE(window.buttons_enabled);
    EXPECT_FALSE(window.custom_tabs_buttons[0].shown);
    // Hiding the buttons also takes the open tab away.
    EXPECT_EQ(window.ShownTab(), nullptr);
    window.ShowHideButtons();
    EXPECT_TRUE(window.custom_tabs_buttons[0].shown);
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ConsoleCapture : public ConsoleFixture {};

TEST_F(ConsoleCapture, EveryPlatformLogLineReachesTheLogsTabWithSceneAndTime) {
    // The clock is frozen before the launch, so the stamp computed below equals the one inside
    // each captured row.
    console::ConsoleText::clock = [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1234)); };
    Launch();
    const std::string stamp = console::ConsoleText::LocalTimeStamp();
    // 1234 ms is 1 second and 234 ms. Hours and minutes depend on the local zone, so just the tail
    // is compared.
    ASSERT_TRUE(stamp.ends_with(":01.234")) << stamp;
    struct Case {
        platform::LogLevel level;
        int color;
    };
    for (const Case& c : {Case{platform::LogLevel::Info, console::LOG_LOG}, Case{platform::LogLevel::Warning, console::LOG_WARNING},
                          Case{platform::LogLevel::Error, console::LOG_ERROR}}) {
        platform::Log::Write(c.level, "Truck Full");
        const auto& line = Console().console.content_logs->transform_content_list.back();
        EXPECT_EQ(line.full_text, "Truck Full\n" + platform::Engine::ActiveScene().name + "\n" + stamp + "\n");
        EXPECT_EQ(line.color, c.color);
        EXPECT_EQ(line.short_text, "Truck Full");
    }
    // Paused, nothing is captured; continued, lines come again.
    ContentText& logs = *Console().console.content_logs;
    logs.ChangePauseState();
    EXPECT_EQ(logs.stop_button_text, "Continue Logs");
    // Counted after the pause, so the difference comes from the line written next. The button
    // names what the next press will do, not the present state.
    const size_t lines = logs.transform_content_list.size();
    platform::Log::Info("Completed");
    EXPECT_EQ(logs.transform_content_list.size(), lines);
    logs.ChangePauseState();
    EXPECT_EQ(logs.stop_button_text, "Pause Logs");
    platform::Log::Info("Completed");
    EXPECT_EQ(logs.transform_content_list.size(), lines + 1);
}

TEST_F(ConsoleCapture, ASecondConsoleRemovesItselfAndTheFirstKeepsCapturing) {
    Launch();
    console::DebugConsole* first = console::DebugConsole::instance;
    platform::GameObject* other = platform::Engine::CreateObject("Console");
    other->AddComponent<console::DebugConsole>();
    // Gives the second console frames in which to notice the first and remove itself.
    Frames(2);
    EXPECT_EQ(console::DebugConsole::instance, first);
    EXPECT_EQ(platform::Engine::FindObjectsOfType<console::DebugConsole>(true).size(), 1u);
    const size_t lines = first->console.content_logs->transform_content_list.size();
    platform::Log::Info("LOOP CRASHED");
    // Exactly one more row: the capture neither stopped with the removed console nor runs twice.
    EXPECT_EQ(first->console.content_logs->transform_content_list.size(), lines + 1);
}

}  // namespace
}  // namespace slidehaul_test
