// Drives a code-built level: fixed frames and swipes through the pointer
// path, with a picker that hands every press to the piece being swiped.
#pragma once

#include "board/BoardTypes.h"
#include "board/UndoMoves.h"
#include "levelflow/LevelflowTypes.h"
#include "platform/content/ContentLoader.h"
#include "tests/board/BoardFixture.h"

namespace board_test {

// The fixture lends its own members to global services: loader as the scene source, and lambdas
// that hold this as picker and log listener. TearDown takes them back before the fixture dies, and
// Engine::Reset runs while the loader is still attached.
class LevelHarness : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        platform::Animator::RegisterType();
        board::RegisterBoardTypes();
        levelflow::RegisterLevelflowTypes();
        Engine::SetSceneSource(&loader);
        loader.LoadBuildOrder();
        Input::SetPicker([this](Vec2) { return target; });
        listener = Log::AddListener([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        Log::RemoveListener(listener);
        Input::SetPicker(nullptr);
        Engine::Reset();
        Engine::SetSceneSource(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(dt);
    }
    // Pointer down, move and up are fed in separate frames, so each is handled by a step of its
    // own. target stays set until the piece rests; after that the picker returns null again.
    void Swipe(SlideObject* piece, Vec2 drag, bool move_pointer = true) {
        target = piece->game_object;
        Vec2 start{540, 960};
        Input::FeedPointerDown(start);
        Frames(1);
        if (move_pointer) {
            Input::FeedPointerMove(start + drag);
            Frames(1);
        }
        Input::FeedPointerUp(start + drag);
        Frames(1);
        // The cap ends the wait for a piece that never settles: 600 frames are 10 s at the default
        // step.
        for (int i = 0; i < 600 && piece->state != SlideObject::STATE_STATIC; ++i) Frames(1);
        target = nullptr;
    }
    Vec2 BoardPos(const SlideObject* piece) const {
        Vec3 p = piece->transform()->Position();
        return {p.x, p.z};
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }

    platform::ContentLoader loader;
    GameObject* target = nullptr;
    float dt = 1.0f / 60.0f;
    std::vector<std::string> lines;
    int listener = 0;
};

}  // namespace board_test
