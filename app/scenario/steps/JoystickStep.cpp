// {"joystick": [horizontal, vertical], "seconds": 2}: holds the on-screen
// joystick at those axes (each -1..1) for that many seconds of game time,
// then lets it go.
#include <cmath>

#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioStep.h"
#include "platform/input/Input.h"
#include "world/CharacterControl.h"

namespace app::scenario {
namespace {

// Holds the stick over a stretch of game time and reports where the truck ended up. Parse stores
// the two axes and the duration only after both have passed their checks, and Run then uses them
// without checking again. Run feeds the axes once, advances the game and feeds zeros.
class JoystickStep : public ScenarioStep {
public:
    bool Parse(const nlohmann::json& s, std::string& error) override {
        if (!OnlyKeys(s, "joystick", {"seconds"}, error)) return false;
        const nlohmann::json& axes = s["joystick"];
        // The order matters: the array and size tests come before any indexing, and the number
        // tests before the conversions. Both ends are allowed, so [1, -1] passes and [1.5, 0] is
        // refused.
        if (!axes.is_array() || axes.size() != 2 || !axes[0].is_number() || !axes[1].is_number() || std::abs(axes[0].get<double>()) > 1 ||
            std::abs(axes[1].get<double>()) > 1) {
            error = "\"joystick\" is [horizontal, vertical], each from -1 to 1";
            return false;
        }
        // Unlike the time-out of a wait, the duration has no default, so leaving it out is an
        // error; 0 is accepted.
        if (!s.contains("seconds") || !s["seconds"].is_number() || s["seconds"].get<double>() < 0 ||
            s["seconds"].get<double>() > ScenarioContext::MAX_WAIT_SECONDS) {
            error = "\"seconds\" is how long the stick is held, at most an hour";
            return false;
        }
        h = axes[0].get<float>();
        v = axes[1].get<float>();
        seconds = s["seconds"].get<float>();
        return true;
    }
    StepResult Run(ScenarioContext& ctx) override {
        platform::Input::FeedJoystick(h, v);
        ctx.RunSeconds(seconds);
        // Centres the stick again so that this step's axes do not carry over into the next step.
        platform::Input::FeedJoystick(0, 0);
        StepResult r;
        r.record["joystick"] = {h, v};
        r.record["seconds"] = seconds;
        // A scene without a CharacterControl simply gets no "truck" entry. Only x and z are
        // recorded, to hundredths: 12.346 becomes 1234.6, then 1235, then 12.35.
        if (world::CharacterControl* truck = world::CharacterControl::itself) {
            platform::Vec3 p = truck->transform()->Position();
            r.record["truck"] = {std::round(p.x * 100) / 100, std::round(p.z * 100) / 100};
        }
        return r;
    }

private:
    float h = 0, v = 0, seconds = 0;
};

SLIDEHAUL_SCENARIO_STEP("joystick", JoystickStep);

}  // namespace
}  // namespace app::scenario
