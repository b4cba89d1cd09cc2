// {"drive_to": "LevelTargets/1", "within": 6, "timeout": 30, "by_road": true}:
// steers the truck with the joystick at a scene object, as a player would
// (screen up is north on the area maps), until it is within that many units
// (horizontally), then lets go of the stick. Straight at it, or with
// "by_road" along the map's roads: onto the nearest road, from junction to
// junction the shortest way, off the road at the nearest point to the object.
// Fails when the time-out runs out first, and cannot run without a truck or
// the object (or, by road, without the map's road network).
#include <cmath>
#include <vector>

#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioStep.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "world/CharacterControl.h"
#include "world/RoadNetwork.h"

namespace app::scenario {
namespace {

class DriveToStep : public ScenarioStep {
public:
    static constexpr double DEFAULT_WITHIN = 3.0;
    static constexpr double DEFAULT_TIMEOUT = 30.0;
    static constexpr double WAYPOINT_REACH = 3.0;

    bool Parse(const nlohmann::json& s, std::string& error) override {
        if (!OnlyKeys(s, "drive_to", {"within", "timeout", "by_road"}, error)) return false;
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
        if (s.contains("by_road")) {
            if (!s["by_road"].is_boolean()) {
                error = "\"by_road\" is true or false";
                return false;
            }
            by_road = s["by_road"].get<bool>();
        }
        return true;
    }

    StepResult Run(ScenarioContext& ctx) override {
        platform::GameObject* goal = platform::Engine::Find(target, true);
        if (!goal) return StepResult::Failed("no object " + target, StepResult::CANNOT_RUN);
        if (!world::CharacterControl::itself) return StepResult::Failed("the scene has no truck to drive", StepResult::CANNOT_RUN);
        std::vector<platform::Vec2> way;
        if (by_road) {
            world::RoadNetwork* roads = world::RoadNetwork::Live();
            if (!roads || !roads->Valid() || roads->EdgeCount() == 0) return StepResult::Failed("the scene has no roads to follow", StepResult::CANNOT_RUN);
            platform::Vec3 from = world::CharacterControl::itself->transform()->Position();
            platform::Vec3 to = goal->transform.Position();
            way = roads->Route({from.x, from.z}, {to.x, to.z});
            way.pop_back();   // the object itself, which moves with it
        }
        size_t next = 0;
        double distance = 0;
        bool arrived = ctx.RunUntil([&] {
            world::CharacterControl* truck = world::CharacterControl::itself;
            if (!truck) return false;
            platform::Vec3 at = truck->transform()->Position();
            platform::Vec3 d = goal->transform.Position() - at;
            distance = std::hypot(d.x, d.z);
            if (distance < within) return true;
            // Through the road's points in turn, each passed once the truck is by it or beyond it.
            while (next < way.size()) {
                double wx = way[next].x - at.x, wz = way[next].y - at.z;
                bool beyond = false;
                if (next > 0) {
                    double sx = way[next].x - way[next - 1].x, sz = way[next].y - way[next - 1].y;
                    beyond = sx * wx + sz * wz < 0;
                }
                if (std::hypot(wx, wz) >= WAYPOINT_REACH && !beyond) break;
                ++next;
            }
            double dx = d.x, dz = d.z;
            if (next < way.size()) {
                dx = way[next].x - at.x;
                dz = way[next].y - at.z;
            }
            double len = std::hypot(dx, dz);
            if (len > 1e-6) platform::Input::FeedJoystick(static_cast<float>(dx / len), static_cast<float>(dz / len));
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
    bool by_road = false;
};

SLIDEHAUL_SCENARIO_STEP("drive_to", DriveToStep);

}  // namespace
}  // namespace app::scenario
