// The house-ad library's panel: a card with a creative's picture and title
// in the game window, below the top edge's title and corner buttons and
// clear of the bottom row of buttons, over the game's own screens but under
// a full-screen ad. It slides in from the right and out again when
// animated; pressing it is the click-through. The game goes on under it.
#pragma once

#include <functional>
#include <string>

namespace platform {

class GameObject;

class HouseAdPanel {
public:
    static constexpr int SORTING_ORDER = 31000;
    static constexpr double SLIDE_SECONDS = 0.3;
    static constexpr float WIDTH = 720.0f;
    static constexpr float HEIGHT = 200.0f;
    // Reference pixels from the screen's top edge to the card's.
    static constexpr float TOP = 380.0f;
    // Where the slide starts: right of the screen.
    static constexpr float OUTSIDE = 1100.0f;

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
    // Reference pixels the card stands right of its place (0 once in).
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
