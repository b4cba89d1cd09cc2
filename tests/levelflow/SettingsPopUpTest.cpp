// The settings window's switches: the sound switch silences the game's
// sounds (the loops already playing too) and leaves the music, the music
// switch the reverse, whatever sets the master volume afterwards; calm
// motion and the stick's side apply at once; all are kept across launches.
#include <map>

#include <gtest/gtest.h>

#include "levelflow/SettingsPopUp.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Motion.h"
#include "platform/input/TouchJoystick.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Toggle.h"
#include "tests/rewards/LevelFixture.h"

namespace slidehaul_test {
namespace {

using levelflow::SettingsPopUp;
using platform::Audio;
using platform::Preferences;
using platform::TouchJoystick;

// Remembers what the back end was last told about each voice.
class VolumeBackend : public platform::AudioBackend {
public:
    // No volume is negative, so -1 means that the back end has not been told one yet.
    float master = -1;
    std::map<int, float> volume_of;
    // Entries stay here after Stop, unlike those in volume_of, so the size of this map counts
    // every voice ever started and not just those still playing.
    std::map<int, std::string> clip_of;
    // Voice numbers start at 1, which keeps them apart from the 0 that PlayOneShot returns when no
    // sound was started.
    int next = 1;
    int Play(const std::string& clip, float volume, bool) override {
        volume_of[next] = volume;
        clip_of[next] = clip;
        return next++;
    }
    void Stop(int voice) override { volume_of.erase(voice); }
    void SetVoiceVolume(int voice, float volume) override { volume_of[voice] = volume; }
    void SetMasterVolume(float volume) override { master = volume; }
    // Walks the live voices in the order of their numbers and returns the volume of the first one
    // playing the clip. A result of -1 means that no such voice is live, which the tests can tell
    // from 0, a voice that plays silently. A voice must have come from Play, or the lookup of its
    // clip throws.
    float VolumeOf(const std::string& clip) const {
        for (auto& [voice, volume] : volume_of)
            if (clip_of.at(voice) == clip) return volume;
        return -1;
    }
};

class SettingsPopUpTest : public LevelFixture {
protected:
    VolumeBackend backend;
    SettingsPopUp* settings = nullptr;
    platform::Toggle* sound = nullptr;
    platform::Toggle* music = nullptr;
    platform::Toggle* motion = nullptr;
    platform::Toggle* hand = nullptr;

    void SetUp() override {
        LevelFixture::SetUp();
        Audio::SetBackend(&backend);
    }
    // The music is stopped while the back end is still attached, and the back end is detached
    // before the fixture that owns it is destroyed. The switches, the motion flag and the stick's
    // side are shared by the whole process, so they are put back to their defaults for the next
    // test.
    void TearDown() override {
        Audio::StopMusic();
        Audio::SetBackend(nullptr);
        Audio::SetSoundEnabled(true);
        Audio::SetMusicEnabled(true);
        platform::Motion::SetReduced(false);
        TouchJoystick::Screen().hand = TouchJoystick::Hand::LEFT;
        LevelFixture::TearDown();
    }
    // Builds one switch as an object with an "On" and an "Off" child and hands the two icons back
    // through the reference parameters, so that Open can wire them to the window.
    platform::Toggle* Switch(platform::GameObject* root, const char* name, platform::GameObject*& on, platform::GameObject*& off) {
        platform::GameObject* o = platform::Engine::CreateObject(name, &root->transform);
        on = platform::Engine::CreateObject("On", &o->transform);
        off = platform::Engine::CreateObject("Off", &o->transform);
        return o->AddComponent<platform::Toggle>();
    }
    // Builds the window as a scene would: the objects first, then the component, then its
    // references, all before EndSceneBuild and the first frame. It can be called again after
    // Relaunch, and then sound, music, motion, hand and settings point to the new objects.
    void Open() {
        platform::Engine::BeginSceneBuild("Scenes/SettingsTest", 1);
        platform::GameObject* root = platform::Engine::CreateObject("Settings");
        platform::GameObject *a, *b, *c, *d, *e, *f, *g, *h;
        sound = Switch(root, "SoundToggle", a, b);
        music = Switch(root, "MusicToggle", c, d);
        motion = Switch(root, "MotionToggle", e, f);
        hand = Switch(root, "HandToggle", g, h);
        settings = root->AddComponent<SettingsPopUp>();
        settings->sound_toggle = sound;
        settings->sound_on_icon = a;
        settings->sound_off_icon = b;
        settings->music_toggle = music;
        settings->music_on_icon = c;
        settings->music_off_icon = d;
        settings->motion_toggle = motion;
        settings->motion_on_icon = e;
        settings->motion_off_icon = f;
        settings->hand_toggle = hand;
        // For this switch on means the right hand and off the left, so the icons take the places
        // of on and off.
        settings->hand_right_icon = g;
        settings->hand_left_icon = h;
        platform::Engine::EndSceneBuild();
        Frames(1);
        settings->Show();
        Frames(1);
    }
};

TEST_F(SettingsPopUpTest, TheSoundSwitchSilencesTheSoundsButNotTheMusicAndIsKept) {
    Audio::PlayMusic("music_theme");
    platform::GameObject* engine = platform::Engine::CreateObject("Engine");
    auto* idle = engine->AddComponent<platform::AudioSource>();
    idle->clip = "truck_idle";
    idle->loop = true;
    idle->volume = 0.8f;
    // The loop must be playing before the window opens, because the test is about voices that
    // exist when the switch is flipped.
    idle->Play();
    Open();
    EXPECT_TRUE(sound->is_on) << "sound is on by default";
    EXPECT_TRUE(settings->sound_on_icon->ActiveSelf());
    sound->PointerUp(true);  // the player flips it
    // The fallback of 1 is the opposite of the expected 0, so the check fails if the key was never
    // written. The last check of this test does the same with a fallback of 0.
    EXPECT_EQ(Preferences::GetInt(SettingsPopUp::SOUND_ON_KEY, 1), 0);
    EXPECT_FALSE(Audio::SoundEnabled());
    EXPECT_EQ(backend.VolumeOf("truck_idle"), 0.0f) << "a loop already playing falls silent";
    EXPECT_EQ(backend.VolumeOf("music_theme"), Audio::MUSIC_VOLUME) << "the music plays on";
    EXPECT_EQ(Audio::PlayOneShot("bell"), 0) << "no new sound starts";
    EXPECT_TRUE(settings->sound_off_icon->ActiveSelf());
    EXPECT_FALSE(settings->sound_on_icon->ActiveSelf());
    Audio::SetMasterVolume(1.0f);  // an ad ending, a resume
    EXPECT_EQ(backend.VolumeOf("truck_idle"), 0.0f) << "the player's switch wins over the master volume";

    Relaunch();
    Audio::SetBackend(&backend);
    // Sets the opposite of what was saved, so that only ApplySavedSettings can be what turns the
    // sound off again.
    Audio::SetSoundEnabled(true);
    SettingsPopUp::ApplySavedSettings();
    EXPECT_FALSE(Audio::SoundEnabled()) << "kept across launches";
    Open();
    EXPECT_FALSE(sound->is_on);
    sound->PointerUp(true);
    EXPECT_TRUE(Audio::SoundEnabled());
    EXPECT_GT(Audio::PlayOneShot("bell"), 0);
    EXPECT_EQ(Preferences::GetInt(SettingsPopUp::SOUND_ON_KEY, 0), 1);
}

TEST_F(SettingsPopUpTest, TheMusicSwitchMutesTheTuneAndLeavesTheSounds) {
    Audio::PlayMusic("music_theme");
    // The same tune is asked for twice on purpose: a restart would call Play again and leave two
    // entries in clip_of.
    Audio::PlayMusic("music_theme");
    EXPECT_EQ(backend.clip_of.size(), 1u) << "the tune already playing goes on, it does not start again";
    Open();
    EXPECT_TRUE(music->is_on);
    music->PointerUp(true);
    EXPECT_EQ(Preferences::GetInt(SettingsPopUp::MUSIC_ON_KEY, 1), 0);
    EXPECT_EQ(backend.VolumeOf("music_theme"), 0.0f);
    EXPECT_TRUE(Audio::SoundEnabled());
    EXPECT_GT(Audio::PlayOneShot("bell"), 0);

    Relaunch();
    Audio::SetBackend(&backend);
    SettingsPopUp::ApplySavedSettings();
    EXPECT_FALSE(Audio::MusicEnabled()) << "kept across launches";
    Audio::PlayMusic("music_theme");
    // Zero, not -1: the tune does have a voice, which merely plays at no volume.
    EXPECT_EQ(backend.VolumeOf("music_theme"), 0.0f) << "a launch with the music off starts it silent";
}

TEST_F(SettingsPopUpTest, CalmMotionAndTheStickSideApplyAtOnceAndAreKept) {
    Open();
    // This switch runs opposite to the flag behind it: on means full motion, so flipping it off
    // makes Motion::Reduced() true.
    EXPECT_TRUE(motion->is_on) << "full motion by default";
    EXPECT_FALSE(hand->is_on) << "the stick under the left thumb by default";
    motion->PointerUp(true);
    hand->PointerUp(true);
    EXPECT_TRUE(platform::Motion::Reduced());
    EXPECT_EQ(TouchJoystick::Screen().hand, TouchJoystick::Hand::RIGHT);
    EXPECT_TRUE(settings->hand_right_icon->ActiveSelf());
    EXPECT_FALSE(settings->hand_left_icon->ActiveSelf());

    Relaunch();
    // Both values are put back by hand, so the checks after ApplySavedSettings can pass only if it
    // read the saved ones.
    platform::Motion::SetReduced(false);
    TouchJoystick::Screen().hand = TouchJoystick::Hand::LEFT;
    SettingsPopUp::ApplySavedSettings();
    EXPECT_TRUE(platform::Motion::Reduced());
    EXPECT_EQ(TouchJoystick::Screen().hand, TouchJoystick::Hand::RIGHT);
    Open();
    EXPECT_FALSE(motion->is_on);
    EXPECT_TRUE(hand->is_on);
}

}  // namespace
}  // namespace slidehaul_test
