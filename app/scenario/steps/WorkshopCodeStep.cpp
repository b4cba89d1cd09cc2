// {"workshop_code": "remember"}: keeps the code the workshop's code screen
// shows (it must be open); {"workshop_code": "enter"}: types the kept code
// on the keypad (it must be open), key by key, and presses the OK key. The
// kept code outlives restarts, fresh installs too: a parent reading a code
// out to another phone.
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioStep.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiElement.h"
#include "workshop/ShareCode.h"

namespace app::scenario {
namespace {

std::string& KeptCode() {
    static std::string code;
    return code;
}

class WorkshopCodeStep : public ScenarioStep {
public:
    bool Parse(const nlohmann::json& s, std::string& error) override {
        if (!OnlyKeys(s, "workshop_code", {}, error)) return false;
        if (s["workshop_code"] != "remember" && s["workshop_code"] != "enter") {
            error = "\"workshop_code\" is \"remember\" or \"enter\"";
            return false;
        }
        enter = s["workshop_code"] == "enter";
        return true;
    }

    StepResult Run(ScenarioContext& ctx) override {
        StepResult r;
        if (!enter) {
            platform::GameObject* g = platform::Engine::Find("CodePanel/Code", true);
            auto* label = g ? g->GetComponent<platform::Label>() : nullptr;
            if (!label || !g->ActiveInHierarchy()) return StepResult::Failed("the code screen is not shown");
            if (label->text.empty()) return StepResult::Failed("the code screen shows no code");
            KeptCode() = label->text;
            r.record["code"] = label->text;
            return r;
        }
        if (KeptCode().empty()) return StepResult::Failed("no code kept to enter", StepResult::CANNOT_RUN);
        for (char c : workshop::ShareCode::Normalize(KeptCode()))
            if (StepResult t = Tap(ctx, "Keypad/Keys/Key_" + std::string(1, c)); t.status != StepResult::PASSED) return t;
        if (StepResult t = Tap(ctx, "Keypad/Submit"); t.status != StepResult::PASSED) return t;
        r.record["code"] = KeptCode();
        return r;
    }

private:
    static StepResult Tap(ScenarioContext& ctx, const std::string& path) {
        platform::GameObject* g = platform::Engine::Find(path, true);
        auto* e = g ? g->GetComponent<platform::UiElement>() : nullptr;
        if (!e || !e->Visible()) return StepResult::Failed(path + " is not shown");
        platform::Input::FeedPointerDown(e->Rect().Center());
        ctx.Step();
        platform::Input::FeedPointerUp(e->Rect().Center());
        ctx.Step();
        return {};
    }

    bool enter = false;
};

SLIDEHAUL_SCENARIO_STEP("workshop_code", WorkshopCodeStep);

}  // namespace
}  // namespace app::scenario
