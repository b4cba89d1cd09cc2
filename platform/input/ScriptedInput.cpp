/*
 * Checks a JSON list of input steps, sorts it by frame and plays it back against a frame counter.
 * Load or LoadFile comes first and rewinds the playback; each Feed then sends the due steps to
 * Input, or invokes an operation on an object directly, and moves the counter on by one.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/JsonFile.h"

namespace platform {

bool ScriptedInput::Load(const nlohmann::json& script, std::string& error, size_t* failed_step) {
    steps.clear();
    next = 0;
    frame = 0;
    if (!script.is_array()) {
        error = "an input script is a list of steps";
        return false;
    }
    for (size_t i = 0; i < script.size(); ++i) {
        const auto& j = script[i];
        std::string where = "step " + std::to_string(i) + ": ";
        // Set before the checks so that any early return below leaves the failing index. It stays
        // untouched when the script is not a list at all.
        if (failed_step) *failed_step = i;
        // Compared as a double: an integer beyond int would wrap on the way in.
        if (!j.is_object() || !j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<double>() < 0 ||
            j["frame"].get<double>() > MAX_FRAME) {
            error = where + "needs a \"frame\" (a whole number from 0 to " + std::to_string(MAX_FRAME) + ")";
            return false;
        }
        Step s;
        s.frame = j["frame"].get<int>();
        bool known = false;
        // A step carries one action: if several of these are present, the last in this order is
        // kept, and a call replaces them all.
        for (const char* kind : {"down", "move", "up", "joystick"}) {
            if (!j.contains(kind)) continue;
            const auto& v = j[kind];
            // Checked as a double before the value is narrowed to float below.
            auto coordinate = [](const nlohmann::json& c) { return c.is_number() && std::fabs(c.get<double>()) <= MAX_COORDINATE; };
            if (!v.is_array() || v.size() != 2 || !coordinate(v[0]) || !coordinate(v[1])) {
                error = where + "\"" + kind + "\" must be [x, y]";
                return false;
            }
            s.kind = kind;
            s.a = v[0].get<float>();
            s.b = v[1].get<float>();
            known = true;
        }
        if (j.contains("call")) {
            if (!j["call"].is_string() || !j.contains("operation") || !j["operation"].is_string()) {
                error = where + "\"call\" needs an object path and an \"operation\"";
                return false;
            }
            s.kind = "call";
            s.path = j["call"].get<std::string>();
            s.operation = j["operation"].get<std::string>();
            known = true;
        }
        if (!known) {
            error = where + "needs one of down, move, up, joystick, call";
            return false;
        }
        steps.push_back(std::move(s));
    }
    // Feed stops at the first step that is not yet due and LastFrame reads the last one, so both
    // need frame order. Stability keeps steps of one frame as written, such as a down before its
    // up.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return true;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string& error) {
    nlohmann::json doc;
    std::string text;
    if (!ReadJsonFile(path, doc, text, error)) return false;
    // SIZE_MAX marks an error that belongs to no step, which is then reported with the path alone.
    size_t failed_step = SIZE_MAX;
    if (Load(doc, error, &failed_step)) return true;
    error = (failed_step == SIZE_MAX ? path : StepPlace(path, text, failed_step)) + ": " + error;
    return false;
}

void ScriptedInput::Feed() {
    // Sends everything due in one go: with frames 0, 0 and 3, the first call feeds two steps and
    // the fourth call feeds the last.
    while (next < steps.size() && steps[next].frame <= frame) {
        const Step& s = steps[next++];
        if (s.kind == "down") Input::FeedPointerDown({s.a, s.b});
        else if (s.kind == "move") Input::FeedPointerMove({s.a, s.b});
        else if (s.kind == "up") Input::FeedPointerUp({s.a, s.b});
        else if (s.kind == "joystick") Input::FeedJoystick(s.a, s.b);
        else if (s.kind == "call") {
            // A call takes effect right here, while pointer steps only join Input's queue. A
            // missing object or operation is logged and playback goes on.
            GameObject* g = Engine::Find(s.path, true);
            if (!g || !g->Invoke(s.operation)) Log::Warning("Input script: no operation " + s.operation + " on " + s.path);
        }
    }
    ++frame;
}

}  // namespace platform
