/*
 * Builds the card as engine objects under one root and slides it by a single timer. Show replaces
 * any earlier card, Step has to be called each frame to move the timer, and Place turns the timer
 * into the card's offset. The shown flag gives the direction: while it is false and a root still
 * exists, the card is on its way out, and Step destroys it at the end.
 */
#include "platform/native/HouseAdPanel.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/native/NativeViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

constexpr Color PANEL_CARD = {1.0f, 0.97f, 0.88f, 1.0f};
constexpr Color PANEL_INK = {0.12f, 0.10f, 0.20f, 1.0f};
constexpr Color PANEL_TAG = {0.98f, 0.80f, 0.26f, 1.0f};

using native_views::Child;
using native_views::Element;

}  // namespace

HouseAdPanel::HouseAdPanel() {
    // The engine may remove the root without this panel asking; forgetting the pointer here keeps
    // later calls from using a dead object.
    removed_listener = Engine::AddRemovedListener([this](GameObject* g) {
        if (g == root) {
            root = nullptr;
            shown = false;
        }
    });
}

HouseAdPanel::~HouseAdPanel() {
    Destroy();
    // The listener captures this panel, so it must not outlive it.
    Engine::RemoveRemovedListener(removed_listener);
}

void HouseAdPanel::Show(const std::string& texture, const std::string& title, bool animated, std::function<void()> on_press) {
    Destroy();
    root = Engine::CreateObject("HouseAdPanel");
    Engine::DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sorting_order = SORTING_ORDER;

    GameObject* card = Child("Card", root);
    auto* button = Element<Button>(card, {0.5f, 1.0f}, {}, {WIDTH, HEIGHT});
    // With the pivot on the top edge, the vertical offset set in Place measures from the screen's
    // top to the card's top.
    button->pivot = {0.5f, 1.0f};
    button->on_click.AddListener([press = std::move(on_press)] {
        if (press) press();
    });
    auto* background = card->AddComponent<Image>();
    background->sprite = "rounded";
    background->color = PANEL_CARD;
    background->raycast_target = true;

    // With a height of 200 the picture is 170 wide and spans 15 to 185. The text is 470 wide and
    // centred at 170 + 45 + 235 = 450, so it runs from 215 to 685 of the card's 720.
    const float side = HEIGHT - 30.0f;
    const float text_width = WIDTH - side - 80.0f;
    const float text_x = side + 45.0f + text_width / 2;
    auto* picture = Element<Image>(Child("Picture", card), {0.0f, 0.5f}, {15.0f + side / 2, 0}, {side, side});
    picture->sprite = texture;
    auto* label = Element<Label>(Child("Title", card), {0.0f, 0.5f}, {text_x, 15}, {text_width, 70});
    label->text = title;
    label->font_size = 48;
    label->color = PANEL_INK;
    label->alignment = Label::ALIGN_LEFT;
    auto* tag = Element<Image>(Child("Tag", card), {1.0f, 1.0f}, {-50, -30}, {72, 40});
    tag->sprite = "rounded";
    tag->color = PANEL_TAG;
    auto* tag_text = Element<Label>(Child("TagText", tag->game_object), {0.5f, 0.5f}, {}, {72, 40});
    tag_text->text = "Ad";
    tag_text->font_size = 28;
    tag_text->color = PANEL_INK;
    auto* hint = Element<Label>(Child("Play", card), {0.0f, 0.5f}, {text_x, -50}, {text_width, 50});
    hint->text = "Tap to see it";
    hint->font_size = 32;
    hint->color = {0.35f, 0.3f, 0.3f, 1};
    hint->alignment = Label::ALIGN_LEFT;

    shown = true;
    // A card that is not animated starts with the slide already complete.
    timer = animated ? 0.0 : SLIDE_SECONDS;
    Place();
}

void HouseAdPanel::Hide(bool animated) {
    if (!root) return;
    // A second Hide while the card is sliding out removes it at once, even when animated.
    if (!animated || !shown) {
        Destroy();
        return;
    }
    // The timer is kept, so a card hidden halfway in turns back from where it stands.
    shown = false;
    timer = std::min(timer, SLIDE_SECONDS);
}

void HouseAdPanel::Step(double dt) {
    if (!root) return;
    if (shown) {
        timer = std::min(timer + std::max(dt, 0.0), SLIDE_SECONDS);
    } else {
        timer -= std::max(dt, 0.0);
        if (timer <= 0.0) {
            Destroy();
            return;
        }
    }
    Place();
}

float HouseAdPanel::Offset() const {
    // Halfway through, at 0.15 seconds, t is 0.5 and eased is 0.75, which leaves 275 of the 1100
    // pixels to go. On the way out the same curve runs backwards.
    const double t = std::clamp(timer / SLIDE_SECONDS, 0.0, 1.0);
    // Eased: quick to start, gentle to land.
    const double eased = 1.0 - (1.0 - t) * (1.0 - t);
    return static_cast<float>(OUTSIDE * (1.0 - eased));
}

void HouseAdPanel::Place() {
    if (!root) return;
    // Only the card carries a Button among the root's children, which is how it is found.
    for (Transform* child : root->transform.Children())
        if (auto* card = child->game_object->GetComponent<Button>()) card->offset = {Offset(), -TOP};
}

void HouseAdPanel::Destroy() {
    if (root) Engine::Destroy(root);
    root = nullptr;
    shown = false;
    timer = 0.0;
}

}  // namespace platform
