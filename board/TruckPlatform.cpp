/*
 * Carries a level from the truck's arrival to its completion as a state machine that Update
 * advances. Start builds the platform and collects the pieces, then the states run in, play, out,
 * coins, round done, and from there back to in or on to completed. The way out of play is not in
 * Update: CheckPlatform changes the list of pieces aboard, and CheckIfFull and TruckFull switch
 * the state once the list is full. The out and coins states share one timer, so each resets it
 * before handing over. Moves are recorded for both undo and hints through the same gate.
 */
#include "board/TruckPlatform.h"

#include <algorithm>

#include "board/CellObject.h"
#include "board/HintMoves.h"
#include "board/LevelMapCont.h"
#include "board/MapType.h"
#include "board/MoveCounter.h"
#include "board/SlideObject.h"
#include "board/UndoMoves.h"
#include "platform/content/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UiElement.h"
#include "services/SavedData.h"

namespace board {

using platform::Engine;
using platform::Vec3;

void TruckPlatform::Awake() {
    itself = this;
    moves_counter = Engine::FindObjectOfType<MoveCounter>(true);
    if (moves_counter) moves_counter->Init(gold_move_number);
}

void TruckPlatform::OnDisable() {
    // The comparison keeps a platform that is disabled late from clearing the pointer after
    // another platform's Awake has claimed it.
    if (itself == this) itself = nullptr;
}

void TruckPlatform::Start() {
    undo_system = game_object->AddComponent<UndoMoves>();
    // Remembers whether there is an animation to wait for. It stays false without an animator, and
    // the states that would wait then pass straight through. Level and bonus maps override the
    // authored setting below; other map types keep it.
    animator_enabled = truck_animator && truck_animator->Enabled();

    host = BoardHost::current;
    if (host) hint_moves = host->Hints();
    ShowUndoButton(false);

    if (host && truck_animator) {
        if (host->CurrentMap() == MAP_TYPE::LEVEL) {
            truck_animator->SetEnabled(true);
            animator_enabled = true;
        } else if (host->CurrentMap() == MAP_TYPE::BONUS) {
            truck_animator->SetEnabled(false);
            animator_enabled = false;
        }
    }

    SetupPlatform();

    if (Pebblin::SavedData::HasKey("current_truck_selected"))
        SelectTruckSkin(Pebblin::SavedData::GetString("current_truck_selected", "truck_03"));

    tutorial = nullptr;
    // The finger is authored hidden, so inactive objects count too.
    for (auto& o : Engine::Objects())
        if (!o->IsDestroyed() && o->CompareTag("Tutorial_Finger")) {
            tutorial = o.get();
            break;
        }
    show_tutorial = true;

    all_slide_objects = Engine::FindObjectsOfType<SlideObject>();
    slide_objects_found = true;
    goal_number = static_cast<int>(all_slide_objects.size());
    // With no pieces on_objects stays unset, which makes CheckIfFull return early. An empty list
    // would match a goal_number of 0 and could start the ending on an empty board.
    if (!all_slide_objects.empty()) {
        if (tutorial) PlaceTutorialOver(all_slide_objects.front());
        on_objects.emplace();
    }

    state = STATE_IN;
    PlaySound(BoardSound::TruckComes);
    if (hint_moves) hint_moves->Init(all_slide_objects, this, undo_system);
}

void TruckPlatform::SetupPlatform() {
    goal_cells.clear();
    LevelMapCont* map = LevelMapCont::itself;
    if (!map) return;
    for (CellObject* cell : map->GetAllCells()) {
        // Cells flagged act_as_goal get no tile, stay active and are left out of goal_cells.
        if (cell->GetCellType() != CellObject::TYPE_GOAL || cell->act_as_goal) continue;
        if (!platform_tile.Empty() && platform_cont) {
            platform::GameObject* tile = Engine::Instantiate(platform_tile.path);
            if (tile) {
                // The tile keeps the height it was instantiated with. The cell position is
                // two-dimensional, so its y becomes the world z.
                float y = tile->transform.Position().y;
                tile->transform.SetPosition({cell->cell_position.x, y, cell->cell_position.y});
                tile->transform.SetRotation(platform::Quat::Identity());
                tile->transform.SetParent(platform_cont, true);
            }
        }
        cell->game_object->SetActive(false);
        goal_cells.push_back(cell);
    }
}

void TruckPlatform::SelectTruckSkin(const std::string& truck_name) { ShowTruckBody(truck_name, trucks_skins); }

void TruckPlatform::ShowTruckBody(const std::string& name, const std::vector<platform::GameObject*>& bodies) {
    // A name no body has (a truck of an older build, a broken save) is
    // treated as a missing one: the default truck, never no truck at all.
    const auto has = [&bodies](const std::string& n) {
        return std::any_of(bodies.begin(), bodies.end(), [&n](const platform::GameObject* b) { return b && b->name == n; });
    };
    // The name is settled before the loop, so one pass both shows and hides. With bodies
    // "truck_01" and "truck_03", asking for "truck_07" shows "truck_03".
    const std::string shown = !name.empty() && has(name) ? name : std::string("truck_03");
    for (platform::GameObject* body : bodies)
        if (body) body->SetActive(body->name == shown);
}

void TruckPlatform::PlaceTutorialOver(const SlideObject* obj) {
    platform::Transform* anchor = obj->transform();
    // Aims at the first child of the first child when there is one, otherwise at the piece's own
    // pivot. The caller must have checked that tutorial is set.
    if (anchor->ChildCount() > 0 && anchor->GetChild(0)->ChildCount() > 0) anchor = anchor->GetChild(0)->GetChild(0);
    const platform::Camera* camera = platform::Camera::Main();
    auto* element = tutorial->GetComponent<platform::UiElement>();
    if (element && camera) element->PlaceAtWorld(anchor->Position(), camera);
}

bool TruckPlatform::TruckInState(const char* name) const { return truck_animator && truck_animator->IsInState(name); }

void TruckPlatform::Update(float dt) {
    switch (state) {
        case STATE_IN:
            if (!animator_enabled || TruckInState("truck_idle")) state = STATE_PLAY;
            break;
        case STATE_PLAY:
            // Time counts only while the finger is hidden, so the wait starts over from the last
            // reset and not from the moment it appeared.
            if (show_tutorial && tutorial && !tutorial->ActiveSelf()) {
                tutorial_timer += dt;
                if (tutorial_timer > TUTORIAL_TIME && slide_objects_found) {
                    auto it = std::find_if(all_slide_objects.begin(), all_slide_objects.end(), [](SlideObject* o) { return !o->on_truck; });
                    if (it != all_slide_objects.end()) {
                        PlaceTutorialOver(*it);
                        tutorial->SetActive(true);
                    }
                    // Past the first level the finger gets a single chance. Up to build index 9
                    // the timer restarts instead, so the finger returns after another 4 seconds of
                    // being hidden.
                    if (Engine::ActiveScene().build_index > FIRST_LEVEL_BUILD_INDEX)
                        show_tutorial = false;
                    else
                        tutorial_timer = 0.0f;
                }
            }
            break;
        case STATE_OUT:
            out_timer += dt;
            if (out_timer > OUT_TIME) {
                if (host && on_objects)
                    for (SlideObject* o : *on_objects) host->FlyCoins(o->transform()->Position(), COINS_PER_OBJECT);
                out_timer = 0.0f;
                state = STATE_COLLECT_COINS;
            }
            break;
        case STATE_COLLECT_COINS:
            out_timer += dt;
            // Without an animator there is no departure to show, so this state lasts a single
            // update.
            if (animator_enabled) {
                if (out_timer > COLLECT_TIME) {
                    truck_animator->SetTrigger("out");
                    PlaySound(BoardSound::TruckLeaves);
                    out_timer = 0.0f;
                    state = STATE_ROUND_DONE;
                }
            } else {
                out_timer = 0.0f;
                state = STATE_ROUND_DONE;
            }
            break;
        case STATE_ROUND_DONE:
            // The pieces are children of the platform by now, so they are destroyed only once the
            // truck is out of sight.
            if (animator_enabled && !TruckInState("truck_empty")) break;
            current_round += 1;
            if (on_objects)
                for (SlideObject* o : *on_objects) {
                    // Carried away: nothing may reach the object after it is gone.
                    std::erase(all_slide_objects, o);
                    if (undo_system) undo_system->ForgetObject(o);
                    Engine::Destroy(o->game_object);
                }
            // The counter was raised just above: with the default round_number of 1, the first
            // round gives 1 < 1, which is false, and the level completes.
            if (current_round < round_number) {
                transported_num_on += current_num_on;
                on_objects.emplace();
                current_num_on = 0;
                if (truck_animator) truck_animator->SetTrigger("in");
                state = STATE_IN;
                PlaySound(BoardSound::TruckComes);
            } else {
                state = STATE_COMPLETED;
                if (host) host->LevelCompleted();
                platform::Log::Info("Completed");
            }
            break;
        default:
            break;
    }
}

// Safe to repeat for the same piece: it is never listed twice, which matters because the list's
// size is compared with goal_number.
void TruckPlatform::CheckPlatform(SlideObject* obj, bool on) {
    if (on_objects) {
        auto it = std::find(on_objects->begin(), on_objects->end(), obj);
        if (on && it == on_objects->end()) on_objects->push_back(obj);
        if (!on && it != on_objects->end()) on_objects->erase(it);
    }
    CheckIfFull();
}

void TruckPlatform::CheckIfFull() {
    if (!on_objects) return;
    current_num_on = static_cast<int>(on_objects->size());
    if (current_num_on == goal_number) TruckFull();
}

void TruckPlatform::TruckFull() {
    platform::Log::Info("Truck Full");
    // Parenting the pieces to the platform makes them travel with it when the truck drives off.
    if (platform_cont && on_objects)
        for (SlideObject* o : *on_objects) o->transform()->SetParent(platform_cont, true);
    out_timer = 0.0f;
    state = STATE_OUT;
}

bool TruckPlatform::ObjectMoving() const {
    // Reads every listed piece, so a destroyed one must leave the list first, as the end of a
    // round does. A piece that is merely pressed does not count as moving.
    for (const SlideObject* o : all_slide_objects)
        if (o->state == SlideObject::STATE_MOVE) return true;
    return false;
}

void TruckPlatform::AddMoveToUndoList(SlideObject* obj, Vec3 direction, Vec3 position) {
    // Moves are recorded only while the hints are idle, and without a hints object nothing is
    // recorded, not even for undo.
    if (!hint_moves || hint_moves->state != HintMoves::STATE_IDLE) return;
    if (undo_system) undo_system->AddMove(obj, direction, position);
    // The undo entry stores the position passed in, while the hint entry takes the piece's
    // position at the time of this call.
    hint_moves->AddMove(obj->transform()->Position(), direction.x, direction.z);
    if (undo_system && undo_system->GetUndoMovesCount() > 0) ShowUndoButton(true);
}

void TruckPlatform::AddObstacleToUndoList(ObstacleObject* obstacle) {
    if (!hint_moves || hint_moves->state != HintMoves::STATE_IDLE) return;
    if (undo_system) undo_system->AddObstacle(obstacle);
}

void TruckPlatform::Undo() {
    // Once the truck is full the state has left play, so a move cannot be taken back during the
    // ending.
    if (ObjectMoving() || state != STATE_PLAY || !undo_system) return;
    undo_system->Undo();
    if (undo_system->GetUndoMovesCount() == 0) ShowUndoButton(false);
}

void TruckPlatform::StartHints() {
    if (hint_moves) hint_moves->StartHints();
}

void TruckPlatform::Madeamove(int n) {
    if (moves_counter) moves_counter->MinusMove(n);
}

void TruckPlatform::ShowUndoButton(bool on) {
    if (host) host->ShowUndoButton(on);
}

void TruckPlatform::PlaySound(BoardSound sound) {
    if (host) host->PlaySound(sound);
}

}  // namespace board
