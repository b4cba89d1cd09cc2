// Replays a JSON input script in headless runs and tests. The script is a
// list of steps, each at a frame number (counted from when the script starts):
//   {"frame": 10, "down": [x, y]}        press at screen pixels
//   {"frame": 11, "move": [x, y]}        move the pointer
//   {"frame": 12, "up": [x, y]}          release
//   {"frame": 20, "joystick": [h, v]}    set the joystick axes
//   {"frame": 30, "call": "Path/To/Object", "operation": "Name"}  call an operation (UI buttons)
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class ScriptedInput {
public:
    // Bounds of a step's numbers: about four and a half hours at 60 frames
    // a second, and positions far beyond any screen.
    static constexpr int MAX_FRAME = 1000000;
    static constexpr double MAX_COORDINATE = 100000.0;

    // False (with a message) when the script is not a list of valid steps;
    // failed_step, when given, is set to the index of the bad step.
    bool Load(const nlohmann::json& script, std::string& error, size_t* failed_step = nullptr);
    // Errors name the file, line and column.
    bool LoadFile(const std::string& path, std::string& error);
    // Feeds the steps of the current frame; call once per frame before Input::BeginFrame.
    void Feed();
    bool Finished() const { return next >= steps.size(); }
    int LastFrame() const { return steps.empty() ? 0 : steps.back().frame; }

private:
    struct Step {
        int frame = 0;
        std::string kind;
        float a = 0, b = 0;
        std::string path, operation;
    };
    std::vector<Step> steps;
    size_t next = 0;
    int frame = 0;
};

}  // namespace platform
