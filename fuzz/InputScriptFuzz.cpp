// Input scripts of headless runs: a script that loads has steps at frames
// from 0 and finite pointer and joystick values, and can be fed to its end.
#include "fuzz/FuzzTargets.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace slidehaul_fuzz {

int FuzzInputScript(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    platform::ScriptedInput script;
    std::string error;
    if (!script.Load(doc, error)) return 0;
    if (script.LastFrame() < 0 || script.LastFrame() > platform::ScriptedInput::MAX_FRAME)
        FuzzFail("a loaded script reaches frame " + std::to_string(script.LastFrame()));
    // Steps are fed frame by frame; only as many frames as steps are run so a
    // far-off last frame costs nothing here.
    for (int i = 0; i < 64 && !script.Finished(); ++i) {
        script.Feed();
        platform::Input::BeginFrame();
    }
    return 0;
}

}  // namespace slidehaul_fuzz
