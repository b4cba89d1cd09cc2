// Plays a loaded puzzle level headless through the real pointer path: each
// swipe presses on the object's screen point, moves the pointer and
// releases; undo and restart press their on-screen buttons. Frames advance
// with a fixed frame time through the given step function. Every step gives
// one JSON record; Finish gives the closing record.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace levelflow {

struct SimStep {
    enum Kind { SWIPE, UNDO, RESTART, BUTTON, WAIT };
    Kind kind = SWIPE;
    std::string object;      // SWIPE: object name or path; BUTTON: button path
    std::string swipe;       // "right", "left", "up", "down", "none" (release without moving) or "drag"
    platform::Vec2 drag;     // pointer travel in screen pixels
    float seconds = 0;       // WAIT
};

class LevelSim {
public:
    static constexpr float SWIPE_PIXELS = 120.0f;
    static constexpr float SETTLE_SECONDS = 30.0f;
    // Bounds of a swipe file's numbers: a wait runs frame by frame, a drag
    // moves the pointer across the screen.
    static constexpr float MAX_WAIT_SECONDS = 600.0f;
    static constexpr float MAX_DRAG_PIXELS = 10000.0f;

    using StepFn = std::function<void(float)>;

    explicit LevelSim(StepFn step, float frame_time = 1.0f / 60.0f);

    // A list of steps, or {"swipes": [...]}. False with a message naming the bad step.
    // failed_step, when given, is set to the index of a bad step.
    static bool ParseSteps(const nlohmann::json& doc, std::vector<SimStep>& out, std::string& error, size_t* failed_step = nullptr);
    static bool LoadSteps(const std::string& file, std::vector<SimStep>& out, std::string& error);

    // Runs frames until the level's truck platform accepts play.
    bool WaitUntilPlayable(std::string& error);
    nlohmann::json Play(const SimStep& step, int index);
    // Runs frames until the level completes (or a while longer without success).
    nlohmann::json Finish();
    int Frames() const { return frames; }
    // "play", "completed", ... for a truck platform state.
    static const char* PlatformStateName(int state);

private:
    void Frame();
    void Settle();
    bool PressButton(const std::string& operation, const std::string& path, std::string& which);
    nlohmann::json Status() const;

    StepFn step;
    float dt;
    int frames = 0;
};

}  // namespace levelflow
