#include <cstdio>

#include "app/Commands.h"

namespace app {

int Run(const RunOptions& options) {
    if (!options.headless) std::printf("slidehaul: no renderer in this build yet; running headless\n");
    if (!options.screenshot.empty()) std::fprintf(stderr, "slidehaul: screenshots need the renderer, which this build lacks\n");
    if (!Runtime::Start(options.runtime)) return 1;
    if (!Runtime::LoadFirstScene(options.scene)) {
        Runtime::Shutdown();
        return 1;
    }
    int frames = options.frames > 0 ? options.frames : 600;
    float dt = options.fixed_dt > 0 ? options.fixed_dt : 1.0f / 60.0f;
    for (int i = 0; i < frames; ++i) Runtime::Step(dt);
    Runtime::Shutdown();
    return 0;
}

}  // namespace app
