#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include "platform/input/Input.h"

namespace platform {

TouchJoystick& SdlInputSource::Joystick() {
    static TouchJoystick stick;
    return stick;
}

SdlInputSource::SdlInputSource(void* sdl_window) : window(sdl_window) {}

Vec2 SdlInputSource::ToScreen(float window_x, float window_y) const {
    auto* w = static_cast<SDL_Window*>(window);
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
    return {window_x * sx, static_cast<float>(dh) - window_y * sy};
}

Vec2 SdlInputSource::AxesFromKeys(bool left, bool right, bool up, bool down) {
    Vec2 a{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    // Diagonals are no faster than straight lines.
    if (a.SqrLength() > 1.0f) a = a.Normalized();
    return a;
}

void SdlInputSource::PointerDown(Vec2 p) {
    TouchJoystick& stick = Joystick();
    if (stick.enabled && Vec2::Distance(p, stick.centre) <= stick.radius) {
        // A press on the stick steers; it does not reach the UI or the scene.
        stick_drag = true;
        stick.held = true;
        PointerMove(p);
        return;
    }
    pointer_down = true;
    if (feed_pointer) Input::FeedPointerDown(p);
}

void SdlInputSource::PointerMove(Vec2 p) {
    TouchJoystick& stick = Joystick();
    if (stick_drag) {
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
    if (!pointer_down) return;
    pointer_down = false;
    if (feed_pointer) Input::FeedPointerUp(p);
}

void SdlInputSource::FeedAxes() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    key_axes = AxesFromKeys(keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A], keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D],
                            keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W], keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S]);
    Vec2 axes = stick_drag ? Joystick().knob : key_axes;
    // Only changes are fed, so a replayed script's joystick is not overwritten.
    if (axes == last_fed) return;
    last_fed = axes;
    Input::FeedJoystick(axes.x, axes.y);
}

bool SdlInputSource::Poll() {
    bool keep_running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: keep_running = false; break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE) keep_running = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && on_resize) on_resize(e.window.data1, e.window.data2);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    PointerDown(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) PointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    PointerUp(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int dw = 1, dh = 1;
                SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window), &dw, &dh);
                Vec2 p{e.tfinger.x * static_cast<float>(dw), (1.0f - e.tfinger.y) * static_cast<float>(dh)};
                if (e.type == SDL_FINGERDOWN) PointerDown(p);
                else if (e.type == SDL_FINGERMOTION) PointerMove(p);
                else PointerUp(p);
                break;
            }
            default: break;
        }
    }
    FeedAxes();
    return keep_running;
}

}  // namespace platform
