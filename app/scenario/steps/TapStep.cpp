// {"tap": "CompleteScreen/NoThanksButton"}: presses and releases on a UI
// element's rectangle or, for a scene object, on its screen point through
// the main camera. The object is found by path or name; it must be shown.
#include <cmath>

#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioStep.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"

namespace app::scenario {
namespace {

// Turns an object's path or name into a screen point and sends a press and a release there, with
// one frame run after each. Parse only stores the path; Run looks the object up, so it may be
// created by earlier steps. UI elements are tapped at the centre of their rectangle and other
// objects where the main camera projects them. The record tells the point and, for buttons and
// scene objects, whether the press arrived.
class TapStep : public ScenarioStep {
public:
    bool Parse(const nlohmann::json& s, std::string& error) override {
        if (!OnlyKeys(s, "tap", {}, error)) return false;
        if (!s["tap"].is_string() || s["tap"].get<std::string>().empty()) {
            error = "\"tap\" is the path or name of a UI element or scene object";
            return false;
        }
        path = s["tap"].get<std::string>();
        return true;
    }

    StepResult Run(ScenarioContext& ctx) override {
        platform::GameObject* g = platform::Engine::Find(path, true);
        // A name that finds nothing means the step cannot run, while an object that exists but is
        // hidden is an ordinary failure.
        if (!g) return StepResult::Failed("no object " + path, StepResult::CANNOT_RUN);
        if (!g->ActiveInHierarchy()) return StepResult::Failed(path + " is not shown (inactive)");
        StepResult r;
        r.record["object"] = g->Path();
        platform::Vec2 point;
        auto* button = g->GetComponent<platform::Button>();
        if (auto* element = g->GetComponent<platform::UiElement>()) {
            if (!element->Visible()) return StepResult::Failed(path + " is not shown");
            point = element->Rect().Center();
        } else {
            const platform::Camera* camera = platform::Camera::Main();
            if (!camera) return StepResult::Failed("the scene has no camera to tap " + path + " through", StepResult::CANNOT_RUN);
            platform::Vec3 s = camera->WorldToScreenPoint(g->transform.Position());
            // A depth of zero or less means the point is not in front of the camera, where x and y
            // would be meaningless. Points exactly on the screen's edge still count as on screen.
            if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > platform::Screen::width || s.y > platform::Screen::height)
                return StepResult::Failed(path + " is off screen");
            point = {s.x, s.y};
        }
        // Only the record is rounded, to tenths (10.26 becomes 10.3); the pointer gets the exact
        // point.
        r.record["at"] = {std::round(point.x * 10.0) / 10.0, std::round(point.y * 10.0) / 10.0};
        platform::Input::FeedPointerDown(point);
        // The press needs a frame to be handled, and "reached" has to be read before the release
        // below, while the pointer is still down. A UI element without a Button gets no "reached"
        // entry.
        ctx.Step();
        // Something in front may have taken the press instead.
        if (button) r.record["reached"] = button->pressed;
        else if (!g->GetComponent<platform::UiElement>()) r.record["reached"] = Within(platform::Input::PressedObject(), g);
        platform::Input::FeedPointerUp(point);
        ctx.Step();
        return r;
    }

private:
    // Walks from the pressed object up through its parents, so a press that lands on a child
    // counts for the target. With nothing pressed the loop does not start and the result is false.
    static bool Within(const platform::GameObject* pressed, const platform::GameObject* target) {
        for (const platform::Transform* t = pressed ? &pressed->transform : nullptr; t; t = t->Parent())
            if (t->game_object == target) return true;
        return false;
    }
    std::string path;
};

SLIDEHAUL_SCENARIO_STEP("tap", TapStep);

}  // namespace
}  // namespace app::scenario
