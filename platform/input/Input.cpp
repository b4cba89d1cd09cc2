/*
 * Turns a queue of pointer events, fed between frames, into a steady per-frame view and into
 * presses on UI or scene objects. BeginFrame applies queued events and marks what is to be
 * dispatched; DispatchPointer must follow in the same frame, because the next BeginFrame clears
 * those marks. Everything lives in one shared state, which the getters read directly. Joystick
 * axes bypass the queue and hold their value until fed again.
 */
#include "platform/input/Input.h"

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/input/TouchJoystick.h"

namespace platform {

namespace {

static_assert(static_cast<int>(Key::COUNT) <= 32, "keys are bits of one word");

enum class EventKind { Down, Move, Up };
struct Event {
    EventKind kind;
    Vec2 position;
};

struct State {
    std::vector<Event> queue;
    bool went_down = false;
    bool went_up = false;
    bool held = false;
    Vec2 position;
    Vec2 press_position;
    // Not owned. The listener added in Install nulls it when the object is removed, so a release
    // is not sent to a dead object.
    GameObject* pressed = nullptr;
    bool down_pending = false;   // a press to dispatch this frame
    bool up_pending = false;
    bool consumed_by_ui = false;
    float horizontal = 0, vertical = 0;
    // Keys gather here while keys_down stays fixed for the frame; BeginFrame moves one into the
    // other. Feeding a key twice between frames counts as one press.
    uint32_t keys_fed = 0;    // bit per Key, fed since the last frame began
    uint32_t keys_down = 0;   // bit per Key, pressed this frame
    Input::Picker picker;
    Input::UiHitTest ui_hit_test;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

bool Input::PointerWentDown() { return S().went_down; }
bool Input::PointerWentUp() { return S().went_up; }
bool Input::PointerHeld() { return S().held; }
Vec2 Input::PointerPosition() { return S().position; }
Vec2 Input::PressPosition() { return S().press_position; }
bool Input::KeyWentDown(Key key) { return (S().keys_down >> static_cast<int>(key)) & 1u; }
void Input::FeedKey(Key key) { S().keys_fed |= 1u << static_cast<int>(key); }
GameObject* Input::PressedObject() { return S().pressed; }
bool Input::PressConsumedByUi() { return S().consumed_by_ui; }
float Input::Horizontal() { return S().horizontal; }
float Input::Vertical() { return S().vertical; }
int Input::ScreenWidth() { return Screen::width; }
int Input::ScreenHeight() { return Screen::height; }
void Input::SetScreenSize(int width, int height) {
    Screen::width = width;
    Screen::height = height;
}

void Input::FeedPointerDown(Vec2 screen) { S().queue.push_back({EventKind::Down, screen}); }
void Input::FeedPointerMove(Vec2 screen) { S().queue.push_back({EventKind::Move, screen}); }
void Input::FeedPointerUp(Vec2 screen) { S().queue.push_back({EventKind::Up, screen}); }
void Input::FeedJoystick(float horizontal, float vertical) {
    auto clamp = [](float v) { return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v); };
    S().horizontal = clamp(horizontal);
    S().vertical = clamp(vertical);
}

void Input::SetPicker(Picker picker) { S().picker = std::move(picker); }
void Input::SetUiHitTest(UiHitTest hit_test) { S().ui_hit_test = std::move(hit_test); }

void Input::BeginFrame() {
    auto& s = S();
    // The window may have been resized or moved to another display.
    TouchJoystick::Screen().Layout(Screen::width, Screen::height, Device::ScreenDpi());
    s.went_down = s.went_up = false;
    s.down_pending = s.up_pending = false;
    s.keys_down = s.keys_fed;
    s.keys_fed = 0;
    // Runs before the queue is read, so in the frame of a release held is still true here and the
    // pressed object survives for DispatchPointerUp. It is cleared one frame later.
    if (!s.held) {
        s.pressed = nullptr;
        s.consumed_by_ui = false;
    }
    // One press and one release per frame at most; later events wait a frame,
    // so a quick tap still shows as down in one frame and up in the next.
    size_t used = 0;
    for (; used < s.queue.size(); ++used) {
        const Event& e = s.queue[used];
        if (e.kind == EventKind::Move) {
            s.position = e.position;
        } else if (e.kind == EventKind::Down) {
            // Stopping, not skipping, keeps the order. For Down, Move, Up, Down, the first frame
            // takes Down and Move, the second takes Up, and the third takes the last Down.
            if (s.went_down || s.went_up) break;
            s.position = s.press_position = e.position;
            s.went_down = s.held = true;
            s.down_pending = true;
        } else {
            if (s.went_up || s.went_down) break;
            // A release with no press before it, for example after Reset, is dropped and does not
            // use up the frame's one release.
            if (!s.held) continue;
            s.position = e.position;
            s.went_up = true;
            s.held = false;
            s.up_pending = true;
        }
    }
    // Removes just the applied events; the one that stopped the loop becomes the first of the next
    // frame.
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<long>(used));
}

void Input::DispatchPointer() {
    auto& s = S();
    if (s.down_pending) {
        s.down_pending = false;
        // The press goes where it began, even when the pointer moved on in the same frame.
        s.consumed_by_ui = s.ui_hit_test && s.ui_hit_test(s.press_position, true);
        s.pressed = nullptr;
        // The picker is asked only when the UI declined the press, so a button hides the objects
        // behind it.
        if (!s.consumed_by_ui && s.picker) s.pressed = s.picker(s.press_position);
        if (s.pressed) Engine::DispatchPointerDown(s.pressed);
    }
    if (s.up_pending) {
        s.up_pending = false;
        // The UI hears of a release only if it took the press, and at the point of release, so it
        // can tell a click from a drag off the element. The result is not needed.
        if (s.consumed_by_ui && s.ui_hit_test) s.ui_hit_test(s.position, false);
        if (s.pressed) Engine::DispatchPointerUp(s.pressed);
    }
}

// Drops queued events, held state and axes but keeps the two callbacks, which other layers set up
// and would otherwise have to install again.
void Input::Reset() {
    auto& s = S();
    Picker picker = std::move(s.picker);
    UiHitTest hit = std::move(s.ui_hit_test);
    s = State{};
    s.picker = std::move(picker);
    s.ui_hit_test = std::move(hit);
}

void Input::Install(std::function<void()> source) {
    static int removed_listener = 0;
    // The id is static, so once a non-zero one is stored, later calls replace the hooks without
    // adding another listener.
    if (!removed_listener)
        removed_listener = Engine::AddRemovedListener([](GameObject* g) {
            if (S().pressed == g) S().pressed = nullptr;
        });
    Engine::SetFrameBeginHook([source = std::move(source)] {
        // The source runs before BeginFrame so that its events count in this frame and not the
        // next.
        if (source) source();
        BeginFrame();
    });
    Engine::SetPointerDispatch([] { DispatchPointer(); });
}

}  // namespace platform
