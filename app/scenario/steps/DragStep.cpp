// {"drag": "Workshop/Tray/box", "to": "Workshop/Board/Cell_2_3"}: presses on
// one UI element's centre, moves the pointer over a few frames and releases
// on the other's (or on a screen point: "to": [x, y] in screen pixels).
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioStep.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiElement.h"

namespace app::scenario {
namespace {

// Parse stores either `to` or `point`. Run finds both ends first, so a missing or hidden element
// fails the step before the pointer goes down.
class DragStep : public ScenarioStep {
public:
    static constexpr int MOVE_FRAMES = 6;

    bool Parse(const nlohmann::json& s, std::string& error) override {
        if (!OnlyKeys(s, "drag", {"to"}, error)) return false;
        // The size is tested before elements 0 and 1 are read, and both must be numbers for the
        // get<float>() calls below.
        const bool to_point = s.contains("to") && s["to"].is_array() && s["to"].size() == 2 && s["to"][0].is_number() && s["to"][1].is_number();
        if (!s["drag"].is_string() || !s.contains("to") || !(s["to"].is_string() || to_point)) {
            error = "\"drag\" is the path of a UI element, \"to\" another's path or a screen point [x, y]";
            return false;
        }
        from = s["drag"].get<std::string>();
        if (to_point) point = {s["to"][0].get<float>(), s["to"][1].get<float>()};
        else to = s["to"].get<std::string>();
        return true;
    }

    StepResult Run(ScenarioContext& ctx) override {
        platform::Vec2 a, b = point;
        if (StepResult r = Centre(from, a); r.status != StepResult::PASSED) return r;
        // With a screen point `to` stays empty, and b keeps the point copied above.
        if (!to.empty())
            if (StepResult r = Centre(to, b); r.status != StepResult::PASSED) return r;
        platform::Input::FeedPointerDown(a);
        // Each fed event gets a frame of its own: one for the press, six for the moves and one for
        // the release, eight in all.
        ctx.Step();
        // Counting from 1 makes t run 1/6, 2/6 up to 1, so the last move lands on b, where the
        // release follows. From x 100 to x 400 the pointer passes 150, 200, 250, 300, 350 and 400.
        for (int i = 1; i <= MOVE_FRAMES; ++i) {
            const float t = static_cast<float>(i) / MOVE_FRAMES;
            platform::Input::FeedPointerMove(a + (b - a) * t);
            ctx.Step();
        }
        platform::Input::FeedPointerUp(b);
        ctx.Step();
        StepResult r;
        r.record["from"] = {a.x, a.y};
        r.record["to"] = {b.x, b.y};
        return r;
    }

private:
    static StepResult Centre(const std::string& path, platform::Vec2& out) {
        platform::GameObject* g = platform::Engine::Find(path, true);
        if (!g) return StepResult::Failed("no object " + path, StepResult::CANNOT_RUN);
        auto* e = g->GetComponent<platform::UiElement>();
        if (!e) return StepResult::Failed(path + " is no UI element", StepResult::CANNOT_RUN);
        // A hidden element gets Failed's default status, while a missing object or component is
        // reported as CANNOT_RUN.
        if (!e->Visible()) return StepResult::Failed(path + " is not shown");
        out = e->Rect().Center();
        return {};
    }

    std::string from, to;
    platform::Vec2 point;
};

SLIDEHAUL_SCENARIO_STEP("drag", DragStep);

}  // namespace
}  // namespace app::scenario
