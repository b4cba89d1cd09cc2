// The goal of a puzzle level: the truck's loading platform. Turns the
// board's goal cells into platform tiles, keeps the objects standing on it,
// and when every object is on board runs the ending (coins, the truck
// leaves, the level is reported completed). Owns the undo stack and gates
// the player's input by its state.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ContentRef.h"
#include "board/BoardHost.h"

namespace platform {
class Animator;
}
namespace board {

class BoardHost;
class CellObject;
class HintMoves;
class MoveCounter;
class ObstacleObject;
class SlideObject;
class UndoMoves;

class TruckPlatform : public platform::Component {
public:
    static constexpr int STATE_IN = 0;
    static constexpr int STATE_PLAY = 1;
    static constexpr int STATE_OUT = 2;
    static constexpr int STATE_ROUND_DONE = 4;
    static constexpr int STATE_COLLECT_COINS = 5;
    static constexpr int STATE_COMPLETED = 6;
    static constexpr int STATE_DONT_MOVE = 7;
    static constexpr float OUT_TIME = 1.0f;
    static constexpr float COLLECT_TIME = 0.5f;
    static constexpr float TUTORIAL_TIME = 4.0f;
    static constexpr int COINS_PER_OBJECT = 5;
    static constexpr int FIRST_LEVEL_BUILD_INDEX = 9;

    static inline TruckPlatform* itself = nullptr;

    std::vector<platform::GameObject*> trucks_skins;
    int state = STATE_IN;
    int gold_move_number = 0;
    bool animator_enabled = false;
    MoveCounter* moves_counter = nullptr;
    int goal_number = 0;
    int round_number = 1;
    int current_round = 0;
    platform::Animator* truck_animator = nullptr;
    platform::TemplateRef platform_tile;
    platform::Transform* platform_cont = nullptr;
    int area_type = 2;
    platform::GameObject* tutorial = nullptr;
    float tutorial_timer = 0.0f;
    bool show_tutorial = false;
    std::optional<std::vector<SlideObject*>> on_objects;
    int current_num_on = 0;
    int transported_num_on = 0;
    float out_timer = 0.0f;
    std::vector<SlideObject*> all_slide_objects;
    bool slide_objects_found = false;
    std::vector<CellObject*> goal_cells;
    UndoMoves* undo_system = nullptr;
    BoardHost* host = nullptr;
    HintMoves* hint_moves = nullptr;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDisable() override;

    void SetupPlatform();
    void CheckPlatform(SlideObject* obj, bool on);
    void CheckIfFull();
    void TruckFull();
    bool ObjectMoving() const;
    void AddMoveToUndoList(SlideObject* obj, platform::Vec3 direction, platform::Vec3 position);
    void AddObstacleToUndoList(ObstacleObject* obstacle);
    void Undo();
    void StartHints();
    void Madeamove(int n);
    void ResetTutorialTimer() { tutorial_timer = 0.0f; }
    bool SlidekObjectsExist() const { return slide_objects_found; }
    // Shows the body named `truck_name` ("truck_03" when empty or when no
    // body has that name) and hides the others.
    void SelectTruckSkin(const std::string& truck_name);
    // Shows among `bodies` only the one named `name` ("truck_03" when empty).
    static void ShowTruckBody(const std::string& name, const std::vector<platform::GameObject*>& bodies);
    void ShowUndoButton(bool on);

private:
    void PlaceTutorialOver(const SlideObject* obj);
    void PlaySound(BoardSound sound);
    bool TruckInState(const char* name) const;
};

}  // namespace board
