// One tab of the debug console's window. The window steps every tab each
// frame, shown or not; drawing is separate (ConsoleView) and only happens
// while the window is on screen.
#pragma once

#include <string>

namespace Pebblin::Utils::Debug::Console {

class ConsoleTab {
public:
    explicit ConsoleTab(std::string name) : name(std::move(name)) {}
    virtual ~ConsoleTab() = default;
    ConsoleTab(const ConsoleTab&) = delete;
    ConsoleTab& operator=(const ConsoleTab&) = delete;

    std::string name;   // "Tab-" + the tab's name
    bool shown = false;
    // Asks the view to move the tab's scroll view to its left edge once.
    bool scroll_to_left = false;

    // Once, before the first Update.
    virtual void Start() {}
    virtual void Update(double /*dt*/) {}
    // The tab became the one shown.
    virtual void OnShown() {}
    // Draws the tab's content into the current window (ConsoleView.cpp).
    virtual void Draw() = 0;

    bool started = false;
};

}  // namespace Pebblin::Utils::Debug::Console
