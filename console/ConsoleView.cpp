// Index
//   Install       joins the ImGui layer once a renderer draws the game
//   Window        the unlock field, the window, its tab buttons and command field
//   Tabs          each tab's Draw
#include "console/ConsoleView.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "console/ConsoleClipboard.h"
#include "console/ContentAds.h"
#include "console/ContentIntegrationTest.h"
#include "console/ContentSDKDebugging.h"
#include "console/ContentStats.h"
#include "console/ContentText.h"
#include "console/DebugConsole.h"
#include "platform/core/Screen.h"
#include "platform/render/ImGuiLayer.h"
#include "platform/render/Renderer.h"

namespace Pebblin::Utils::Debug::Console {

namespace {

// Line colours by log type: error, assert, warning, log, exception.
const ImVec4 LOG_COLORS[] = {
    {1.0f, 0.35f, 0.35f, 1.0f}, {1.0f, 0.45f, 1.0f, 1.0f}, {1.0f, 0.9f, 0.35f, 1.0f}, {0.92f, 0.92f, 0.92f, 1.0f}, {1.0f, 0.55f, 0.2f, 1.0f},
};
const ImVec4 GREEN = {0.2f, 0.7f, 0.25f, 1.0f};
const ImVec4 RED = {0.75f, 0.2f, 0.2f, 1.0f};
const ImVec4 YELLOW = {0.85f, 0.75f, 0.15f, 1.0f};
const ImVec4 WHITE = {0.85f, 0.85f, 0.85f, 1.0f};

// An index outside the five rows falls back to row 3, the plain log colour, so an unexpected type
// still draws.
ImVec4 LogColor(int index) { return index >= 0 && index < 5 ? LOG_COLORS[index] : LOG_COLORS[3]; }

// The label turns black on bright fills and white on dark ones, judged by the channel sum: WHITE
// adds up to 2.55 and gets black, YELLOW to 1.75 and gets white. Both pushed colours are popped
// before returning, or they would tint every later widget.
bool ColoredButton(const char* label, const ImVec4& color, const ImVec2& size = ImVec2(0, 0)) {
    ImGui::PushStyleColor(ImGuiCol_Button, color);
    ImGui::PushStyleColor(ImGuiCol_Text, color.x + color.y + color.z > 2.0f ? ImVec4(0, 0, 0, 1) : ImVec4(1, 1, 1, 1));
    bool pressed = ImGui::Button(label, size);
    ImGui::PopStyleColor(2);
    return pressed;
}

// Follows the view's scroll state into the list, and asked-for scrolls out of it.
template <class List>
void TrackScroll(List& list) {
    // Must run inside the scrolling child, after its last row: SetScrollHereY aligns the current
    // cursor position with the bottom edge. ImGui applies the scroll on the next frame, and
    // clearing the flag makes the request one-shot, so the user can scroll away again.
    if (list.scroll_to_bottom) {
        ImGui::SetScrollHereY(1.0f);
        list.scroll_to_bottom = false;
    }
    if (list.scroll_to_left) {
        ImGui::SetScrollX(0.0f);
        list.scroll_to_left = false;
    }
    // The position is the distance from the bottom as a share of the content height. With 1000
    // pixels of content in a 400 pixel window, the maximum scroll is 600; scrolled to 450, the
    // result is 150 / 1000 = 0.15, and at the bottom it is 0.
    const float max_y = ImGui::GetScrollMaxY();
    list.content_height = max_y + ImGui::GetWindowHeight();
    list.vertical_position = list.content_height > 0 ? (max_y - ImGui::GetScrollY()) / list.content_height : 0.0f;
}

void DrawWindow(DebugConsole& c) {
    Console& window = c.console;
    const float width = static_cast<float>(platform::Screen::width);
    const float height = static_cast<float>(platform::Screen::height);
    // Comes before the grid is read, so the cells below follow the current screen size.
    window.SetCanvasSize(width, height);
    const TabGrid& grid = window.grid;
    // 13 pixels is the size of ImGui's built-in font, so a 26 pixel font doubles the cell height
    // from 40 to 80.
    const float scale = ImGui::GetFontSize() / 13.0f;

    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(width, height));
    ImGui::SetNextWindowBgAlpha(0.9f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar;
    ImGui::Begin("Debug console", nullptr, flags);

    // Tab buttons, in the grid the window computed.
    int column = 0;
    // The grid's cell, narrowed to what the window leaves between its item spacings.
    const int columns = std::max(grid.columns, 1);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    // With 1064 pixels available, spacing 8 and four columns, this is (1064 - 24) / 4 = 260 per
    // cell. The grid's own width applies when it is smaller, and 40 is the floor for either.
    const float room = (ImGui::GetContentRegionAvail().x - spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    const float cell_width = std::max(std::min(grid.cell_width, room), 40.0f);
    const float cell_height = grid.cell_height * scale;
    for (size_t i = 0; i < window.custom_tabs_buttons.size(); ++i) {
        TabButton& button = window.custom_tabs_buttons[i];
        if (!button.shown) continue;
        // Hidden buttons are skipped before this point, so they leave no gap. With four columns,
        // the fifth shown button finds column at 4, gets no SameLine and so starts a new row,
        // where the count begins again at 0.
        if (column > 0 && column < columns) ImGui::SameLine();
        if (column >= columns) column = 0;
        // The index serves as the ID, so two tabs with the same label remain separate buttons.
        ImGui::PushID(static_cast<int>(i));
        const bool active = button.tab && button.tab->shown;
        // A long label is drawn smaller rather than cut.
        const float label_width = ImGui::CalcTextSize(button.label.c_str()).x + 2.0f * ImGui::GetStyle().FramePadding.x;
        // A label needing 200 pixels in a 160 pixel cell is drawn at 0.8. Below 0.5 it shrinks no
        // further. The scale goes back to 1 after each button, which the next label's measurement
        // relies on.
        ImGui::SetWindowFontScale(label_width > cell_width ? std::max(cell_width / label_width, 0.5f) : 1.0f);
        if (ColoredButton(button.label.c_str(), active ? GREEN : ImVec4(0.25f, 0.3f, 0.45f, 1.0f), ImVec2(cell_width, cell_height)))
            window.ShowCustomTab(button.tab);
        ImGui::SetWindowFontScale(1.0f);
        ImGui::PopID();
        ++column;
    }
    if (ImGui::SmallButton(window.buttons_enabled ? "Hide tabs" : "Show tabs")) window.ShowHideButtons();
    ImGui::SameLine();
    ImGui::TextUnformatted(c.txtGameInfo.c_str());
    ImGui::Separator();

    // Height kept free under the tab for the command field, which would otherwise be pushed off
    // the window.
    const float command_height = ImGui::GetFrameHeightWithSpacing() + ImGui::GetStyle().WindowPadding.y;
    const float tab_height = std::max(ImGui::GetContentRegionAvail().y - command_height, 40.0f);
    if (ConsoleTab* tab = window.ShownTab()) {
        // The child is keyed by the tab's name, so ImGui remembers a separate scroll position for
        // each tab.
        ImGui::BeginChild(tab->name.c_str(), ImVec2(0, tab_height), true);
        tab->Draw();
        ImGui::EndChild();
    } else {
        ImGui::BeginChild("no tab", ImVec2(0, tab_height), true);
        ImGui::TextWrapped("Choose a tab. Type 'help' below for the commands.");
        ImGui::EndChild();
    }

    ImGui::SetNextItemWidth(-1.0f);
    // True on Enter rather than on each keystroke, so the handler receives whole commands.
    if (ImGui::InputTextWithHint("##command", "command", &c.input.input_field, ImGuiInputTextFlags_EnterReturnsTrue)) {
        c.onInputFieldChange(c.input.input_field);
        // Enter takes the focus away from the field; -1 gives it back to the widget just drawn, so
        // commands can be typed one after another.
        ImGui::SetKeyboardFocusHere(-1);
    }
    ImGui::End();
}

void DrawUnlockField(DebugConsole& c) {
    const float width = static_cast<float>(platform::Screen::width);
    // The pivot of 0.5 puts the window's middle, not its left edge, at half the screen width.
    ImGui::SetNextWindowPos(ImVec2(width * 0.5f, ImGui::GetFontSize() * 4.0f), ImGuiCond_Always, ImVec2(0.5f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(width * 0.8f, 0));
    ImGui::Begin("Unlock", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_AlwaysAutoResize);
    // Rounded up, so 4.2 seconds left reads as 5 and 0 appears when the time has run out; negative
    // values are held at 0.
    ImGui::Text("Closes in %d s", static_cast<int>(std::ceil(std::max(c.input_timeout, 0.0))));
    // Each showing of the field takes the keyboard. No frame is drawn while
    // nothing shows, so ImGui may not see the window appear again.
    static int focused_generation = -1;
    // Focus goes to the next widget submitted, so this has to stand before the input field.
    if (ImGui::IsWindowAppearing() || focused_generation != c.input.generation) ImGui::SetKeyboardFocusHere();
    focused_generation = c.input.generation;
    ImGui::SetNextItemWidth(-1.0f);
    // Masked: the phrase is never shown while it is typed.
    ImGui::PushID(c.input.generation);
    // The generation in the ID makes a reopened field a new widget for ImGui, which then takes its
    // text from input_field instead of continuing an earlier edit.
    if (ImGui::InputText("##unlock", &c.input.input_field, ImGuiInputTextFlags_Password | ImGuiInputTextFlags_EnterReturnsTrue))
        c.onInputFieldChange(c.input.input_field);
    ImGui::PopID();
    ImGui::End();
}

// Whether anything is on screen this frame; the desk key is read here.
bool Active() {
    DebugConsole* c = DebugConsole::instance;
    if (!c) return false;
    // Read before the result is worked out, so a key press can bring the field up in the same
    // frame.
    if (platform::ImGuiLayer::FunctionKeyPressed(ConsoleView::UNLOCK_FUNCTION_KEY)) c->OpenUnlockField();
    return c->console_active || c->input.active;
}

void Draw() {
    DebugConsole* c = DebugConsole::instance;
    if (!c) return;
    // The open window takes precedence: the unlock field is not drawn while the console is active.
    if (c->console_active)
        DrawWindow(*c);
    else if (c->input.active)
        DrawUnlockField(*c);
}

}  // namespace

// Install ----------------------------------------------------------------

bool ConsoleView::Install(DebugConsole*) {
    // Only over a renderer that draws with GL; other back ends have no context to draw on.
    const platform::Renderer* renderer = platform::Renderer::instance;
    // Returning here leaves nothing installed, so a later call can start afresh. The callbacks
    // look up DebugConsole::instance on each call, which is why the pointer passed in is not kept.
    if (!renderer || !renderer->Backend() || std::string_view(renderer->Backend()->Name()) != "gl") return false;
    platform::ImGuiLayer::Install(Draw, Active);
    ConsoleClipboard::writer = platform::ImGuiLayer::SetClipboardText;
    return true;
}

void ConsoleView::Uninstall() {
    platform::ImGuiLayer::Uninstall();
    // With an empty writer, ConsoleClipboard::Set drops the text instead of calling into the
    // removed layer.
    ConsoleClipboard::writer = nullptr;
}

// Tabs -------------------------------------------------------------------

void ContentText::Draw() {
    // The SDK log has no pause button; both kinds share the copy and save buttons, which pass on
    // which kind is meant.
    if (!isSDKLogs) {
        if (ImGui::Button(stop_button_text.c_str())) ChangePauseState();
        ImGui::SameLine();
    }
    if (ImGui::Button("Copy all")) CopyLogs(isSDKLogs);
    ImGui::SameLine();
    if (ImGui::Button("Save to file")) SaveLogs(isSDKLogs);
    if (isSDKLogs) {
        int hidden = 0;
        for (const LogEntry& line : transform_content_list) hidden += line.hidden ? 1 : 0;
        if (hidden > 0) ImGui::TextWrapped("%d lines hidden: their services are switched off in SDK Debugging.", hidden);
    }
    ImGui::BeginChild("lines", ImVec2(0, 0), false);
    int id = 0;
    for (LogEntry& line : transform_content_list) {
        // Counted before hidden lines are skipped, so hiding some lines does not change the IDs of
        // the others.
        ++id;
        if (line.hidden) continue;
        ImGui::PushID(id);
        if (ImGui::SmallButton(line.copy_button_text.c_str())) line.CopyToClipboard();
        ImGui::SameLine();
        ImGui::PushStyleColor(ImGuiCol_Text, LogColor(line.color));
        // Log text goes in as an argument, never as the format, since a percent sign in it would
        // be read as a conversion.
        ImGui::TextWrapped("%s", line.ShownText().c_str());
        ImGui::PopStyleColor();
        // Refers to the last item submitted, the text, so no other widget may come between the
        // two.
        if (ImGui::IsItemClicked()) line.Toggle();
        // ImGui measures wrapped text anew each frame, so the row's new size is already accounted
        // for.
        line.update_size = false;
        ImGui::PopID();
    }
    TrackScroll(*this);
    ImGui::EndChild();
}

void ContentSDKDebugging::Draw() {
    if (scroll_to_left) {
        ImGui::SetScrollX(0.0f);
        scroll_to_left = false;
    }
    if (entries.empty()) ImGui::TextWrapped("No service has registered debug output yet.");
    int id = 0;
    for (SDKDebuggingEntry& entry : entries) {
        ImGui::PushID(++id);
        // Colour and label are read before the click is handled, so a toggle shows from the next
        // frame.
        if (ColoredButton(entry.textButton.c_str(), entry.isEnabled ? GREEN : RED, ImVec2(ImGui::GetFontSize() * 6.0f, 0)))
            entry.Toggle();
        ImGui::SameLine();
        ImGui::TextUnformatted(entry.textTitle.c_str());
        ImGui::PopID();
    }
}

void ContentAds::Draw() {
    if (scroll_to_left) {
        ImGui::SetScrollX(0.0f);
        scroll_to_left = false;
    }
    if (loading_app_config) ImGui::TextWrapped("%s", loading_app_config->c_str());
    if (!consent_age_info.empty()) ImGui::TextWrapped("%s", consent_age_info.c_str());
    int id = 0;
    for (AdServiceData& row : ad_service_data) {
        ImGui::PushID(++id);
        const ImVec4 color = row.ButtonImageColor() == AdServiceData::ButtonColor::Green    ? GREEN
                             : row.ButtonImageColor() == AdServiceData::ButtonColor::Yellow ? YELLOW
                                                                                            : WHITE;
        // ShowAd's result is not used here; the button's text and colour are read from the row
        // again on every frame.
        if (ColoredButton(row.ButtonText().c_str(), color, ImVec2(ImGui::GetFontSize() * 5.0f, 0))) row.ShowAd();
        ImGui::SameLine();
        ImGui::TextWrapped("%s", row.Title().c_str());
        ImGui::PopID();
    }
    if (!last_ad_info.empty()) {
        ImGui::Separator();
        ImGui::TextWrapped("%s", last_ad_info.c_str());
    }
    ImGui::Separator();
    ImGui::TextWrapped("%s", ConfigurationSource().c_str());
    ImGui::TextWrapped("%s", ABTestGroups().c_str());
    ImGui::TextUnformatted("Ad networks:");
    for (const std::string& line : AdNetworkStates()) ImGui::BulletText("%s", line.c_str());
    ImGui::TextUnformatted("Last requests sent:");
    // Kept in a local so that the empty check and the loop see the same list.
    const auto requests = LastRequests();
    if (requests.empty()) ImGui::BulletText("none");
    for (const std::string& line : requests) ImGui::BulletText("%s", line.c_str());
}

void ContentStats::Draw() {
    if (scroll_to_left) {
        ImGui::SetScrollX(0.0f);
        scroll_to_left = false;
    }
    // Pointers keep the list from copying nine strings every frame.
    for (const std::string* text : {&text_forced_ads_timeout, &text_forced_ads_branch_end_timeout, &text_interstitial_show_counter,
                                    &text_interstitial_video_show_counter, &text_rewarded_show_counter, &text_total_ads_shown_counter,
                                    &text_events_pending, &text_events_sent, &text_events_dropped})
        ImGui::TextUnformatted(text->c_str());
}

namespace {
// Draws "<color=#RRGGBBAA>text</color>\n" runs as coloured lines.
void DrawMarkedUp(std::string_view text) {
    while (!text.empty()) {
        ImVec4 color = WHITE;
        // The opening tag is 17 characters: 8 for "<color=#", 8 hexadecimal digits and the ">" at
        // index 16. The length is tested before that index is read. Text without such a tag is
        // drawn in WHITE.
        if (text.starts_with("<color=#") && text.size() >= 17 && text[16] == '>') {
            // strtoul needs a terminated string, which a view does not provide, hence the copy.
            // "FF0000FF" gives red 255, green 0, blue 0 and alpha 255, so opaque red.
            const unsigned long rgba = std::strtoul(std::string(text.substr(8, 8)).c_str(), nullptr, 16);
            color = ImVec4(static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
                           static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f);
            text.remove_prefix(17);
        }
        size_t end = text.find("</color>");
        // Without a closing tag, end is npos, the run takes all the remaining text and the loop
        // stops after drawing it.
        std::string_view run = text.substr(0, end);
        ImGui::PushStyleColor(ImGuiCol_Text, color);
        // The explicit length is required because the view is not terminated at the end of the
        // run.
        ImGui::TextWrapped("%.*s", static_cast<int>(run.size()), run.data());
        ImGui::PopStyleColor();
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 8);
        // The newline after a closing tag must go, or the next opening tag would not be at the
        // front and would be drawn as plain text.
        if (text.starts_with("\n")) text.remove_prefix(1);
    }
}
}  // namespace

void ContentIntegrationTest::Draw() {
    ImGui::TextUnformatted(status.c_str());
    ImGui::Separator();
    ImGui::BeginChild("rows", ImVec2(0, 0), false);
    int id = 0;
    for (IntegrationTestEntry& row : integration_test_entries) {
        ImGui::PushID(++id);
        // The group turns all the runs of a row into one item, so a click on any of its lines
        // toggles the row.
        ImGui::BeginGroup();
        DrawMarkedUp(row.ShownText());
        ImGui::EndGroup();
        if (ImGui::IsItemClicked()) row.Toggle();
        row.update_size = false;
        ImGui::Separator();
        ImGui::PopID();
    }
    // Records the position that UpdateTestResult later uses to decide whether to follow new
    // results.
    TrackScroll(*this);
    ImGui::EndChild();
}

}  // namespace Pebblin::Utils::Debug::Console
