/*
 * Moves the game from scene to scene and records a level's completion. A request method picks a
 * target, either a build index or a one-off path, and starts the transition; LoadScene later reads
 * that target, checks that the content has it and swaps the scene. Awake publishes this manager as
 * the current one and settles the scene's kind, which the later steps rely on to choose titles,
 * ads, analytics and whether the map is saved. Progress passes between scenes through Preferences,
 * and a map-to-map trip through the static transit fields. The board reaches sounds, coins, hints
 * and completion through the BoardHost overrides.
 */
#include "levelflow/GameManager.h"

#include <algorithm>
#include <cctype>

#include "ads/AdsController.h"
#include "analytics/AnalyticsWrapper.h"
#include "board/MoveCounter.h"
#include "levelflow/BuildOrder.h"
#include "levelflow/CompletedScreen.h"
#include "levelflow/GameConfig.h"
#include "levelflow/Inputs.h"
#include "levelflow/MapType.h"
#include "levelflow/ProgressCont.h"
#include "levelflow/WorldHost.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Animator.h"
#include "platform/content/Resources.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Motion.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Label.h"

namespace levelflow {

using platform::Engine;
using platform::Preferences;

int GameManager::BuildIndex() { return Engine::ActiveScene().build_index; }

namespace {
const BuildOrder& SceneTable() { return BuildOrder::Content(); }

// What analytics call the level of a scene: a puzzle level by its name, any
// other scene (a bonus level) by its path, as its start was reported.
std::string TrackedLevelName(int build_index) {
    const BuildOrder::Scene* scene = SceneTable().AtIndex(build_index);
    // Level 12 becomes "Level_012", the same name LoadLevel reports at the start, so start,
    // restart, quit and completion match in analytics.
    if (scene && scene->level > 0) return GameManager::GetLevelFullName(scene->level);
    return scene ? scene->path : Engine::ActiveScene().name;
}

// The title of the pause screen: "LEVEL 12", or the bonus level's own name.
std::string PauseTitle(int map, int build_index) {
    if (map != MAP_TYPE::BONUS) return "LEVEL " + std::to_string(SceneTable().LevelAt(build_index));
    std::string title = GameManager::LevelTitle(map, build_index, Engine::ActiveScene().name);
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return title;
}
}  // namespace

void GameManager::Awake() {
    // Both global pointers are set before Arrive runs below, so this manager can already be found
    // during the arrival.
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
        // The scene table overrides the kind set in the scene: a scene with a level number counts
        // as a puzzle level, unless it is marked as bonus or start scene.
        if (SceneTable().LevelAt(index) > 0 && current_map != MAP_TYPE::BONUS) current_map = MAP_TYPE::LEVEL;
        if (current_map == MAP_TYPE::LEVEL || current_map == MAP_TYPE::BONUS) {
            if (complete_gui) {
                // Hidden until LevelCompleted switches it on.
                complete_gui->SetActive(false);
                if (auto* screen = complete_gui->GetComponent<CompletedScreen>()) {
                    if (screen->home_button) screen->home_button->SetActive(GameConfig::driving_off);
                    if (screen->pause_level_text) screen->pause_level_text->text = PauseTitle(current_map, index);
                }
            }
        }
    }
    // Inputs registers itself as the current detector when constructed. If an older one is
    // destroyed afterwards, it sees it is no longer current and leaves the swipe state alone.
    inputs = std::make_shared<Inputs>();
}

std::string GameManager::LevelTitle(int map, int build_index, const std::string& scene_name) {
    // A bonus scene named "Twin_Trucks" reads "Twin Trucks"; the build index is not used on this
    // path.
    if (map == MAP_TYPE::BONUS) {
        std::string title = scene_name;
        std::replace(title.begin(), title.end(), '_', ' ');
        return title;
    }
    return "Level " + std::to_string(BuildOrder::Content().LevelAt(build_index));
}

void GameManager::Start() {
    // A home-made board is titled like a bonus level, from its scene name, so it needs no level
    // number.
    if (level_label)
        level_label->text = LevelTitle(home_made ? MAP_TYPE::BONUS : current_map, Engine::ActiveScene().build_index, Engine::ActiveScene().name);
    if (current_map == MAP_TYPE::SUBURBS) AnalyticsWrapper::OnboardFirstGameStart();
    const int level = SceneTable().LevelAt(BuildIndex());
    if (level == 1) AnalyticsWrapper::OnboardStartedFirstLevel();
    if (level == 2) AnalyticsWrapper::OnboardStartedSecondLevel();
    // current_map was settled in Awake, so an ad is tried on arriving in the menu or a map but not
    // on entering a level.
    if (current_map != MAP_TYPE::LEVEL && current_map != MAP_TYPE::BONUS) AdsController::TryShowInterstilial();
    // The tune runs on from the start menu through every scene; the intro
    // (the scene of no kind) has its own opening sound.
    const BuildOrder::Scene* scene = SceneTable().AtIndex(BuildIndex());
    // A scene that is not in the table gets the music too; only a listed scene with a negative map
    // stays without it.
    if (!scene || scene->map >= 0) platform::Audio::PlayMusic(MUSIC_CLIP);
}

void GameManager::OnDisable() {
    // The next scene's manager may have registered already; without this check, the old one going
    // away would wipe out the new one's pointer.
    if (itself == this) itself = nullptr;
    if (board::BoardHost::current == this) board::BoardHost::current = nullptr;
}

std::string GameManager::GetLevelFullName(int n) {
    // Pads to three digits: 7 gives "Level_007", 42 gives "Level_042", 120 gives "Level_120".
    // LevelBuildIndex looks scenes up by these names, so the padding must match the scene files.
    if (n < 10) return "Level_00" + std::to_string(n);
    if (n < 100) return "Level_0" + std::to_string(n);
    return "Level_" + std::to_string(n);
}

int GameManager::LevelBuildIndex(const std::string& name) {
    platform::SceneSource* source = Engine::GetSceneSource();
    // Without a scene source the answer is the same -1 as for an unknown name, so the caller needs
    // one check.
    if (!source) return -1;
    return source->BuildIndexOfPath(LEVELS_PATH + name);
}

void GameManager::PlayTransition() {
    // Set the target before calling this: without a usable animator the load happens within this
    // very call, since no animation would run to trigger it.
    if (transition_animator && transition_animator->IsActiveAndEnabled() && transition_animator->HasController())
        transition_animator->SetTrigger("play");
    else
        LoadScene();
}

void GameManager::LoadMap(int map) {
    if (const BuildOrder::Scene* target = SceneTable().AtIndex(SceneTable().IndexOfMap(map)); target && SceneTable().IsMap(target->build_index)) {
        next_scene_num = target->build_index;
        AnalyticsWrapper::TrackEnterArea(target->area);
    }
    map_transit_from = current_map;
    // Static, so it outlives this scene: the next manager's Awake sees it and calls Arrive. It
    // also keeps LoadScene from saving the map being left.
    in_transit = true;
    PlayTransition();
}

void GameManager::LoadLevel(int n) {
    int index = BuildIndex();
    // Remembers the map the player leaves, as a build index, so that MapTarget can lead back to
    // it.
    if (current_map != MAP_TYPE::STARTSCENE && SceneTable().BeforeLevels(index)) Preferences::SetInt("last_map_used", index);
    Preferences::SetInt("levels_played", Preferences::GetInt("levels_played", 0) + 1);
    Preferences::Save();
    LoadLevelByName(GetLevelFullName(n));
}

void GameManager::LoadLevelByName(const std::string& name) {
    AnalyticsWrapper::TrackLevelStart(name);
    int index = LevelBuildIndex(name);
    // An unknown level leaves the target untouched and starts no transition, so the player stays
    // in the current scene.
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
    // Takes the whole scene path as it is; unlike LevelBuildIndex, it adds no LEVELS_PATH in
    // front.
    int index = source ? source->BuildIndexOfPath(path) : -1;
    if (index < 0) {
        platform::Log::Error("GameManager: no scene at " + path);
        return;
    }
    next_scene_num = index;
    PlayTransition();
}

void GameManager::LoadSceneAtPath(const std::string& path) {
    // Not checked here: LoadScene tests whether the path exists, and prefers it to next_scene_num
    // while it is set.
    next_scene_path = path;
    PlayTransition();
}

void GameManager::RestartLevel() {
    // Reloads by path and returns before the restart is reported, as a home-made board sends no
    // level events.
    if (home_made) {
        LoadSceneAtPath(Engine::ActiveScene().path);
        return;
    }
    int index = BuildIndex();
    next_scene_num = index;
    AnalyticsWrapper::TrackLevelRestart(TrackedLevelName(index));
    PlayTransition();
}

void GameManager::NextLevel() {
    int index = BuildIndex();
    if (current_map != MAP_TYPE::STARTSCENE && SceneTable().BeforeLevels(index)) Preferences::SetInt("last_map_used", index);
    // Read back from the saved value, which LevelCompleted has already raised: a win that takes
    // the counter from 12 to 13 leads to level 13 here.
    current_level = Preferences::GetInt("current_level", 1);
    next_scene_num = SceneTable().IndexOfLevel(current_level);
    PlayTransition();
}

namespace {
int MapTarget() {
    const int suburbs = SceneTable().IndexOfMap(MAP_TYPE::SUBURBS);
    int target = Preferences::GetInt("last_map_used", suburbs);
    // Falls back to the suburbs when no map is stored, and also when the stored index is the start
    // menu, which is not a map to return to.
    return target == SceneTable().StartMenuIndex() ? suburbs : target;
}
}  // namespace

bool GameManager::MapAvailable() const {
    platform::SceneSource* source = Engine::GetSceneSource();
    // Uses the same MapTarget as BackToMap, so the answer concerns the very scene that would load.
    // No scene source gives an empty path and thus false.
    std::string path = source ? source->PathOfBuildIndex(MapTarget()) : std::string();
    return !path.empty() && platform::Resources::Exists(path);
}

void GameManager::BackToMap() {
    if (home_made) {
        LoadSceneAtPath(home_scene);
        return;
    }
    int index = BuildIndex();
    next_scene_num = MapTarget();
    if (SceneTable().LevelAt(index) == 1) AnalyticsWrapper::OnboardGotBackToMap();
    // Only a puzzle level left unfinished is a quit; the start menu and the
    // maps have no level to quit.
    if (current_map == MAP_TYPE::LEVEL && state != STATE_COMPLETED) AnalyticsWrapper::TrackLevelQuit(TrackedLevelName(index));
    PlayTransition();
}

void GameManager::BackToStartMenu() {
    next_scene_num = SceneTable().StartMenuIndex();
    PlayTransition();
}

void GameManager::LoadScene() {
    if (!next_scene_path.empty()) {
        // Taken out and cleared before the check, so a path that fails to load cannot take
        // precedence over the next request's build index. The clear is needed because a moved-from
        // string has no guaranteed content.
        const std::string path = std::move(next_scene_path);
        next_scene_path.clear();
        if (!platform::Resources::Exists(path)) {
            platform::Log::Error("GameManager: scene " + path + " is not in the content; staying in " + Engine::ActiveScene().name);
            return;
        }
        Engine::LoadScene(path);
        return;
    }
    int index = BuildIndex();
    // Saves the map when the player leaves it for something other than another map. This has to
    // come before Engine::LoadScene, while the map is still the active scene.
    if (current_map != MAP_TYPE::STARTSCENE && SceneTable().BeforeLevels(index) && !in_transit && WorldHost::current)
        WorldHost::current->SaveMap();
    platform::SceneSource* source = Engine::GetSceneSource();
    std::string path = source ? source->PathOfBuildIndex(next_scene_num) : std::string();
    // A scene missing from the content keeps the current one running.
    if (path.empty() || !platform::Resources::Exists(path)) {
        // The path is added to the message only when the index resolved to one, which tells an
        // unknown index from a scene absent from the content.
        platform::Log::Error("GameManager: scene " + std::to_string(next_scene_num) + (path.empty() ? "" : " (" + path + ")") +
                             " is not in the content; staying in " + Engine::ActiveScene().name);
        return;
    }
    Engine::LoadScene(path);
}

void GameManager::LevelCompleted() {
    // Confetti is left out for players who asked for less motion.
    if (finish_konfeti && !platform::Motion::Reduced()) finish_konfeti->SetActive(true);
    PlaySoundEffect(win_sound);
    if (complete_gui) complete_gui->SetActive(true);
    // Leaves before the counters, saves and analytics, so a workshop board shows its win without
    // changing progress.
    if (home_made) {
        state = STATE_COMPLETED;
        return;
    }
    current_level += 1;
    current_phantom_level += 1;
    // Saved at once, before any button on the completion screen is used, so leaving from there
    // keeps the progress.
    Preferences::SetInt("current_level", current_level);
    Preferences::SetInt("current_phantom_level", current_phantom_level);
    Preferences::Save();
    const int level = SceneTable().LevelAt(BuildIndex());
    std::string name = TrackedLevelName(BuildIndex());
    AnalyticsWrapper::TrackLevelCompleted(name);
    // The players' totals at every tenth level up to the fortieth.
    if (level == 10 || level == 20 || level == 30 || level == 40) {
        int coins = Preferences::GetInt("total_coins", 0);
        int stars = Preferences::GetInt("total_stars", 0);
        AnalyticsWrapper::TrackLevelTotalStars(name, std::to_string(stars));
        AnalyticsWrapper::TrackLevelTotalCoins(name, coins);
    }
    if (level == 2)
        AnalyticsWrapper::OnboardCompletedSecondLevel();
    else if (level == 1)
        AnalyticsWrapper::OnboardCompletedFirstLevel();
    // Tells BackToMap that the level was finished, so going back is not reported as a quit.
    state = STATE_COMPLETED;
}

void GameManager::PlaySoundEffect(const std::string& clip) {
    // Callers may pass a clip that was never assigned; it is skipped quietly.
    if (clip.empty() || !audio_source) return;
    audio_source->PlayOneShot(clip);
}

void GameManager::Madeamove() {
    if (moves_counter) moves_counter->MinusMove(1);
    if (SceneTable().LevelAt(BuildIndex()) == 1) AnalyticsWrapper::OnboardMovedObject();
}

void GameManager::PlaySound(board::BoardSound sound) {
    using board::BoardSound;
    // There is no default case: a sound kind added to BoardSound stays silent until it gets a line
    // here.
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
    // A flag, not a count: breaking a second obstacle changes nothing more.
    if (ProgressCont* coins = ProgressCont::itself) coins->broke_stuff = true;
}

// Null when the scene has no completion interface or that object lacks the component, so callers
// check before using it.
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
