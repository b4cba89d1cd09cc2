/*
 * Builds the quit question as a tree of interface objects when Escape is pressed and destroys it
 * when the player goes on. The root pointer is the open state: null means closed. Quitting only
 * raises a flag that the frame loop reads through QuitRequested, and nothing here lowers it again.
 */
#include "app/QuitPrompt.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenCoverMark.h"

namespace app {

namespace {

constexpr int SORTING_ORDER = 1000;   // over every canvas of the game

// Returns the label so that the caller can still place it, as the panel's title does.
platform::Label* AddLabel(platform::GameObject* parent, const std::string& text, float font_size, platform::Vec2 size) {
    platform::GameObject* g = platform::Engine::CreateObject("Label", &parent->transform);
    auto* label = g->AddComponent<platform::Label>();
    label->text = text;
    label->font_size = font_size;
    label->size = size;
    label->color = {1, 1, 1, 1};
    label->outline = true;
    return label;
}

// The button and its picture share one object, with the text on a child. The text box is 10 units
// smaller than the button in each direction.
platform::Button* AddButton(platform::GameObject* parent, const char* name, const std::string& text, platform::Vec2 offset,
                            platform::Color color) {
    platform::GameObject* g = platform::Engine::CreateObject(name, &parent->transform);
    auto* button = g->AddComponent<platform::Button>();
    button->offset = offset;
    button->size = {330, 150};
    auto* image = g->AddComponent<platform::Image>();
    image->sprite = "rounded";
    image->color = color;
    AddLabel(g, text, 52, {320, 140});
    return button;
}

}  // namespace

QuitPrompt::QuitPrompt() {
    // The engine may remove the panel without Close being called. Clearing root then keeps IsOpen
    // truthful and stops Close from destroying an object that is gone.
    removed_listener = platform::Engine::AddRemovedListener([this](platform::GameObject* g) {
        if (g == root) root = nullptr;
    });
}

// The listener captures this, so it must not outlive the prompt.
QuitPrompt::~QuitPrompt() { platform::Engine::RemoveRemovedListener(removed_listener); }

void QuitPrompt::AfterUpdate(float /*dt*/) {
    using platform::Input;
    using platform::Key;
    // Escape is looked at first: if both keys go down in one frame, an open panel closes and the
    // game does not quit. Return does nothing while the panel is closed.
    if (Input::KeyWentDown(Key::Escape)) {
        if (IsOpen()) Close();
        else Open();
    } else if (IsOpen() && Input::KeyWentDown(Key::Return)) {
        quit_requested = true;
    }
}

void QuitPrompt::Open() {
    // A second call keeps the panel already up; another root would leave the first one without an
    // owner.
    if (root) return;
    root = platform::Engine::CreateObject(OBJECT_NAME);
    root->AddComponent<platform::Canvas>()->sorting_order = SORTING_ORDER;
    root->AddComponent<platform::ScreenCoverMark>();

    // A pressable shade over the whole screen takes every press the panel does not.
    platform::GameObject* shade = platform::Engine::CreateObject("Shade", &root->transform);
    // The button has no click listener: it only has to catch presses, and its size reaches well
    // past the screen edges.
    shade->AddComponent<platform::Button>()->size = {20000, 20000};
    shade->AddComponent<platform::Image>()->color = {0.05f, 0.05f, 0.1f, 0.6f};

    platform::GameObject* panel = platform::Engine::CreateObject("Panel", &root->transform);
    auto* back = panel->AddComponent<platform::Image>();
    back->sprite = "rounded";
    back->color = {0.16f, 0.32f, 0.55f, 1.0f};
    back->size = {860, 560};
    // The panel's picture takes no presses itself, so one between the buttons falls to the shade.
    back->raycast_target = false;
    AddLabel(panel, "Quit the game?", 72, {800, 140})->offset = {0, 130};
    // The two buttons sit 400 units apart and are 330 wide, which leaves a gap of 70. Quitting
    // leaves the panel up, as the loop ends by itself.
    AddButton(panel, "Quit", "Quit", {-200, -110}, {0.94f, 0.28f, 0.44f, 1.0f})->on_click.AddListener([this] { quit_requested = true; });
    AddButton(panel, "KeepPlaying", "Keep playing", {200, -110}, {0.02f, 0.7f, 0.5f, 1.0f})->on_click.AddListener([this] { Close(); });
}

void QuitPrompt::Close() {
    if (!root) return;
    platform::Engine::Destroy(root);
    // Cleared at once, so IsOpen is false straight away and the next Escape opens a new panel.
    root = nullptr;
}

}  // namespace app
