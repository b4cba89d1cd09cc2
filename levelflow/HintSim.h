// Plays a loaded puzzle level headless by its hints: gives the player a
// hint if none are left, presses the level's hint button and follows every
// arrow with a swipe of the shown object, until the solution ends or the
// level is won; then lets the completion screen pay out. Also records
// played moves as a solution asset. Swipes go through the LevelSim given
// (the real pointer path); other frames through the step function.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace levelflow {

class LevelSim;

class HintSim {
public:
    static constexpr float WAIT_SECONDS = 30.0f;

    using StepFn = std::function<void(float)>;

    HintSim(LevelSim& player, StepFn step, float frame_time);
    int Frames() const { return frames; }

    // One record per hinted step; a record with "error" ends the list.
    std::vector<nlohmann::json> PlayHints();
    // Runs frames until the completion screen waits for the reward choice
    // and every flying reward has arrived.
    nlohmann::json WaitForRewards();
    // The saved values the level's play touched.
    static nlohmann::json SavedState();

    // Turns solution recording on for the level's hint controller.
    static bool StartRecording();
    // Writes the recording as a hint asset; false with a message.
    static bool WriteRecording(const std::string& file, std::string& error);

private:
    bool PressHintButton(std::string& error);
    bool RunUntil(const std::function<bool()>& done, float seconds);

    void Frame();

    LevelSim& player;
    StepFn step;
    float dt;
    int frames = 0;
};

}  // namespace levelflow
