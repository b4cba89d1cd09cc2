/*
 * Routes a change of the sound switch through SetSound, which stores it, applies it to the audio
 * and redraws the icons. OnEnable and Show redraw from the stored value, taken as on if none is
 * stored.
 */
#include "levelflow/SettingsPopUp.h"

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Toggle.h"

namespace levelflow {

using platform::Preferences;

void SettingsPopUp::ApplySavedSound() { platform::Audio::SetSoundEnabled(Preferences::GetInt(SOUND_ON_KEY, 1) != 0); }

void SettingsPopUp::Awake() {
    if (sound_toggle && !wired) {
        // Keeps a repeated Awake from adding a second listener, which would run SetSound twice per
        // change.
        wired = true;
        sound_toggle->on_value_changed.AddListener([this] { SetSound(sound_toggle->is_on); });
    }
    // This override replaces the base Awake, so the base part has to be called explicitly.
    PopUpWindow::Awake();
}

void SettingsPopUp::OnEnable() { ShowState(Preferences::GetInt(SOUND_ON_KEY, 1) != 0); }

void SettingsPopUp::Show() {
    PopUpWindow::Show();
    ShowState(Preferences::GetInt(SOUND_ON_KEY, 1) != 0);
}

void SettingsPopUp::SetSound(bool on) {
    Preferences::SetInt(SOUND_ON_KEY, on ? 1 : 0);
    Preferences::Save();
    platform::Audio::SetSoundEnabled(on);
    ShowState(on);
}

void SettingsPopUp::ShowState(bool on) {
    // Setting the toggle to what it shows already reports no change.
    if (sound_toggle) sound_toggle->SetIsOn(on);
    if (sound_on_icon) sound_on_icon->SetActive(on);
    if (sound_off_icon) sound_off_icon->SetActive(!on);
}

}  // namespace levelflow
