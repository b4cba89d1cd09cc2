// The console drawn over the game in a real (offscreen) window: a press on
// the open console works its buttons and does not reach the game, typed
// commands run, and F12 shows the unlock field.
#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "tests/console/ConsoleFixture.h"

#include "platform/core/Screen.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/ImGuiLayer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace slidehaul_test {
namespace {

class ConsoleView : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::WindowOptions o;
        o.hidden = true;
        o.width = 540;
        o.height = 960;
        std::string error;
        window = platform::Window::Open(o, &error);
        ASSERT_NE(window, nullptr) << error;
        backend = platform::GlRenderBackend::Create(window->IsGles(), &error);
        ASSERT_NE(backend, nullptr) << error;
        int w = 0, h = 0;
        window->DrawableSize(w, h);
        ASSERT_EQ(w, 540);
        Launch();
        platform::Screen::width = w;
        platform::Screen::height = h;
        platform::Input::SetScreenSize(w, h);
        renderer = std::make_unique<platform::Renderer>(backend.get());
        source = std::make_unique<platform::SdlInputSource>(window->SdlWindow());
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        if (running) app::Runtime::Shutdown();
        running = false;
        renderer.reset();
        source.reset();
        backend.reset();
        window.reset();
        ConsoleFixture::TearDown();
    }
    // Window events, then one frame.
    void Frame() {
        ASSERT_TRUE(source->Poll());
        Frames(1);
    }
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    void Click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window->SdlWindow()));
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
        Frame();
        e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window->SdlWindow()));
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
        Frame();
        pressed_game = platform::Input::PointerWentDown();
        e.type = SDL_MOUSEBUTTONUP;
        Push(e);
        Frame();
    }
    void PushKey(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = sym;
        Push(e);
    }
    // Down on one frame, up on the next.
    void Key(SDL_Scancode scancode, SDL_Keycode sym) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            PushKey(type, scancode, sym);
            Frame();
        }
    }
    void Type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        Push(e);
        Frame();
    }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::GlRenderBackend> backend;
    std::unique_ptr<platform::Renderer> renderer;
    std::unique_ptr<platform::SdlInputSource> source;
    bool pressed_game = false;
};

TEST_F(ConsoleView, APressOnTheOpenConsoleWorksItAndNotTheGame) {
    Console().Show();
    Frame();
    Frame();
    ASSERT_TRUE(platform::ImGuiLayer::Installed());
    // The first tab button sits in the window's top-left corner.
    Click(60, 40);
    // The cast brings both pointers to the base type that ShownTab returns.
    EXPECT_EQ(Console().console.ShownTab(), static_cast<console::ConsoleTab*>(Console().console.content_ads));
    EXPECT_FALSE(pressed_game);
    // Closed, the same press is the game's again.
    Console().Close("");
    Frame();
    Frame();
    Click(60, 40);
    EXPECT_TRUE(pressed_game);
}

TEST_F(ConsoleView, ACommandTypedIntoTheFieldRuns) {
    Console().Show();
    Frame();
    Frame();
    // The command field runs along the bottom of the window.
    Click(270, platform::Screen::height - 40);
    Type("help");
    Key(SDL_SCANCODE_RETURN, SDLK_RETURN);
    EXPECT_EQ(LogsTab().back(), "List of all available commands:\n'close' - Closes console\n'help' - List of all commands");
    // The typing was the console's: the game saw no Return.
    EXPECT_FALSE(platform::Input::KeyWentDown(platform::Key::Return));
}

TEST_F(ConsoleView, FTwelveShowsTheUnlockFieldAndThePhraseOpensIt) {
    Frame();
    Key(SDL_SCANCODE_F12, SDLK_F12);
    ASSERT_TRUE(Console().input_active);
    Frame();
    // No click comes before the typing, so the field must take the keyboard by itself once it is
    // shown.
    Type(PHRASE);
    Key(SDL_SCANCODE_RETURN, SDLK_RETURN);
    EXPECT_TRUE(Console().console_active);
    EXPECT_TRUE(Console().input.input_field.empty());
}

TEST_F(ConsoleView, AfterItsTimeOutTheUnlockFieldComesBackEmpty) {
    Frame();
    Key(SDL_SCANCODE_F12, SDLK_F12);
    Frame();
    Type("not the phrase");
    // Fifteen seconds pass with nothing more typed: the field goes.
    for (int i = 0; i < 20 && Console().input_active; ++i) {
        Frames(60);
        Frame();
    }
    ASSERT_FALSE(Console().input_active);
    Key(SDL_SCANCODE_F12, SDLK_F12);
    ASSERT_TRUE(Console().input_active);
    Frame();
    Type(PHRASE);
    Key(SDL_SCANCODE_RETURN, SDLK_RETURN);
    EXPECT_TRUE(Console().console_active) << "the phrase alone, with nothing left of the last try";
}

TEST_F(ConsoleView, AKeyPressedAndLetGoWithinOneFrameIsSeen) {
    Frame();
    Key(SDL_SCANCODE_F12, SDLK_F12);
    Frame();
    Type(PHRASE);
    // A phone keyboard's Enter: down and up before the next frame.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
    PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN);
    Frame();
    Frame();
    EXPECT_TRUE(Console().console_active);
}

}  // namespace
}  // namespace slidehaul_test
