// The game in a web browser: the data directory is mounted from IndexedDB
// first, then the runtime starts on a WebGL 2 canvas and every frame runs
// from the browser's main loop. The page (shell.html) passes the first scene
// in the address (?scene=Level_001) and reads a few facts through the
// exported slidehaul_* functions.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppPause.h"
#include "app/Commands.h"
#include "levelflow/DrivingGroup.h"
#include "levelflow/LevelKeys.h"
#include "levelflow/SettingsPopUp.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/content/Resources.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/ResolutionScaler.h"
#include "platform/render/Window.h"
#include "platform/store/Files.h"
#include "platform/store/Preferences.h"
#include "platform/store/WebFileSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiElement.h"

extern "C" void slidehaul_keep_audio_helpers();

namespace {

constexpr const char* CONTENT_DIR = "/content";
constexpr const char* DATA_DIR = "/data";
// Seconds. Longer gaps between frames are cut to this, so a stall of 3 s advances the game by only
// 0.1 s.
constexpr float MAX_FRAME_TIME = 0.1f;

struct Game {
    std::string scene = "0";
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::GlRenderBackend> gl;
    std::unique_ptr<platform::Renderer> renderer;
    std::unique_ptr<platform::SdlAudioBackend> audio;
    std::unique_ptr<platform::SdlInputSource> input;
    app::AppPause pause;
    levelflow::LevelKeys level_keys;
    platform::ResolutionScaler scaler;
    bool fixed_scale = false;
    int scale_changes = 0;
    double last = 0.0;
    double started = 0.0;
    // Negative until the first frame has been swapped; Frame uses that to report to the page just
    // once.
    double first_frame_ms = -1.0;
    long frames = 0;
    double work_ms_total = 0.0;
    double work_ms_max = 0.0;
    // Owns the characters behind the pointer that the exported functions return. The next call to
    // either text function overwrites it, so the page has to copy the text before it asks again.
    std::string answer;  // the last text handed to the page
};

Game& TheGame() {
    static Game game;
    return game;
}

// Keeps both sides at one pixel or more, even when the canvas has collapsed to nothing, and gives
// input the same size as the screen.
void SetScreen(int width, int height) {
    platform::Screen::width = std::max(1, width);
    platform::Screen::height = std::max(1, height);
    platform::Input::SetScreenSize(platform::Screen::width, platform::Screen::height);
}

void Frame() {
    Game& g = TheGame();
    if (!g.input->Poll()) return;
    const double now = emscripten_get_now() / 1000.0;
    if (g.pause.Paused()) {
        g.last = now;
        return;
    }
    const float dt = std::clamp(static_cast<float>(now - g.last), 0.0f, MAX_FRAME_TIME);
    if (!g.fixed_scale && g.frames > 0 && g.scaler.FrameTook(now - g.last)) {
        g.gl->SetSceneScale(g.scaler.Scale());
        ++g.scale_changes;
    }
    g.last = now;
    app::Runtime::Step(dt);
    g.window->Swap();
    const double done = emscripten_get_now();
    const double work = done - now * 1000.0;
    ++g.frames;
    g.work_ms_total += work;
    g.work_ms_max = std::max(g.work_ms_max, work);
    if (g.first_frame_ms < 0) {
        g.first_frame_ms = done - g.started;
        EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    }
}

// kind: "scene" (the first scene is not in the content), "graphics" (no
// WebGL 2 to draw with) or "start"; the page shows each its own way.
void Fail(const char* kind, const std::string& message) {
    std::fprintf(stderr, "slidehaul: %s\n", message.c_str());
    EM_ASM({ if (Module.onFatal) Module.onFatal(UTF8ToString($0), UTF8ToString($1)); }, kind, message.c_str());
}

void StartGame() {
    Game& g = TheGame();
    g.started = emscripten_get_now();
    app::RuntimeOptions options;
    options.content_dir = CONTENT_DIR;
    options.data_dir = DATA_DIR;
    if (!app::Runtime::Start(options)) return Fail("start", "the game could not start");
    levelflow::DrivingGroup::Decide(
        !platform::Resources::Exists(app::Runtime::Content().PathOfBuildIndex(2)) ||
        platform::Settings::GetString("test_driving", "on") == "off");
    levelflow::SettingsPopUp::ApplySavedSettings();

    platform::WindowOptions wo;
    wo.width = EM_ASM_INT({ return Module.canvas.clientWidth || 540; });
    wo.height = EM_ASM_INT({ return Module.canvas.clientHeight || 960; });
    std::string error;
    g.window = platform::Window::Open(wo, &error);
    if (g.window) g.gl = platform::GlRenderBackend::Create(g.window->IsGles(), &error);
    if (!g.gl) return Fail("graphics", "WebGL 2 is not available: " + error);
    int w = 0, h = 0;
    g.window->DrawableSize(w, h);
    SetScreen(w, h);
    g.renderer = std::make_unique<platform::Renderer>(g.gl.get());
    g.audio = platform::SdlAudioBackend::Open();
    if (g.audio) platform::Audio::SetBackend(g.audio.get());
    g.input = std::make_unique<platform::SdlInputSource>(g.window->SdlWindow());
    g.input->on_resize = [](int, int) {
        int dw = 0, dh = 0;
        TheGame().window->DrawableSize(dw, dh);
        SetScreen(dw, dh);
    };
    // The page says when it is hidden (no frames run then, so no window
    // event would arrive in time) or when a phone is held sideways.
    platform::Engine::AddSystem(&g.level_keys);
    if (!app::Runtime::LoadFirstScene(g.scene)) return Fail("scene", "scene " + g.scene + " is not in the content");
    g.last = emscripten_get_now() / 1000.0;
    emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace

extern "C" {

// {"active": bool, "x": .., "y": ..} in screen pixels (origin at the bottom
// left) of a UI element's centre (and its "rect": x, y, width, height) or an
// object's point through the main camera; {"found": false} when there is no
// such object.
EMSCRIPTEN_KEEPALIVE const char* slidehaul_object_point(const char* path) {
    nlohmann::json out = {{"found", false}};
    if (platform::GameObject* g = platform::Engine::Find(path, true)) {
        out["found"] = true;
        out["active"] = g->ActiveInHierarchy();
        // A UI element is measured by its rectangle, anything else through the main camera. With
        // neither, the answer has no x, y or visible.
        if (auto* element = g->GetComponent<platform::UiElement>()) {
            const platform::ScreenRect r = element->Rect();
            const platform::Vec2 c = r.Center();
            out["x"] = c.x;
            out["y"] = c.y;
            out["rect"] = {r.x, r.y, r.width, r.height};
            out["visible"] = element->Visible();
        } else if (const platform::Camera* camera = platform::Camera::Main()) {
            const platform::Vec3 s = camera->WorldToScreenPoint(g->transform.Position());
            out["x"] = s.x;
            out["y"] = s.y;
            // A depth of zero or less is not in front of the camera, even though x and y still
            // hold numbers.
            out["visible"] = s.z > 0;
        }
        if (auto* label = g->GetComponent<platform::Label>()) out["text"] = label->text;
    }
    out["screen"] = {platform::Screen::width, platform::Screen::height};
    // Stored first because the pointer must stay valid after this function returns.
    TheGame().answer = out.dump();
    return TheGame().answer.c_str();
}

// The page is hidden or closed (`hidden`), or shows a picture over the game:
// the game pauses; a hidden page also writes what is not saved yet and
// copies it to the browser's storage.
EMSCRIPTEN_KEEPALIVE void slidehaul_page_pause(int paused, int hidden) {
    Game& g = TheGame();
    g.pause.Set(paused != 0);
    if (hidden) {
        platform::Preferences::Save();
        platform::WebFileSystem::Persist();
    }
}

// A saved whole number, or `fallback` when it was never saved.
EMSCRIPTEN_KEEPALIVE int slidehaul_pref_int(const char* key, int fallback) {
    return platform::Preferences::GetInt(key, fallback);
}

// Frames run, the time to the first one, frame work times and the copies of
// the saved data to the browser's storage.
EMSCRIPTEN_KEEPALIVE const char* slidehaul_stats() {
    const Game& g = TheGame();
    nlohmann::json out = {{"frames", g.frames},
                          {"first_frame_ms", g.first_frame_ms},
                          {"mean_frame_work_ms", g.frames ? g.work_ms_total / static_cast<double>(g.frames) : 0.0},
                          {"max_frame_work_ms", g.work_ms_max},
                          {"scene_scale", g.gl ? g.gl->SceneScale() : 1.0f},
                          {"scale_changes", g.scale_changes},
                          {"paused", g.pause.Paused()},
                          {"persists_started", platform::WebFileSystem::PersistsStarted()},
                          {"persists_finished", platform::WebFileSystem::PersistsFinished()},
                          {"last_persist_failed", platform::WebFileSystem::LastPersistFailed()}};
    std::error_code ec;
    nlohmann::json files = nlohmann::json::object();
    for (const auto& entry : std::filesystem::directory_iterator(DATA_DIR, ec))
        if (entry.is_regular_file(ec)) files[entry.path().filename().string()] = entry.file_size(ec);
    out["data_files"] = files;
    TheGame().answer = out.dump();
    return TheGame().answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    slidehaul_keep_audio_helpers();
    std::string log_level = "warning";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--scene") TheGame().scene = argv[i + 1];
        if (std::string(argv[i]) == "--log-level") log_level = argv[i + 1];
    }
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--fixed-scale") TheGame().fixed_scale = true;
    app::SetLogLevel(log_level);
    platform::Files::SetFileSystem(&platform::WebFileSystem::Instance());
    platform::WebFileSystem::Mount(DATA_DIR, [](bool, const std::string&) { StartGame(); });
    return 0;
}
