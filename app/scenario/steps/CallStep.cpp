// {"call": "Canvas/UndoButton", "operation": "Click"}: calls an operation
// by name on the components of an object (found by path or name, shown or
// not), as content and animation events do, then runs one frame.
#include "app/scenario/ScenarioContext.h"
#include "app/scenario/ScenarioStep.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace app::scenario {
namespace {

class CallStep : public ScenarioStep {
public:
    bool Parse(const nlohmann::json& s, std::string& error) override {
        if (!OnlyKeys(s, "call", {"operation"}, error)) return false;
        if (!s["call"].is_string() || !s.contains("operation") || !s["operation"].is_string()) {
            error = "a call names an object and an \"operation\"";
            return false;
        }
        path = s["call"].get<std::string>();
        operation = s["operation"].get<std::string>();
        return true;
    }
    StepResult Run(ScenarioContext& ctx) override {
        platform::GameObject* g = platform::Engine::Find(path, true);
        if (!g) return StepResult::Failed("no object " + path, StepResult::CANNOT_RUN);
        bool done = false;
        for (auto& c : g->Components()) done = c->Invoke(operation) || done;
        if (!done) return StepResult::Failed("no operation " + operation + " on " + path, StepResult::CANNOT_RUN);
        ctx.Step();
        StepResult r;
        r.record["object"] = path;
        r.record["operation"] = operation;
        return r;
    }

private:
    std::string path, operation;
};

SLIDEHAUL_SCENARIO_STEP("call", CallStep);

}  // namespace
}  // namespace app::scenario
