// A notice across the top of the screen when the saved data could not be
// written (a full disk, a read-only data directory): shown for a few seconds
// each time saving starts to fail, gone when saving works again. Lives on
// its own object that survives scene loads; Install puts one in place.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class GameObject;
class Label;
}  // namespace platform

namespace levelflow {

class SaveFailureNotice : public platform::Component {
public:
    static constexpr float SHOW_SECONDS = 6.0f;
    static constexpr const char* TEXT = "Your progress could not be saved.\nPlease free some space on this device.";

    float shown_time = 0;
    bool was_failing = false;
    platform::Label* label = nullptr;

    static SaveFailureNotice* itself;
    // Creates the notice object unless one exists; gives it.
    static SaveFailureNotice* Install();

    void Awake() override;
    void Update(float dt) override;
    void OnDisable() override;
    bool Showing() const;
};

}  // namespace levelflow
