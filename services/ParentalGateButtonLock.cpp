/*
 * Makes a lock's three outcome events settable from content and lets its button open the gate.
 * ShowGate passes the lock itself to the live gate, which later fires the event that fits the
 * outcome.
 */
#include "services/ParentalGateButtonLock.h"

#include "platform/core/TypeBuilder.h"
#include "services/ParentalGate.h"

namespace {
// The event is a template argument, so the two handlers, one parsing it and one remapping its
// references, need no capture.
template <platform::UiEvent ParentalGateButtonLock::*member>
void AddEvent(platform::TypeBuilder<ParentalGateButtonLock>& type, const char* name) {
    type.CustomField(
        name, [](ParentalGateButtonLock& lock, const nlohmann::json& j, platform::FieldSetContext& ctx) {
            return platform::UiEvent::Parse(lock.*member, j, ctx);
        },
        [](ParentalGateButtonLock& lock, const platform::fields::RemapTable& t) { (lock.*member).Remap(t); });
}
}  // namespace

void ParentalGateButtonLock::RegisterType() {
    platform::TypeBuilder<ParentalGateButtonLock> type("ParentalGateButtonLock");
    AddEvent<&ParentalGateButtonLock::onCorrectAnswer>(type, "onCorrectAnswer");
    AddEvent<&ParentalGateButtonLock::onWrongAnswer>(type, "onWrongAnswer");
    AddEvent<&ParentalGateButtonLock::onClose>(type, "onClose");
    type.Operation("ShowGate", &ParentalGateButtonLock::ShowGate);
}

// Without a live gate nothing happens, and the guarded action does not run either.
void ParentalGateButtonLock::ShowGate() {
    if (ParentalGate::instance) ParentalGate::instance->Show(this);
}
