// A relay for animation events: an event calls CallMethod or CallAltMethod on
// this object, which runs the matching scene-configured action list
// ({"target": path, "operation": name} entries).
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiAction.h"

namespace world {

class AnimationMethodCaller : public platform::Component {
public:
    platform::UiEvent call_method;
    platform::UiEvent call_alt_method;

    void CallMethod() { call_method.Invoke(); }
    void CallAltMethod() { call_alt_method.Invoke(); }
};

}  // namespace world
