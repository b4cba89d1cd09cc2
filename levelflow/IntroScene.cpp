/*
 * Reports the game start and the driving group, starts the opening sound, and loads the start menu
 * on the first update that finds the sound no longer playing. A scene without a sound source goes
 * on at once.
 */
#include "levelflow/IntroScene.h"

#include "analytics/AnalyticsWrapper.h"
#include "levelflow/GameConfig.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace levelflow {

using platform::Engine;

void IntroScene::Start() {
    // The open-world group was decided at application start.
    AnalyticsWrapper::TrackGameStart();
    if (GameConfig::driving_off) AnalyticsWrapper::TrackDrivingOff();
    else AnalyticsWrapper::TrackDrivingOn();
    if (!audio_source) audio_source = game_object->GetComponent<platform::AudioSource>();
    if (audio_source && !audio_source->IsPlaying()) audio_source->Play();
}

void IntroScene::Update(float) {
    if (intro_completed || (audio_source && audio_source->IsPlaying())) return;
    // Set before the menu is looked up, so a missing menu is logged once instead of on every
    // frame; the scene then stays open.
    intro_completed = true;
    platform::SceneSource* source = Engine::GetSceneSource();
    std::string path = source ? source->PathOfBuildIndex(START_MENU_BUILD_INDEX) : std::string();
    if (path.empty() || !platform::Resources::Exists(path)) {
        platform::Log::Error("IntroScene: the start menu is not in the content");
        return;
    }
    Engine::LoadScene(path);
}

}  // namespace levelflow
