// One per scene: knows the scene's kind, performs every scene change through
// the transition animation (trigger "play", load when it covers the screen),
// keeps the saved level counters, reports level completion and plays the
// puzzle's sound effects.
#pragma once

#include <memory>
#include <string>

#include "board/BoardHost.h"
#include "platform/core/Component.h"

namespace platform {
class Animator;
class AudioSource;
class Label;
}  // namespace platform
namespace board {
class MoveCounter;
}

namespace levelflow {

class CompletedScreen;
class Inputs;

class GameManager : public platform::Component, public board::BoardHost {
public:
    static constexpr const char* MUSIC_CLIP = "music_theme";
    static constexpr int STATE_INTRO = 0;
    static constexpr int STATE_IGAMEPLAY = 1;
    static constexpr int STATE_COMPLETED = 2;
    static constexpr int FIRST_LEVEL_SCENE_BUILD_INDEX = 9;
    static constexpr const char* LEVELS_PATH = "Scenes/Puzzle_levels/";

    static inline GameManager* itself = nullptr;
    static inline bool in_transit = false;
    static inline int map_transit_from = 0;

    int current_map = 0;
    platform::Animator* transition_animator = nullptr;
    int state = STATE_INTRO;
    int next_scene_num = 0;
    int current_level = 1;
    int current_phantom_level = 1;
    platform::GameObject* finish_konfeti = nullptr;
    platform::GameObject* complete_gui = nullptr;
    std::string slide_sound;
    std::string truck_comes_sound;
    std::string truck_exit_sound;
    std::string bump_sound;    // a swipe that cannot move the piece
    std::string land_sound;    // a piece comes to rest
    std::string click_sound;   // an on-screen button
    std::string win_sound;     // the level is won
    platform::AudioSource* audio_source = nullptr;
    board::MoveCounter* moves_counter = nullptr;
    platform::Label* level_label = nullptr;   // the level's title over the board
    // A board made in the workshop: played like a level, but its win counts
    // nothing (no level counters, stars, coins or level events), and its
    // Home and Continue lead to home_scene.
    bool home_made = false;
    std::string home_scene;
    std::shared_ptr<Inputs> inputs;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void LoadMap(int map);
    void LoadLevel(int n);
    void LoadLevelByName(const std::string& name);
    void LoadBonusByName(const std::string& path);
    // A scene by path, in the build order or not (a scene made at run time).
    void LoadSceneAtPath(const std::string& path);
    void RestartLevel();
    void NextLevel();
    void BackToMap();
    void BackToStartMenu();
    void LoadScene();
    void LevelCompleted() override;
    void PlaySoundEffect(const std::string& clip);
    void PlayClick() { PlaySoundEffect(click_sound); }
    // The area map BackToMap would load is in the content.
    bool MapAvailable() const;
    void Madeamove();

    // What the puzzle board asks of the level.
    void PlaySound(board::BoardSound sound) override;
    void PlayClip(const std::string& clip) override { PlaySoundEffect(clip); }
    int CurrentMap() const override { return current_map; }
    void FlyCoins(platform::Vec3 from, int count) override;
    void ObstacleBroken() override;
    void ShowUndoButton(bool on) override;
    board::HintMoves* Hints() const override;

    static std::string GetLevelFullName(int n);
    // What the player reads as the scene's title: "Level 12" for a puzzle
    // level, the scene's name with spaces for a bonus level.
    static std::string LevelTitle(int map, int build_index, const std::string& scene_name);
    // Build index of a level's scene (LEVELS_PATH + name); -1 when it is not
    // in the build order.
    static int LevelBuildIndex(const std::string& name);

private:
    CompletedScreen* Screen() const;
    void PlayTransition();
    std::string next_scene_path;   // loaded instead of next_scene_num when set
    static int BuildIndex();
};

}  // namespace levelflow
