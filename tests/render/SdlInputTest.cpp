// SDL events of an offscreen window reach platform::Input as the pointer,
// in drawable pixels with the origin at the bottom left.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenCover.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Window.h"

using namespace platform;

namespace {

// Each test pushes made-up SDL events, lets Poll take them off SDL's queue, then calls
// Engine::Step before asking Input what the game would see in that frame. Positions are pushed in
// units of the hidden 300 by 600 window and checked in drawable pixels. Input, the engine, the
// joystick and the screen covers are shared by the whole process, so TearDown resets them to keep
// one test from leaking into the next.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a video driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions o;
        o.hidden = true;
        o.width = 300;
        o.height = 600;
        std::string error;
        window = Window::Open(o, &error);
        ASSERT_NE(window, nullptr) << error;
        Input::Reset();
        Input::Install();
        // Opening a window can queue events of its own. Pumping first brings them into the queue,
        // so that the flush drops them and the first Poll sees only what a test pushed.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        Engine::Reset();
        Input::Reset();
        SdlInputSource::Joystick() = {};
        ScreenCover::Clear();
    }
    // SDL_Event is a union, so the fields filled in must match the type. SDL copies the event when
    // it is pushed, so the local may go out of scope.
    static void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = 0;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = 0;
        }
        SDL_PushEvent(&e);
    }
    // Outlives the source each test makes on its window, as locals of the test body go first.
    std::unique_ptr<Window> window;
};

TEST_F(SdlInputTest, MouseBecomesThePointerWithABottomLeftOrigin) {
    SdlInputSource source(window->SdlWindow());
    int dw = 0, dh = 0;
    window->DrawableSize(dw, dh);
    PushMouse(SDL_MOUSEBUTTONDOWN, 30, 100);
    ASSERT_TRUE(source.Poll());
    Engine::Step(0.02f);
    EXPECT_TRUE(Input::PointerWentDown());
    // SDL counts y down from the top. With a 300 by 600 drawable, (30, 100) becomes (30, 500); at
    // twice the pixels it becomes (60, 1000).
    Vec2 p = Input::PointerPosition();
    EXPECT_NEAR(p.x, 30.0f * dw / 300.0f, 0.5f);
    EXPECT_NEAR(p.y, dh - 100.0f * dh / 600.0f, 0.5f);

    PushMouse(SDL_MOUSEMOTION, 130, 100);
    PushMouse(SDL_MOUSEBUTTONUP, 130, 100);
    ASSERT_TRUE(source.Poll());
    Engine::Step(0.02f);
    EXPECT_TRUE(Input::PointerWentUp());
    EXPECT_NEAR(Input::PointerPosition().x, 130.0f * dw / 300.0f, 0.5f);
}

TEST_F(SdlInputTest, DragOnTheOnScreenJoystickSteersInsteadOfPressing) {
    SdlInputSource source(window->SdlWindow());
    TouchJoystick& stick = SdlInputSource::Joystick();
    stick.enabled = true;
    // Converted to the pointer's space, so the press at (100, 500) lands on the centre and only
    // the motion deflects the stick.
    stick.centre = source.ToScreen(100, 500);
    stick.radius = 80;
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 500);
    PushMouse(SDL_MOUSEMOTION, 100 + 200, 500);   // beyond the rim: full right
    ASSERT_TRUE(source.Poll());
    Engine::Step(0.02f);
    EXPECT_FALSE(Input::PointerWentDown()) << "the stick took the press";
    // At one pixel per unit the drag is 200 / 80 = 2.5 radii long, yet the axis stops at 1.
    EXPECT_NEAR(Input::Horizontal(), 1.0f, 1e-3f);
    EXPECT_NEAR(Input::Vertical(), 0.0f, 1e-3f);
    PushMouse(SDL_MOUSEBUTTONUP, 300, 500);
    ASSERT_TRUE(source.Poll());
    Engine::Step(0.02f);
    EXPECT_NEAR(Input::Horizontal(), 0.0f, 1e-3f);
}

TEST_F(SdlInputTest, UnderACoverTheStickTakesNoPressAndADragInProgressEnds) {
    SdlInputSource source(window->SdlWindow());
    TouchJoystick& stick = SdlInputSource::Joystick();
    stick.enabled = true;
    int popup = 0;

    // A drag under way when a pop-up opens: the truck stops.
    stick.centre = source.ToScreen(100, 500);
    stick.radius = 80;
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 500);
    PushMouse(SDL_MOUSEMOTION, 300, 500);
    ASSERT_TRUE(source.Poll());
    Engine::Step(0.02f);
    EXPECT_NEAR(Input::Horizontal(), 1.0f, 1e-3f);
    ScreenCover::Add(&popup);
    // No mouse event was pushed since the cover came: Poll has to let go of the stick by itself,
    // with the button still down.
    ASSERT_TRUE(source.Poll());
    Engine::Step(0.02f);
    EXPECT_NEAR(Input::Horizontal(), 0.0f, 1e-3f);
    EXPECT_FALSE(stick.held);
    // Ends the first press, so that PointerWentDown below can only come from the new one.
    PushMouse(SDL_MOUSEBUTTONUP, 300, 500);
    ASSERT_TRUE(source.Poll());
    Engine::Step(0.02f);

    // A press where the stick was goes to the pop-up, not to the stick.
    stick.centre = source.ToScreen(100, 500);
    stick.radius = 80;
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 500);
    ASSERT_TRUE(source.Poll());
    Engine::Step(0.02f);
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_FALSE(stick.held);
    PushMouse(SDL_MOUSEBUTTONUP, 100, 500);
    ASSERT_TRUE(source.Poll());
    Engine::Step(0.02f);
    // The cover is known by the address of a local, so it is removed before that goes; if an
    // ASSERT returns early, TearDown clears it.
    ScreenCover::Remove(&popup);
}

TEST_F(SdlInputTest, GameKeysArePressesAndClosingQuits) {
    SdlInputSource source(window->SdlWindow());
    EXPECT_TRUE(source.Poll());
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    e.key.keysym.sym = SDLK_z;
    SDL_PushEvent(&e);
    // The two events already pushed are copies and keep repeat 0, so only H arrives as a repeat.
    e.key.repeat = 1;   // a held key repeats; it is one press
    e.key.keysym.sym = SDLK_h;
    SDL_PushEvent(&e);
    EXPECT_TRUE(source.Poll()) << "Escape asks the game, it does not quit by itself";
    Engine::Step(0.02f);
    EXPECT_TRUE(Input::KeyWentDown(Key::Escape));
    EXPECT_TRUE(Input::KeyWentDown(Key::Z));
    EXPECT_FALSE(Input::KeyWentDown(Key::H));
    EXPECT_FALSE(Input::KeyWentDown(Key::Left));
    Engine::Step(0.02f);
    EXPECT_FALSE(Input::KeyWentDown(Key::Escape)) << "a press is seen in one frame";

    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // The quit is reported by one Poll only; the next finds an empty queue and returns true.
    EXPECT_FALSE(source.Poll());
    EXPECT_TRUE(source.Poll());
}

TEST_F(SdlInputTest, HidingOrMinimisingTheWindowPauses) {
    SdlInputSource source(window->SdlWindow());
    std::vector<bool> seen;
    source.on_pause = [&seen](bool paused) { seen.push_back(paused); };
    for (Uint8 ev : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = ev;
        e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window->SdlWindow()));
        SDL_PushEvent(&e);
    }
    ASSERT_TRUE(source.Poll());
    // One Poll handles all four events in the order pushed, with one call for each.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
