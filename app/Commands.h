// The executable's entry points, each in its own file:
//   Run.cpp          the game: a window when a display is there, else headless
//   SimCommand.cpp   `slidehaul sim`: plays a level headless from a swipe file
//   GameTypes.cpp    component types of the game folders
//   RenderTypes.cpp  component types of the renderer
#pragma once

#include <string>

#include "app/Runtime.h"

namespace CLI {
class App;
}

namespace app {

struct RunOptions {
    RuntimeOptions runtime;
    bool headless = false;
    int frames = -1;           // 0: until quit; not given: until quit with a window, 600 headless
    float fixed_dt = 0.0f;     // 0: real frame time with a window, 1/60 headless
    std::string scene = "0";
    std::string screenshot;    // PNG written after the last frame
    int width = 0;             // screen size in pixels; 0: the window's default, 1080 x 1920 headless
    int height = 0;
};

int Run(const RunOptions& options);
// Which platform log lines reach stderr: "info", "warning", "error" or "off".
void SetLogLevel(const std::string& level);
// "1080x2340" into width and height; false unless both are whole numbers from 64 to 8192.
bool ParseScreenSize(const std::string& text, int& width, int& height);

// Adds the sim subcommand; returns it so main can tell whether it was chosen.
CLI::App* AddSimCommand(CLI::App& cli);
int RunSimCommand();

void RegisterGameTypes();
void RegisterRenderTypes();

}  // namespace app
