// {"drive_to": "LevelTargets/1", "within": 6, "timeout": 30}: steers the
// truck with the joystick straight at a scene object, as a player would
// (screen up is north on the area maps), until it is within that many units
// (horizontally), then lets go of the stick. Fails when the time-out runs
// out first, and cannot run without a truck or the object.
#include <cmath>

#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioStep.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "world/CharacterControl.h"

namespace app::scenario {
namespace {

class DriveToStep : public ScenarioStep {
public:
    static constexpr double DEFAULT_WITHIN = 3.0;
    static constexpr double DEFAULT_TIMEOUT = 30.0;

    bool Parse(const nlohmann::json& s, std::string& error) override {
        if (!OnlyKeys(s, "drive_to", {"within", "timeout"}, error)) return false;
        if (!s["drive_to"].is_string() || s["drive_to"].get<std::string>().empty()) {
            error = "\"drive_to\" is the path or name of a scene object";
            return false;
        }
        target = s["drive_to"].get<std::string>();
        if (s.contains("within")) {
            if (!s["within"].is_number() || s["within"].get<double>() <= 0) {
                error = "\"within\" is a distance in units, above 0";
                return false;
            }
            within = s["within"].get<double>();
        }
        if (s.contains("timeout")) {
            if (!s["timeout"].is_number() || s["timeout"].get<double>() < 0 || s["timeout"].get<double>() > ScenarioContext::MAX_WAIT_SECONDS) {
                error = "\"timeout\" is seconds of game time, at most an hour";
                return false;
            }
            timeout = s["timeout"].get<double>();
        }
        return true;
    }

    StepResult Run(ScenarioContext& ctx) override {
        platform::GameObject* goal = platform::Engine::Find(target, true);
        if (!goal) return StepResult::Failed("no object " + target, StepResult::CANNOT_RUN);
        if (!world::CharacterControl::itself) return StepResult::Failed("the scene has no truck to drive", StepResult::CANNOT_RUN);
        double distance = 0;
        bool arrived = ctx.RunUntil([&] {
            world::CharacterControl* truck = world::CharacterControl::itself;
            if (!truck) return false;
            platform::Vec3 d = goal->transform.Position() - truck->transform()->Position();
            distance = std::hypot(d.x, d.z);
            if (distance < within) return true;
            platform::Input::FeedJoystick(static_cast<float>(d.x / distance), static_cast<float>(d.z / distance));
            return false;
        }, static_cast<float>(timeout));
        platform::Input::FeedJoystick(0, 0);
        StepResult r;
        r.record["drive_to"] = goal->Path();
        r.record["distance"] = std::round(distance * 100) / 100;
        if (!arrived) r = StepResult::Failed("the truck did not get within " + nlohmann::json(within).dump() + " units of " + target);
        return r;
    }

private:
    std::string target;
    double within = DEFAULT_WITHIN;
    double timeout = DEFAULT_TIMEOUT;
};

SLIDEHAUL_SCENARIO_STEP("drive_to", DriveToStep);

}  // namespace
}  // namespace app::scenario
