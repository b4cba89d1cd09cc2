#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppPause.h"
#include "app/Commands.h"
#include "app/QuitPrompt.h"
#include "levelflow/DrivingGroup.h"
#include "levelflow/SettingsPopUp.h"
#include "levelflow/LevelKeys.h"
#include "platform/content/Resources.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/FramePacer.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "services/Pebblin.h"
#include "workshop/BoardCheck.h"

namespace app {

namespace {

constexpr float MAX_FRAME_TIME = 0.1f;   // longer frames (a drag of the window, a breakpoint) are cut to this
constexpr int HEADLESS_FRAMES = 600;
constexpr double PAUSED_WAIT = 0.5;      // seconds a paused game sleeps between looks at its events

constexpr const char* NO_DISPLAY_HELP =
    "slidehaul: no display found, so there is no window; running headless (600 frames unless --frames says otherwise).\n"
    "  To see the game without a display, write a picture of the last frame:\n"
    "    slidehaul --scene Level_001 --frames 120 --screenshot level.png   (make play ARGS='--screenshot level.png')\n"
    "  To play headless: --input FILE replays pointer steps (see the README), and\n"
    "    slidehaul sim Level_001 --swipes content/Solutions/Level_001.json   plays a level from a swipe file.\n"
    "  With a display (an X11 or Wayland session, or xvfb-run), the game opens a window.\n";

volatile std::sig_atomic_t stop_requested = 0;
void OnStopSignal(int) { stop_requested = 1; }

void SetScreen(int width, int height) {
    platform::Screen::width = std::max(1, width);
    platform::Screen::height = std::max(1, height);
    platform::Input::SetScreenSize(platform::Screen::width, platform::Screen::height);
}

}  // namespace

void SetLogLevel(const std::string& level) {
    using platform::LogLevel;
    platform::Log::SetEcho(level != "off");
    platform::Log::SetEchoLevel(level == "info" ? LogLevel::Info : level == "error" ? LogLevel::Error : LogLevel::Warning);
}

bool ParseScreenSize(const std::string& text, int& width, int& height) {
    constexpr int MIN_SIDE = 64, MAX_SIDE = 8192;
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < MIN_SIDE || w > MAX_SIDE || h < MIN_SIDE || h > MAX_SIDE) return false;
    width = w;
    height = h;
    return true;
}

int Run(const RunOptions& options) {
    bool windowed = !options.headless;
    if (windowed && !platform::Window::DisplayAvailable()) {
        std::printf("%s", NO_DISPLAY_HELP);
        windowed = false;
    }
    // A screenshot without a window draws on an offscreen GL context.
    const bool want_gl = windowed || !options.screenshot.empty();
    if (want_gl && !windowed) setenv("SDL_VIDEODRIVER", "offscreen", 0);

    RuntimeOptions runtime_options = options.runtime;
    runtime_options.first_scene = options.scene;
    if (!Runtime::Start(runtime_options)) return 1;
    // The player's open-world group decides once per launch and the saved
    // sound switch applies, both from the saved data: before the first scene
    // when the services run already, else right after the intro has started
    // them. Without the area maps in the content
    // the open world is off, so a won level leads straight to the next one
    // instead of to a missing map; the "test_driving" setting "off" turns it
    // off as well.
    auto decide_driving_group = [] {
        levelflow::DrivingGroup::Decide(!platform::Resources::Exists(Runtime::Content().PathOfBuildIndex(2)) ||
                                        platform::Settings::GetString("test_driving", "on") == "off");
        levelflow::SettingsPopUp::ApplySavedSettings();
    };
    const bool services_first = Pebblin::Pebblin::instance != nullptr;
    if (services_first) decide_driving_group();

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::GlRenderBackend> gl;
    platform::NullRenderBackend null_backend;
    if (want_gl) {
        platform::WindowOptions wo;
        wo.hidden = !windowed;
        if (!windowed) {
            // Headless pictures keep the headless screen, so input scripts hit the same pixels.
            wo.width = platform::Screen::REFERENCE_WIDTH;
            wo.height = platform::Screen::REFERENCE_HEIGHT;
        }
        if (options.width > 0 && options.height > 0) {
            wo.width = options.width;
            wo.height = options.height;
        }
        std::string error;
        window = platform::Window::Open(wo, &error);
        if (window) {
            gl = platform::GlRenderBackend::Create(window->IsGles(), &error);
            if (!gl) window.reset();
        }
        if (!window) {
            std::fprintf(stderr, "slidehaul: cannot draw (%s); running headless\n", error.c_str());
            windowed = false;
        }
    }
    if (window) {
        int w = 0, h = 0;
        window->DrawableSize(w, h);
        SetScreen(w, h);
    } else if (options.width > 0 && options.height > 0) {
        SetScreen(options.width, options.height);
    } else {
        SetScreen(platform::Screen::REFERENCE_WIDTH, platform::Screen::REFERENCE_HEIGHT);
    }
    platform::RenderBackend* backend = gl ? static_cast<platform::RenderBackend*>(gl.get()) : &null_backend;
    // Nothing is drawn without a GL context: no renderer, so headless runs
    // build no frames, sprites or font atlases.
    std::unique_ptr<platform::Renderer> renderer;
    if (gl) renderer = std::make_unique<platform::Renderer>(backend);

    std::unique_ptr<platform::SdlAudioBackend> audio;
    std::unique_ptr<platform::SdlInputSource> input;
    AppPause pause;
    QuitPrompt quit_prompt;
    levelflow::LevelKeys level_keys;
    if (windowed) {
        audio = platform::SdlAudioBackend::Open();
        if (audio) platform::Audio::SetBackend(audio.get());
        input = std::make_unique<platform::SdlInputSource>(window->SdlWindow());
        input->feed_pointer = options.runtime.input_file.empty();
        input->on_resize = [&window](int, int) {
            int w = 0, h = 0;
            window->DrawableSize(w, h);
            SetScreen(w, h);
        };
        input->on_pause = [&pause](bool paused) { pause.Set(paused); };
        platform::Engine::AddSystem(&quit_prompt);
        platform::Engine::AddSystem(&level_keys);
    } else {
        // Ctrl+C or a kill of a headless run ends it like a quit: saved, then exit.
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
    }

    const bool loaded = Runtime::LoadFirstScene(options.scene);
    if (loaded && !services_first) decide_driving_group();
    if (!loaded) {
        platform::Engine::RemoveSystem(&quit_prompt);
        platform::Engine::RemoveSystem(&level_keys);
        platform::Audio::SetBackend(nullptr);
        Runtime::Shutdown();
        return 1;
    }

    const int frames = options.frames >= 0 ? options.frames : (windowed ? 0 : HEADLESS_FRAMES);
    platform::FramePacer pacer(window ? window->RefreshRate() : 0.0);
    double last = platform::Window::Seconds();
    int result = 0;
    // A fixed frame time asks for the same run every time: the workshop's
    // solver then answers on a frame of its own search, not of the clock.
    workshop::BoardCheck::frame_locked = options.fixed_dt > 0;
    for (int frame = 0; frames == 0 || frame < frames;) {
        if (stop_requested) break;
        float dt = options.fixed_dt > 0 ? options.fixed_dt : 1.0f / 60.0f;
        if (input) {
            if (!input->Poll() || quit_prompt.QuitRequested()) break;
            if (pause.Paused()) {
                // Hidden or minimised: no frame, no game time; wake for the events that end it.
                platform::Window::WaitForEvents(PAUSED_WAIT);
                last = platform::Window::Seconds();
                pacer.FrameStarted(last);
                continue;
            }
            if (options.fixed_dt <= 0) {
                double now = platform::Window::Seconds();
                dt = std::clamp(static_cast<float>(now - last), 0.0f, MAX_FRAME_TIME);
                last = now;
            }
        }
        if (!windowed) Runtime::WaitForNetwork();
        Runtime::Step(dt);
        bool last_frame = frames != 0 && frame == frames - 1;
        if (last_frame && !options.screenshot.empty()) {
            std::string error;
            if (platform::Screenshot::Capture(*backend, options.screenshot, &error)) {
                std::printf("slidehaul: wrote %s (%dx%d, %d draw calls)\n", options.screenshot.c_str(), platform::Screen::width,
                            platform::Screen::height, backend->last_draw_calls);
            } else {
                std::fprintf(stderr, "slidehaul: screenshot failed: %s\n", error.c_str());
                result = 1;
            }
        }
        if (window) {
            window->Swap();
            if (windowed) {
                platform::Window::Sleep(pacer.WaitAfterFrame(platform::Window::Seconds()));
                pacer.FrameStarted(platform::Window::Seconds());
            }
        }
        ++frame;
    }
    // A screenshot asked for with no frame limit is taken when the window
    // closes: the last state is drawn once more, since a swapped buffer is gone.
    if (frames == 0 && !options.screenshot.empty()) {
        if (renderer) renderer->Render();
        std::string error;
        if (!platform::Screenshot::Capture(*backend, options.screenshot, &error)) {
            std::fprintf(stderr, "slidehaul: screenshot failed: %s\n", error.c_str());
            result = 1;
        }
    }
    platform::Engine::RemoveSystem(&quit_prompt);
    platform::Engine::RemoveSystem(&level_keys);
    platform::Audio::SetBackend(nullptr);
    audio.reset();
    Runtime::Shutdown();
    if (!windowed) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    renderer.reset();
    input.reset();
    gl.reset();
    window.reset();
    return windowed ? result : Runtime::WithSaveStatus(result);
}

}  // namespace app
