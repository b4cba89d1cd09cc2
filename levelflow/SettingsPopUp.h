// The start menu's settings window: four switches, each kept in a
// preference and applied at once and at each launch: the sound (the game's
// sounds, "sound_on", on by default), the music (the background tune,
// "music_on", on by default), calm motion (no confetti, shorter slides,
// "reduced_motion", off by default) and the side of the on-screen stick
// (for a left or right thumb, "stick_hand", left by default).
#pragma once

#include "levelflow/PopUpWindow.h"

namespace platform {
class Toggle;
}

namespace levelflow {

class SettingsPopUp : public PopUpWindow {
public:
    static constexpr const char* SOUND_ON_KEY = "sound_on";
    static constexpr const char* MUSIC_ON_KEY = "music_on";
    static constexpr const char* REDUCED_MOTION_KEY = "reduced_motion";
    static constexpr const char* STICK_HAND_KEY = "stick_hand";   // 0 left thumb, 1 right

    platform::Toggle* sound_toggle = nullptr;
    platform::GameObject* sound_on_icon = nullptr;
    platform::GameObject* sound_off_icon = nullptr;
    platform::Toggle* music_toggle = nullptr;
    platform::GameObject* music_on_icon = nullptr;
    platform::GameObject* music_off_icon = nullptr;
    platform::Toggle* motion_toggle = nullptr;      // on: full motion
    platform::GameObject* motion_on_icon = nullptr;
    platform::GameObject* motion_off_icon = nullptr;
    platform::Toggle* hand_toggle = nullptr;        // on: the stick on the right
    platform::GameObject* hand_left_icon = nullptr;
    platform::GameObject* hand_right_icon = nullptr;

    void Awake() override;
    void OnEnable() override;

    void Show() override;
    void SetSound(bool on);
    void SetMusic(bool on);
    void SetFullMotion(bool on);
    void SetStickOnTheRight(bool right);
    // Reads the stored switches and applies them (called at launch).
    static void ApplySavedSettings();

private:
    void ShowState();
    bool wired = false;
};

}  // namespace levelflow
