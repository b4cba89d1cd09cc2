// The settings switch that shows whether the player agreed to personalised
// ads. It only shows the stored answer; flipping it is wired in the scene to
// the privacy controller.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Toggle;
}

namespace levelflow {

class TooglePersonalizedAds : public platform::Component {
public:
    static constexpr const char* CONSENT_SAVED_KEY = "personalized_data_consent";

    platform::Toggle* toggle_button = nullptr;  // found on the same object when not set

    void OnEnable() override;
};

}  // namespace levelflow
