/*
 * Keeps four switches in the preference store and mirrors them to the toggles and icons. A toggle
 * change runs a setter, which saves the value, applies it and calls ShowState. ShowState reads the
 * store rather than the toggles, so saving has to come before it. ApplySavedSettings is static and
 * needs no window, so the choices can be applied before one exists.
 */
#include "levelflow/SettingsPopUp.h"

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Motion.h"
#include "platform/input/TouchJoystick.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Toggle.h"

namespace levelflow {

using platform::Preferences;

namespace {
bool Stored(const char* key, int fallback) { return Preferences::GetInt(key, fallback) != 0; }

void Store(const char* key, bool on) {
    Preferences::SetInt(key, on ? 1 : 0);
    Preferences::Save();
}

// A toggle that differs from the store runs its listener from in here: the setter stores the same
// value again, and its nested ShowState finds the toggle matching, which ends the recursion.
void ShowSwitch(platform::Toggle* toggle, platform::GameObject* on_look, platform::GameObject* off_look, bool on) {
    // Setting the toggle to what it shows already reports no change.
    if (toggle) toggle->SetIsOn(on);
    if (on_look) on_look->SetActive(on);
    if (off_look) off_look->SetActive(!on);
}

void ApplyHand(bool right) {
    platform::TouchJoystick::Screen().hand = right ? platform::TouchJoystick::Hand::RIGHT : platform::TouchJoystick::Hand::LEFT;
}
}  // namespace

void SettingsPopUp::ApplySavedSettings() {
    platform::Audio::SetSoundEnabled(Stored(SOUND_ON_KEY, 1));
    platform::Audio::SetMusicEnabled(Stored(MUSIC_ON_KEY, 1));
    platform::Motion::SetReduced(Stored(REDUCED_MOTION_KEY, 0));
    ApplyHand(Stored(STICK_HAND_KEY, 0));
}

void SettingsPopUp::Awake() {
    // A second Awake would otherwise add second listeners, and one flip would save and apply
    // twice.
    if (!wired) {
        wired = true;
        if (sound_toggle) sound_toggle->on_value_changed.AddListener([this] { SetSound(sound_toggle->is_on); });
        if (music_toggle) music_toggle->on_value_changed.AddListener([this] { SetMusic(music_toggle->is_on); });
        if (motion_toggle) motion_toggle->on_value_changed.AddListener([this] { SetFullMotion(motion_toggle->is_on); });
        if (hand_toggle) hand_toggle->on_value_changed.AddListener([this] { SetStickOnTheRight(hand_toggle->is_on); });
    }
    PopUpWindow::Awake();
}

void SettingsPopUp::OnEnable() {
    PopUpWindow::OnEnable();
    ShowState();
}

void SettingsPopUp::Show() {
    PopUpWindow::Show();
    // A window that is already active gets no OnEnable, so Show refreshes the switches itself.
    ShowState();
}

void SettingsPopUp::SetSound(bool on) {
    Store(SOUND_ON_KEY, on);
    platform::Audio::SetSoundEnabled(on);
    ShowState();
}

void SettingsPopUp::SetMusic(bool on) {
    Store(MUSIC_ON_KEY, on);
    platform::Audio::SetMusicEnabled(on);
    ShowState();
}

void SettingsPopUp::SetFullMotion(bool on) {
    // The toggle means full motion while the key means reduced motion: on stores 0, off stores 1.
    Store(REDUCED_MOTION_KEY, !on);
    platform::Motion::SetReduced(!on);
    ShowState();
}

void SettingsPopUp::SetStickOnTheRight(bool right) {
    Store(STICK_HAND_KEY, right);
    ApplyHand(right);
    ShowState();
}

void SettingsPopUp::ShowState() {
    ShowSwitch(sound_toggle, sound_on_icon, sound_off_icon, Stored(SOUND_ON_KEY, 1));
    ShowSwitch(music_toggle, music_on_icon, music_off_icon, Stored(MUSIC_ON_KEY, 1));
    ShowSwitch(motion_toggle, motion_on_icon, motion_off_icon, !Stored(REDUCED_MOTION_KEY, 0));
    bool right = Stored(STICK_HAND_KEY, 0);
    // Right counts as on, so the right icon goes first.
    ShowSwitch(hand_toggle, hand_right_icon, hand_left_icon, right);
}

}  // namespace levelflow
