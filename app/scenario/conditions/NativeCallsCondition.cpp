// {"native_calls": "ironsource.setConsent("}: how many calls into the native
// kits seen so far (across restarts) read, as "kit.call(arguments)", with
// that text at their start; {"native_calls": "ironsource.", "equals": 0}
// expects the kit never called.
#include "app/scenario/CountingCondition.h"
#include "app/scenario/ScenarioContext.h"
#include "platform/native/CallRecorder.h"

namespace app::scenario {
namespace {

class NativeCallsCondition : public CountingCondition {
public:
    Observation Observe(ScenarioContext&) const override {
        const std::string prefix = argument.get<std::string>();
        int count = 0;
        for (const platform::NativeCall& call : platform::CallRecorder::Calls())
            if (call.ToString().rfind(prefix, 0) == 0) ++count;
        return {count, {}};
    }
    std::string Subject() const override { return kind + " " + argument.dump() + " count"; }
};

SLIDEHAUL_SCENARIO_CONDITION("native_calls", NativeCallsCondition);

}  // namespace
}  // namespace app::scenario
