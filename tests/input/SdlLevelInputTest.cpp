// A shipped level played through real SDL events of an offscreen window, as
// a hand meets it: events go through SDL's queue and the SDL input source,
// presses reach pieces through the physics picker, one Poll per frame. All
// the events of a case are queued before the frame that sees them, so a
// flick's press, moves and release arrive within one frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "board/HintMoves.h"
#include "board/MoveCounter.h"
#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "levelflow/LevelKeys.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Window.h"
#include "tests/rewards/LevelFixture.h"

using board::SlideObject;
using platform::Vec2;
using platform::Vec3;

namespace {

class SdlLevelInputTest : public slidehaul_test::LevelFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::WindowOptions o;
        o.hidden = true;
        o.width = 540;
        o.height = 960;
        std::string error;
        window = platform::Window::Open(o, &error);
        ASSERT_NE(window, nullptr) << error;
        window->DrawableSize(dw, dh);
        SDL_GetWindowSize(static_cast<SDL_Window*>(window->SdlWindow()), &ww, &wh);
        platform::Input::SetScreenSize(dw, dh);
        LevelFixture::SetUp();
        source = std::make_unique<platform::SdlInputSource>(window->SdlWindow());
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        source.reset();
        LevelFixture::TearDown();
        platform::Input::SetScreenSize(platform::Screen::REFERENCE_WIDTH, platform::Screen::REFERENCE_HEIGHT);
        window.reset();
    }

    // One frame as the game loop runs it: the SDL queue, then the engine.
    void Frame() {
        ASSERT_TRUE(source->Poll());
        app::Runtime::Step(DT);
    }
    void Settle() {
        for (int i = 0; i < 300 && board::TruckPlatform::itself->ObjectMoving(); ++i) Frame();
    }

    SlideObject* Piece(const std::string& name) { return Find<SlideObject>(name); }
    int MovesLeft() const { return board::TruckPlatform::itself->moves_counter->moves_left; }
    // Window point (origin top-left) of a piece, offset by screen pixels (y up).
    Vec2 WindowPointOf(const SlideObject* piece, Vec2 screen_offset = {}) const {
        Vec3 s = platform::Camera::Main()->WorldToScreenPoint(piece->transform()->Position());
        float sx = s.x + screen_offset.x, sy = s.y + screen_offset.y;
        return {sx * static_cast<float>(ww) / static_cast<float>(dw), (static_cast<float>(dh) - sy) * static_cast<float>(wh) / static_cast<float>(dh)};
    }

    static void PushMouse(Uint32 type, Vec2 p) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(p.x);
            e.motion.y = static_cast<int>(p.y);
        } else {
            e.button.x = static_cast<int>(p.x);
            e.button.y = static_cast<int>(p.y);
            e.button.button = SDL_BUTTON_LEFT;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void PushFinger(Uint32 type, SDL_FingerID finger, Vec2 window_point) const {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = window_point.x / static_cast<float>(ww);
        e.tfinger.y = window_point.y / static_cast<float>(wh);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // A flick with the mouse: press on the piece, moves along the screen
    // offset in three steps, release; all queued for one frame.
    void MouseFlick(const SlideObject* piece, Vec2 offset) {
        PushMouse(SDL_MOUSEBUTTONDOWN, WindowPointOf(piece));
        for (float f : {0.33f, 0.66f, 1.0f}) PushMouse(SDL_MOUSEMOTION, WindowPointOf(piece, offset * f));
        PushMouse(SDL_MOUSEBUTTONUP, WindowPointOf(piece, offset));
    }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::SdlInputSource> source;
    int dw = 0, dh = 0, ww = 0, wh = 0;
};

TEST_F(SdlLevelInputTest, FlickWithinOneFrameSlidesThePressedPiece) {
    struct Case {
        const char* level;
        const char* piece;
        Vec2 offset;          // screen pixels, y up, when no end point is given
        Vec3 end;             // world point the flick ends over
        const char* trigger;  // the slide's direction
        const char* still;    // a piece the flick ends on, which must not move
    };
    const Case cases[] = {
        // Ends far off the sheep: picked at the last pointer point, the press would hit nothing.
        {"Level_001", "Sheep", {260, 0}, {}, "right", nullptr},
        // Ends on the crate above the sheep: picked there, the crate would be the piece moved.
        {"Level_002", "Sheep", {}, {3, 1, 7}, "up", "Crate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Load(c.level);
        SlideObject* piece = Piece(c.piece);
        ASSERT_NE(piece, nullptr);
        SlideObject* still = c.still ? Piece(c.still) : nullptr;
        int moves = MovesLeft();
        Vec2 offset = c.offset;
        if (still) {
            const platform::Camera* camera = platform::Camera::Main();
            Vec3 a = camera->WorldToScreenPoint(piece->transform()->Position()), b = camera->WorldToScreenPoint(c.end);
            offset = {b.x - a.x, b.y - a.y};
        }
        MouseFlick(piece, offset);
        Frame();
        EXPECT_EQ(piece->state, SlideObject::STATE_MOVE) << "the flick is seen in the frame it arrived";
        EXPECT_EQ(piece->animation_trigger, c.trigger);
        Settle();
        EXPECT_FALSE(piece->InDefaultPosition());
        if (still) {
            EXPECT_TRUE(still->InDefaultPosition());
        }
        EXPECT_EQ(MovesLeft(), moves - 1);
        Relaunch();
    }
}

TEST_F(SdlLevelInputTest, TapOnAPieceSlidesNothing) {
    Load("Level_001");
    SlideObject* sheep = Piece("Sheep");
    int moves = MovesLeft();
    PushMouse(SDL_MOUSEBUTTONDOWN, WindowPointOf(sheep));
    PushMouse(SDL_MOUSEBUTTONUP, WindowPointOf(sheep));
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(sheep->state, SlideObject::STATE_STATIC);
    EXPECT_TRUE(sheep->InDefaultPosition());
    EXPECT_EQ(MovesLeft(), moves);
    EXPECT_EQ(board::TruckPlatform::itself->state, board::TruckPlatform::STATE_PLAY);
}

TEST_F(SdlLevelInputTest, TouchFlickSlidesLikeTheMouse) {
    Load("Level_001");
    SlideObject* sheep = Piece("Sheep");
    PushFinger(SDL_FINGERDOWN, 7, WindowPointOf(sheep));
    PushFinger(SDL_FINGERMOTION, 7, WindowPointOf(sheep, {120, 10}));
    PushFinger(SDL_FINGERMOTION, 7, WindowPointOf(sheep, {240, 10}));
    PushFinger(SDL_FINGERUP, 7, WindowPointOf(sheep, {240, 10}));
    Frame();
    EXPECT_EQ(sheep->animation_trigger, "right");
    Settle();
    EXPECT_TRUE(sheep->on_truck) << "Level_001 is won by one slide right";
}

TEST_F(SdlLevelInputTest, SecondFingerIsIgnoredWhileTheFirstIsDown) {
    Load("Level_001");
    SlideObject* sheep = Piece("Sheep");
    int moves = MovesLeft();
    // The first finger rests on the sheep; a second lands elsewhere and drags far left.
    PushFinger(SDL_FINGERDOWN, 1, WindowPointOf(sheep));
    PushFinger(SDL_FINGERDOWN, 2, WindowPointOf(sheep, {-40, -300}));
    PushFinger(SDL_FINGERMOTION, 2, WindowPointOf(sheep, {-300, -300}));
    Frame();
    Frame();
    EXPECT_EQ(sheep->state, SlideObject::STATE_MOUSE_DOWN) << "the second finger moved nothing";
    PushFinger(SDL_FINGERUP, 2, WindowPointOf(sheep, {-300, -300}));
    Frame();
    EXPECT_EQ(sheep->state, SlideObject::STATE_MOUSE_DOWN) << "nor did its release";
    // The first finger lifts where it pressed: a tap.
    PushFinger(SDL_FINGERUP, 1, WindowPointOf(sheep));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(sheep->InDefaultPosition());
    EXPECT_EQ(MovesLeft(), moves);
    // Once it has lifted, a new first finger works as usual.
    PushFinger(SDL_FINGERDOWN, 3, WindowPointOf(sheep));
    PushFinger(SDL_FINGERMOTION, 3, WindowPointOf(sheep, {200, 0}));
    PushFinger(SDL_FINGERUP, 3, WindowPointOf(sheep, {200, 0}));
    Frame();
    EXPECT_EQ(sheep->animation_trigger, "right");
}

TEST_F(SdlLevelInputTest, KeysPlayALevelWithoutAMouse) {
    levelflow::LevelKeys keys;
    platform::Engine::AddSystem(&keys);
    Load("Level_002");
    SlideObject* sheep = Piece("Sheep");
    SlideObject* crate = Piece("Crate");
    // Tab picks pieces in turn; the arrows slide the one picked.
    SlideObject* picked = nullptr;
    for (int i = 0; i < 3 && picked != sheep; ++i) {
        PushKey(SDLK_TAB);
        Frame();
        picked = SlideObject::last_touched;
    }
    ASSERT_EQ(picked, sheep);
    int moves = MovesLeft();
    PushKey(SDLK_UP);
    Frame();
    Settle();
    EXPECT_FALSE(sheep->InDefaultPosition());
    EXPECT_TRUE(crate->InDefaultPosition());
    EXPECT_EQ(MovesLeft(), moves - 1);
    // Z presses the undo button: the move comes back.
    PushKey(SDLK_z);
    Frame();
    Settle();
    EXPECT_TRUE(sheep->InDefaultPosition());
    EXPECT_EQ(MovesLeft(), moves);
    // H presses the hint button.
    PushKey(SDLK_h);
    Frame();
    EXPECT_NE(board::TruckPlatform::itself->hint_moves->state, 0);
    // R presses restart: the level loads again.
    int loads = Count("Moves Data Hints_Level_002");
    PushKey(SDLK_r);
    for (int i = 0; i < 300 && Count("Moves Data Hints_Level_002") == loads; ++i) Frame();
    EXPECT_EQ(Count("Moves Data Hints_Level_002"), loads + 1);
    platform::Engine::RemoveSystem(&keys);
}

}  // namespace
