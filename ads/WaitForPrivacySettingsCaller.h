// Tells the ad services at its set-up to wait for the player's privacy
// answers before they read the configuration. It must be set up before the
// services root starts the ad services: in the first scene it sits on an
// object ahead of the root's.
#pragma once

#include "platform/core/Component.h"

class WaitForPrivacySettingsCaller : public platform::Component {
public:
    static void RegisterType();
    void Awake() override;
};
