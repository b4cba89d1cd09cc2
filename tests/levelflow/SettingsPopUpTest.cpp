// The settings window's sound switch: flipping it silences every sound at
// once, whatever sets the master volume afterwards, and it is kept across
// launches.
#include <gtest/gtest.h>

#include "levelflow/SettingsPopUp.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Toggle.h"
#include "tests/rewards/LevelFixture.h"

namespace slidehaul_test {
namespace {

using levelflow::SettingsPopUp;
using platform::Audio;
using platform::Preferences;

// Remembers the volume the back end was last given.
class VolumeBackend : public platform::AudioBackend {
public:
    // Starts at a value that no test sets, so a later 0 shows that the back end was really told to
    // go silent.
    float master = -1;
    int Play(const std::string&, float, bool) override { return 1; }
    void Stop(int) override {}
    void SetVoiceVolume(int, float) override {}
    void SetMasterVolume(float volume) override { master = volume; }
};

class SettingsPopUpTest : public LevelFixture {
protected:
    VolumeBackend backend;
    SettingsPopUp* settings = nullptr;
    platform::Toggle* toggle = nullptr;

    void SetUp() override {
        LevelFixture::SetUp();
        Audio::SetBackend(&backend);
    }
    // The back end is a member of this fixture, so Audio must let go of it before it is destroyed.
    // The sound switch is shared state too and is turned back on for the next test.
    void TearDown() override {
        Audio::SetBackend(nullptr);
        Audio::SetSoundEnabled(true);
        LevelFixture::TearDown();
    }
    // Builds a fresh scene and points settings and toggle into it, so pointers from an earlier
    // Open must not be used after a relaunch. The toggle and icons are wired before the scene
    // build ends, so they are set when the window runs its first frame.
    void Open() {
        platform::Engine::BeginSceneBuild("Scenes/SettingsTest", 1);
        platform::GameObject* root = platform::Engine::CreateObject("Settings");
        platform::GameObject* switch_object = platform::Engine::CreateObject("SoundToggle", &root->transform);
        toggle = switch_object->AddComponent<platform::Toggle>();
        settings = root->AddComponent<SettingsPopUp>();
        settings->sound_toggle = toggle;
        settings->sound_on_icon = platform::Engine::CreateObject("On", &switch_object->transform);
        settings->sound_off_icon = platform::Engine::CreateObject("Off", &switch_object->transform);
        platform::Engine::EndSceneBuild();
        Frames(1);
        settings->Show();
        Frames(1);
    }
};

TEST_F(SettingsPopUpTest, TheSoundSwitchSilencesEverySoundAndIsKept) {
    Open();
    EXPECT_TRUE(toggle->is_on) << "sound is on by default";
    EXPECT_TRUE(settings->sound_on_icon->ActiveSelf());
    toggle->PointerUp(true);  // the player flips it
    // The fallback is the opposite of the expected value, here 1 against 0 and at the end 0
    // against 1, so a missing key cannot pass.
    EXPECT_EQ(Preferences::GetInt(SettingsPopUp::SOUND_ON_KEY, 1), 0);
    EXPECT_FALSE(Audio::SoundEnabled());
    EXPECT_EQ(backend.master, 0.0f);
    EXPECT_TRUE(settings->sound_off_icon->ActiveSelf());
    EXPECT_FALSE(settings->sound_on_icon->ActiveSelf());
    Audio::SetMasterVolume(1.0f);  // an ad ending, a resume
    EXPECT_EQ(backend.master, 0.0f) << "the player's switch wins over the master volume";

    Relaunch();
    // Turned on by hand first, so that the false below can only come from the stored preference
    // that ApplySavedSound reads.
    Audio::SetSoundEnabled(true);
    SettingsPopUp::ApplySavedSound();
    EXPECT_FALSE(Audio::SoundEnabled()) << "kept across launches";
    Open();
    EXPECT_FALSE(toggle->is_on);
    toggle->PointerUp(true);
    EXPECT_TRUE(Audio::SoundEnabled());
    // With the switch on again, the volume reaches the back end unchanged, whereas the 1.0 set
    // earlier arrived as 0.
    Audio::SetMasterVolume(0.5f);
    EXPECT_EQ(backend.master, 0.5f);
    EXPECT_EQ(Preferences::GetInt(SettingsPopUp::SOUND_ON_KEY, 0), 1);
}

}  // namespace
}  // namespace slidehaul_test
