// The house-ad library's panel: a card with a creative's picture and title
// along the bottom of the game window, over the game's own screens but
// under a full-screen ad. It slides in and out when animated; pressing it
// is the click-through. The game goes on under it.
#pragma once

#include <functional>
#include <string>

namespace platform {

class GameObject;

class HouseAdPanel {
public:
    static constexpr int SORTING_ORDER = 31000;
    static constexpr double SLIDE_SECONDS = 0.3;
    static constexpr float HEIGHT = 260.0f;
    static constexpr float MARGIN = 40.0f;

    HouseAdPanel();
    ~HouseAdPanel();
    HouseAdPanel(const HouseAdPanel&) = delete;
    HouseAdPanel& operator=(const HouseAdPanel&) = delete;

    // Builds the card (replacing one on screen); `on_press` runs when it is pressed.
    void Show(const std::string& texture, const std::string& title, bool animated, std::function<void()> on_press);
    void Hide(bool animated);
    // Real frame seconds: the slide in or out.
    void Step(double dt);
    // On screen or on its way in.
    bool Shown() const { return shown; }
    GameObject* Root() const { return root; }
    // Reference pixels of the card's bottom edge above the screen's (below 0 while sliding).
    float Offset() const;

private:
    void Destroy();
    void Place();

    GameObject* root = nullptr;
    bool shown = false;
    double timer = 0.0;   // seconds of the slide; SLIDE_SECONDS: in place
    int removed_listener = 0;
};

}  // namespace platform
