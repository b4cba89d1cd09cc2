// The game's window and its GL context (SDL2): OpenGL 3.3 core, else OpenGL
// ES 3.0. With SDL_VIDEODRIVER=offscreen it opens with no display at all.
// SDL stays out of this header.
#pragma once

#include <memory>
#include <string>

namespace platform {

struct WindowOptions {
    int width = 540;    // portrait 9:16
    int height = 960;
    std::string title = "Slidehaul";
    bool hidden = false;
    bool prefer_gles = false;
    bool vsync = true;
};

class Window {
public:
    // Null (with the reason) when no window or context can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    // A display to open a window on: an X11 or Wayland session, or a video
    // driver chosen through SDL_VIDEODRIVER.
    static bool DisplayAvailable();
    // SDL's high-resolution clock, in seconds.
    static double Seconds();
    // Gives the processor back for about this long.
    static void Sleep(double seconds);
    // Sleeps until an event arrives or the time is up (a paused game waits here).
    static void WaitForEvents(double seconds);
    ~Window();

    void Swap();
    // Makes this window's GL context the current one (after another was made).
    void MakeCurrent();
    void DrawableSize(int& width, int& height) const;
    bool IsGles() const { return gles; }
    // Refreshes per second of the display the window is on; 0 when unknown.
    double RefreshRate() const;
    // The driver took a swap interval: swaps wait for the display.
    bool SwapsWaitForDisplay() const { return vsync; }
    std::string GlRendererName() const;
    void* SdlWindow() const { return window; }

private:
    Window() = default;
    void* window = nullptr;
    void* context = nullptr;
    bool gles = false;
    bool vsync = false;
};

}  // namespace platform
