#include "levelflow/GameManager.h"

#include <algorithm>

#include "ads/AdsController.h"
#include "analytics/AnalyticsWrapper.h"
#include "board/MoveCounter.h"
#include "levelflow/CompletedScreen.h"
#include "levelflow/GameConfig.h"
#include "levelflow/Inputs.h"
#include "levelflow/MapType.h"
#include "levelflow/ProgressCont.h"
#include "levelflow/WorldHost.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Animator.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Label.h"

namespace levelflow {

using platform::Engine;
using platform::Preferences;

int GameManager::BuildIndex() { return Engine::ActiveScene().build_index; }

void GameManager::Awake() {
    itself = this;
    board::BoardHost::current = this;
    audio_source = game_object->GetComponent<platform::AudioSource>();
    current_level = Preferences::GetInt("current_level", 1);
    current_phantom_level = Preferences::GetInt("current_phantom_level", 1);
    // The entrance, the camera rig and the truck are set up on demand by the
    // arrival, whatever their place in the scene.
    if (in_transit && WorldHost::current) WorldHost::current->Arrive();

    int index = BuildIndex();
    if (current_map != MAP_TYPE::STARTSCENE) {
        if (index >= FIRST_LEVEL_SCENE_BUILD_INDEX && current_map != MAP_TYPE::BONUS) current_map = MAP_TYPE::LEVEL;
        if (current_map == MAP_TYPE::LEVEL || current_map == MAP_TYPE::BONUS) {
            if (complete_gui) {
                complete_gui->SetActive(false);
                if (auto* screen = complete_gui->GetComponent<CompletedScreen>()) {
                    if (screen->home_button) screen->home_button->SetActive(GameConfig::driving_off);
                    if (screen->pause_level_text) screen->pause_level_text->text = "LEVEL " + std::to_string(index - 8);
                }
            }
        }
    }
    inputs = std::make_shared<Inputs>();
}

std::string GameManager::LevelTitle(int map, int build_index, const std::string& scene_name) {
    if (map == MAP_TYPE::BONUS) {
        std::string title = scene_name;
        std::replace(title.begin(), title.end(), '_', ' ');
        return title;
    }
    return "Level " + std::to_string(build_index - 8);
}

void GameManager::Start() {
    if (level_label) level_label->text = LevelTitle(current_map, Engine::ActiveScene().build_index, Engine::ActiveScene().name);
    if (current_map == MAP_TYPE::SUBURBS) AnalyticsWrapper::OnboardFirstGameStart();
    int index = BuildIndex();
    if (index == 9) AnalyticsWrapper::OnboardStartedFirstLevel();
    if (index == 10) AnalyticsWrapper::OnboardStartedSecondLevel();
    if (current_map != MAP_TYPE::LEVEL && current_map != MAP_TYPE::BONUS) AdsController::TryShowInterstilial();
}

void GameManager::OnDisable() {
    if (itself == this) itself = nullptr;
    if (board::BoardHost::current == this) board::BoardHost::current = nullptr;
}

std::string GameManager::GetLevelFullName(int n) {
    if (n < 10) return "Level_00" + std::to_string(n);
    if (n < 100) return "Level_0" + std::to_string(n);
    return "Level_" + std::to_string(n);
}

int GameManager::LevelBuildIndex(const std::string& name) {
    platform::SceneSource* source = Engine::GetSceneSource();
    if (!source) return -1;
    return source->BuildIndexOfPath(LEVELS_PATH + name);
}

void GameManager::PlayTransition() {
    if (transition_animator && transition_animator->IsActiveAndEnabled() && transition_animator->HasController())
        transition_animator->SetTrigger("play");
    else
        LoadScene();
}

void GameManager::LoadMap(int map) {
    struct Target {
        int map, index;
        const char* area;
    };
    static const Target targets[] = {{MAP_TYPE::TOWN, 4, "downtown"}, {MAP_TYPE::OCEAN, 3, "beach"},  {MAP_TYPE::SUBURBS, 2, "suburbs"},
                                     {MAP_TYPE::FARM, 5, "farm"},     {MAP_TYPE::WESTERN, 6, "western"}, {MAP_TYPE::WINTER, 7, "winter"},
                                     {MAP_TYPE::MAIN_MAP, 8, "build"}};
    for (const Target& t : targets)
        if (t.map == map) {
            next_scene_num = t.index;
            AnalyticsWrapper::TrackEnterArea(t.area);
        }
    map_transit_from = current_map;
    in_transit = true;
    PlayTransition();
}

void GameManager::LoadLevel(int n) {
    int index = BuildIndex();
    if (current_map != MAP_TYPE::STARTSCENE && index >= 0 && index <= 8) Preferences::SetInt("last_map_used", index);
    Preferences::SetInt("levels_played", Preferences::GetInt("levels_played", 0) + 1);
    Preferences::Save();
    LoadLevelByName(GetLevelFullName(n));
}

void GameManager::LoadLevelByName(const std::string& name) {
    AnalyticsWrapper::TrackLevelStart(name);
    int index = LevelBuildIndex(name);
    if (index < 0) {
        platform::Log::Error("GameManager: no level scene named " + name);
        return;
    }
    next_scene_num = index;
    PlayTransition();
}

void GameManager::LoadBonusByName(const std::string& path) {
    platform::Log::Info(path);
    AnalyticsWrapper::TrackLevelStart(path);
    platform::SceneSource* source = Engine::GetSceneSource();
    int index = source ? source->BuildIndexOfPath(path) : -1;
    if (index < 0) {
        platform::Log::Error("GameManager: no scene at " + path);
        return;
    }
    next_scene_num = index;
    PlayTransition();
}

void GameManager::RestartLevel() {
    int index = BuildIndex();
    next_scene_num = index;
    AnalyticsWrapper::TrackLevelRestart(GetLevelFullName(index - 8));
    PlayTransition();
}

void GameManager::NextLevel() {
    int index = BuildIndex();
    if (current_map != MAP_TYPE::STARTSCENE && index >= 0 && index <= 8) Preferences::SetInt("last_map_used", index);
    current_level = Preferences::GetInt("current_level", 1);
    next_scene_num = current_level + 8;
    PlayTransition();
}

namespace {
int MapTarget() {
    int target = Preferences::GetInt("last_map_used", 2);
    return target == 1 ? 2 : target;
}
}  // namespace

bool GameManager::MapAvailable() const {
    platform::SceneSource* source = Engine::GetSceneSource();
    std::string path = source ? source->PathOfBuildIndex(MapTarget()) : std::string();
    return !path.empty() && platform::Resources::Exists(path);
}

void GameManager::BackToMap() {
    int index = BuildIndex();
    next_scene_num = MapTarget();
    if (index == 9) AnalyticsWrapper::OnboardGotBackToMap();
    // Only a puzzle level left unfinished is a quit; the start menu and the
    // maps have no level to quit.
    if (current_map == MAP_TYPE::LEVEL && state != STATE_COMPLETED) AnalyticsWrapper::TrackLevelQuit(GetLevelFullName(index - 8));
    PlayTransition();
}

void GameManager::BackToStartMenu() {
    next_scene_num = 1;
    PlayTransition();
}

void GameManager::LoadScene() {
    int index = BuildIndex();
    if (current_map != MAP_TYPE::STARTSCENE && index >= 0 && index <= 8 && !in_transit && WorldHost::current)
        WorldHost::current->SaveMap();
    platform::SceneSource* source = Engine::GetSceneSource();
    std::string path = source ? source->PathOfBuildIndex(next_scene_num) : std::string();
    // A scene missing from the content keeps the current one running.
    if (path.empty() || !platform::Resources::Exists(path)) {
        platform::Log::Error("GameManager: scene " + std::to_string(next_scene_num) + (path.empty() ? "" : " (" + path + ")") +
                             " is not in the content; staying in " + Engine::ActiveScene().name);
        return;
    }
    Engine::LoadScene(path);
}

void GameManager::LevelCompleted() {
    if (finish_konfeti) finish_konfeti->SetActive(true);
    PlaySoundEffect(win_sound);
    if (complete_gui) complete_gui->SetActive(true);
    current_level += 1;
    current_phantom_level += 1;
    Preferences::SetInt("current_level", current_level);
    Preferences::SetInt("current_phantom_level", current_phantom_level);
    Preferences::Save();
    int index = BuildIndex();
    std::string name = GetLevelFullName(index - 8);
    AnalyticsWrapper::TrackLevelCompleted(name);
    if (name == "Level_010" || name == "Level_020" || name == "Level_030" || name == "Level_040") {
        int coins = Preferences::GetInt("total_coins", 0);
        int stars = Preferences::GetInt("total_stars", 0);
        AnalyticsWrapper::TrackLevelTotalStars(name, std::to_string(stars));
        AnalyticsWrapper::TrackLevelTotalCoins(name, coins);
    }
    if (index == 10)
        AnalyticsWrapper::OnboardCompletedSecondLevel();
    else if (index == 9)
        AnalyticsWrapper::OnboardCompletedFirstLevel();
    state = STATE_COMPLETED;
}

void GameManager::PlaySoundEffect(const std::string& clip) {
    if (clip.empty() || !audio_source) return;
    audio_source->PlayOneShot(clip);
}

void GameManager::Madeamove() {
    if (moves_counter) moves_counter->MinusMove(1);
    if (BuildIndex() == 9) AnalyticsWrapper::OnboardMovedObject();
}

void GameManager::PlaySound(board::BoardSound sound) {
    using board::BoardSound;
    switch (sound) {
        case BoardSound::TruckComes: PlaySoundEffect(truck_comes_sound); break;
        case BoardSound::TruckLeaves: PlaySoundEffect(truck_exit_sound); break;
        case BoardSound::PieceSlides: PlaySoundEffect(slide_sound); break;
        case BoardSound::PieceBumps: PlaySoundEffect(bump_sound); break;
        case BoardSound::PieceLands: PlaySoundEffect(land_sound); break;
    }
}

void GameManager::FlyCoins(platform::Vec3 from, int count) {
    if (ProgressCont* coins = ProgressCont::itself) coins->AddFlyingCoins(from, count);
}

void GameManager::ObstacleBroken() {
    if (ProgressCont* coins = ProgressCont::itself) coins->broke_stuff = true;
}

CompletedScreen* GameManager::Screen() const { return complete_gui ? complete_gui->GetComponent<CompletedScreen>() : nullptr; }

void GameManager::ShowUndoButton(bool on) {
    CompletedScreen* screen = Screen();
    if (screen && screen->undo_button_obj) screen->undo_button_obj->SetActive(on);
}

board::HintMoves* GameManager::Hints() const {
    CompletedScreen* screen = Screen();
    return screen ? screen->hint_moves : nullptr;
}

}  // namespace levelflow
