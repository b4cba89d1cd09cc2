/*
 * Translates SDL window events into calls on Input, once per Poll. Mouse and finger events share
 * one path, PointerDown, PointerMove and PointerUp, which decides at the press whether it drags
 * the stick or acts as the pointer, and keeps to that until release. Key presses are fed as they
 * arrive, while steering is worked out after the event queue is empty, from the keys held and the
 * stick's knob.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/input/ScreenCover.h"

namespace platform {

TouchJoystick& SdlInputSource::Joystick() { return TouchJoystick::Screen(); }

SdlInputSource::SdlInputSource(void* sdl_window) : window(sdl_window) {}

// Window units differ from drawable pixels on high-density displays. With an 800x600 window and a
// 1600x1200 drawable, (100, 50) scales to (200, 100) and flips to (200, 1100). The max guards the
// division against a window of zero size.
Vec2 SdlInputSource::ToScreen(float window_x, float window_y) const {
    auto* w = static_cast<SDL_Window*>(window);
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
    return {window_x * sx, static_cast<float>(dh) - window_y * sy};
}

// Opposite keys cancel to 0. Right and up give (1, 1), whose squared length 2 is over the limit,
// so it becomes about (0.71, 0.71).
Vec2 SdlInputSource::AxesFromKeys(bool left, bool right, bool up, bool down) {
    Vec2 a{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    // Diagonals are no faster than straight lines.
    if (a.SqrLength() > 1.0f) a = a.Normalized();
    return a;
}

void SdlInputSource::PointerDown(Vec2 p) {
    TouchJoystick& stick = Joystick();
    if (stick.Shown() && Vec2::Distance(p, stick.centre) <= stick.radius) {
        // A press on the stick steers; it does not reach the UI or the scene.
        stick_drag = true;
        stick.held = true;
        // Sets the knob from the press itself, so steering starts without waiting for a move;
        // stick_drag must already be set or this would go to the pointer branch.
        PointerMove(p);
        return;
    }
    pointer_down = true;
    if (feed_pointer) Input::FeedPointerDown(p);
}

void SdlInputSource::PointerMove(Vec2 p) {
    TouchJoystick& stick = Joystick();
    if (stick_drag) {
        // The offset in radii is the axis value: with a radius of 150, a thumb 75 pixels right of
        // the centre gives (0.5, 0). Beyond the ring it is cut to length 1, so the drag goes on
        // outside with full deflection.
        Vec2 d = (p - stick.centre) / std::max(stick.radius, 1.0f);
        if (d.SqrLength() > 1.0f) d = d.Normalized();
        stick.knob = d;
        return;
    }
    if (pointer_down && feed_pointer) Input::FeedPointerMove(p);
}

void SdlInputSource::PointerUp(Vec2 p) {
    if (stick_drag) {
        stick_drag = false;
        Joystick().held = false;
        Joystick().knob = {};
        return;
    }
    // Reached without a press when FeedAxes has already ended a stick drag; the late release must
    // not become a pointer release.
    if (!pointer_down) return;
    pointer_down = false;
    if (feed_pointer) Input::FeedPointerUp(p);
}

void SdlInputSource::FeedAxes() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    key_axes = AxesFromKeys(keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A], keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D],
                            keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W], keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S]);
    // Only the drag ends. The finger stays tracked, so its later moves and lift do nothing, and
    // the stick needs a new press once the cover is gone.
    if (stick_drag && !Joystick().Shown()) {
        // A pop-up opened under the thumb: the drag ends there.
        stick_drag = false;
        Joystick().held = false;
        Joystick().knob = {};
    }
    Vec2 axes = stick_drag ? Joystick().knob : key_axes;
    // Silences the keys too. As this differs from the last fed value, one zero is sent when a
    // cover appears and the car does not keep steering.
    if (ScreenCover::Any()) axes = {};
    // Only changes are fed, so a replayed script's joystick is not overwritten.
    if (axes == last_fed) return;
    last_fed = axes;
    Input::FeedJoystick(axes.x, axes.y);
}

// Follows a single finger by its id from touch to lift; events of other fingers fall out at the id
// check.
void SdlInputSource::FingerEvent(uint32_t type, int64_t finger, Vec2 p) {
    if (type == SDL_FINGERDOWN) {
        if (pointer_down || stick_drag) return;   // a second finger, or the mouse holds the pointer
        finger_down = true;
        finger_id = finger;
        PointerDown(p);
        return;
    }
    if (!finger_down || finger != finger_id) return;
    if (type == SDL_FINGERMOTION) {
        PointerMove(p);
    } else {
        // Anything that is neither down nor motion counts as the lift; Poll passes only the three
        // finger types.
        finger_down = false;
        PointerUp(p);
    }
}

namespace {

// Matches key symbols, which follow the keyboard layout, while FeedAxes reads scancodes, which
// follow the key's position. For a key the game does not use, the output is left unset and must
// not be read.
bool GameKey(SDL_Keycode sym, Key& key) {
    switch (sym) {
        case SDLK_LEFT: key = Key::Left; return true;
        case SDLK_RIGHT: key = Key::Right; return true;
        case SDLK_UP: key = Key::Up; return true;
        case SDLK_DOWN: key = Key::Down; return true;
        case SDLK_TAB: key = Key::Tab; return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: key = Key::Escape; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = Key::Return; return true;
        case SDLK_z: key = Key::Z; return true;
        case SDLK_r: key = Key::R; return true;
        case SDLK_h: key = Key::H; return true;
        default: return false;
    }
}

}  // namespace

bool SdlInputSource::Poll() {
    bool keep_running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // Only the flag changes: the remaining events are still handled, and nothing sets it
            // back to true.
            case SDL_QUIT: keep_running = false; break;
            case SDL_KEYDOWN: {
                Key key;
                // Auto-repeat is filtered out so that holding a key counts as one press.
                if (!e.key.repeat && GameKey(e.key.keysym.sym, key)) Input::FeedKey(key);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (on_resize) on_resize(e.window.data1, e.window.data2);
                        break;
                    // Hiding and minimising both report true, so the callback may get the same
                    // value twice in a row and must cope with that.
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (on_pause) on_pause(true);
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                        if (on_pause) on_pause(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE: keep_running = false; break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (on_pause) on_pause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (on_pause) on_pause(false);
                break;
            case SDL_APP_TERMINATING: keep_running = false; break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as a mouse event with this special id; taking it
                // would handle the same touch twice. While a finger holds the pointer, the real
                // mouse is ignored as well.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !finger_down)
                    PointerDown(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && !finger_down)
                    PointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !finger_down)
                    PointerUp(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int dw = 1, dh = 1;
                SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window), &dw, &dh);
                // SDL gives finger positions as fractions of the window from the top left, so
                // ToScreen does not apply. On a 1600x1200 drawable, (0.25, 0.25) becomes (400,
                // 900).
                Vec2 p{e.tfinger.x * static_cast<float>(dw), (1.0f - e.tfinger.y) * static_cast<float>(dh)};
                FingerEvent(e.type, e.tfinger.fingerId, p);
                break;
            }
            default: break;
        }
    }
    // Comes after the loop because polling is what refreshes SDL's keyboard state and the knob.
    FeedAxes();
    return keep_running;
}

}  // namespace platform
