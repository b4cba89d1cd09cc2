// The start menu's settings window: the sound switch, kept in the
// preference "sound_on" (1 on, 0 off; on by default) and applied to every
// sound of the game at once and at each launch.
#pragma once

#include "levelflow/PopUpWindow.h"

namespace platform {
class Toggle;
}

namespace levelflow {

class SettingsPopUp : public PopUpWindow {
public:
    static constexpr const char* SOUND_ON_KEY = "sound_on";

    platform::Toggle* sound_toggle = nullptr;
    platform::GameObject* sound_on_icon = nullptr;
    platform::GameObject* sound_off_icon = nullptr;

    void Awake() override;
    void OnEnable() override;

    void Show() override;
    void SetSound(bool on);
    // Reads the stored switch and applies it (called at launch).
    static void ApplySavedSound();

private:
    void ShowState(bool on);
    bool wired = false;
};

}  // namespace levelflow
