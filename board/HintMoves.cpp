/*
 * Steps through a stored solution as a small state machine driven by Update. In STATE_HINT it
 * either takes back one of the player's moves or puts the arrow on the next piece; CorrectMove
 * then ends the wait for the user, and once the pieces have come to rest Update returns to
 * STATE_HINT. Init has to run before StartHints, since it supplies the pieces, the truck platform
 * and the undo stack and loads the solution for the active scene.
 */
#include "board/HintMoves.h"

#include <algorithm>
#include <cmath>

#include "analytics/AnalyticsWrapper.h"
#include "board/BoardGeometry.h"
#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "board/UndoMoves.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/SavedData.h"

namespace board {

using platform::Engine;
using platform::Log;
using platform::Vec3;

namespace {
constexpr const char* HINT_TUTORIAL_SAVE_KEY = "hint_tutorial_showed";
}  // namespace

void HintMoves::Init(const std::vector<SlideObject*>& objects, TruckPlatform* platform, UndoMoves* undo) {
    all_slide_objects = objects;
    truck_platform = platform;
    undo_system = undo;
    hint_step = 0;
    is_recording = false;
    objects_pos.clear();
    directions.clear();
    LoadMovesData();
}

void HintMoves::LoadMovesData() {
    std::string path = ScriptableMovesData::ResourcePathFor(Engine::ActiveScene().name);
    // With no solution for this scene moves_data stays empty, and Update then does nothing in
    // STATE_HINT.
    moves_data = platform::Resources::Exists(path) ? ScriptableMovesData::Load(path) : std::nullopt;
    Log::Info("Moves Data " + (moves_data ? moves_data->name : std::string()));
}

// Works as a toggle: a call while hints run stops them and destroys the arrow. hint_step is kept,
// so a later start resumes at the same step.
void HintMoves::StartHints() {
    if (state != STATE_DISABLED) {
        state = STATE_DISABLED;
        Log::Info("StoptHints");
        if (hint_gui) {
            Engine::Destroy(hint_gui);
            hint_gui = nullptr;
        }
        return;
    }
    state = STATE_HINT;
    missing_step_logged = -1;
    Log::Info("StartHints");
    AnalyticsWrapper::TrackHintUse(Engine::ActiveScene().name);
    if (Pebblin::SavedData::GetInt(HINT_TUTORIAL_SAVE_KEY, 0) == 0) Pebblin::SavedData::SetInt(HINT_TUTORIAL_SAVE_KEY, 1);
}

void HintMoves::Update(float /*dt*/) {
    switch (state) {
        case STATE_WAIT_WHILE_MOVING:
            if (truck_platform && truck_platform->ObjectMoving()) break;
            state = STATE_HINT;
            break;
        case STATE_HINT: {
            // Past the last step the state stays STATE_HINT but nothing more is shown; this check
            // also keeps the indexing below in range.
            if (!moves_data || hint_step >= moves_data->StepCount()) break;
            if (undo_system && undo_system->GetUndoMovesCount() > 0) {
                // The platform refuses undo while anything moves; so does the rewind.
                if (truck_platform && truck_platform->ObjectMoving()) break;
                // One move is taken back per pass. The wait state then lets the piece settle and
                // returns here, until the stack is empty.
                undo_system->Undo();
                // Rewound to the start: the in-play undo button has nothing left to take back.
                if (undo_system->GetUndoMovesCount() == 0 && truck_platform) truck_platform->ShowUndoButton(false);
                state = STATE_WAIT_WHILE_MOVING;
                break;
            }
            if (missing_step_logged != hint_step) Log::Info("New Hint");
            current_slide_object = GetSlideObjectAtPos(moves_data->objects_pos[hint_step]);
            platform::Vec2 d = moves_data->directions[hint_step];
            // Stored directions are flat, so their y becomes the world's z.
            current_direction = {d.x, 0.0f, d.y};
            if (!current_slide_object) {
                // The search repeats every frame; the log says it once per step.
                if (missing_step_logged != hint_step) Log::Info("HintMoves(): Slide Object Not Found");
                missing_step_logged = hint_step;
                break;
            }
            missing_step_logged = -1;
            SetHint(current_slide_object, current_direction);
            state = STATE_WAIT_FOR_USER;
            break;
        }
        // STATE_WAIT_FOR_USER lands here: only CorrectMove or a toggle through StartHints leaves
        // it.
        default:
            break;
    }
}

// Accepts a move only when both the piece and the direction match the hint shown. A refused move
// changes nothing; an accepted one advances the step and hides the arrow until the next hint.
bool HintMoves::CorrectMove(const SlideObject* obj, Vec3 direction) {
    if (!obj || obj != current_slide_object || !SameVector(direction, current_direction)) return false;
    state = STATE_WAIT_WHILE_MOVING;
    hint_step += 1;
    ShowArrow(false);
    return true;
}

void HintMoves::SetHint(SlideObject* obj, Vec3 direction) {
    // The arrow is created on the first hint and reused for later ones, until StartHints destroys
    // it.
    if (!hint_gui) {
        if (hint_gui_template.Empty()) return;
        platform::GameObject* arrow = Engine::Instantiate(hint_gui_template.path);
        if (!arrow) return;
        arrow->transform.SetRotation(platform::Quat::Identity());
        hint_gui = arrow;
        Log::Info("AddHintGUI");
    }
    Vec3 at = obj->transform()->Position();
    Vec3 here = hint_gui->transform.Position();
    // Only x and z follow the piece; the arrow keeps its own height.
    hint_gui->transform.SetPosition({at.x, here.y, at.z});
    // The artwork points along the arrow's negative right axis.
    float yaw = std::atan2(direction.z, -direction.x) * platform::RAD2DEG;
    // A move along +x gives atan2(0, -1), a yaw of 180 degrees, which turns the negative right
    // axis to +x; a move along -x gives 0.
    hint_gui->transform.SetRotation(platform::Quat::AngleAxis(yaw, Vec3::Up()));
    ShowArrow(true);
}

void HintMoves::ShowArrow(bool on) {
    if (hint_gui) hint_gui->SetActive(on);
}

// Matches the full position, height included, allowing only for rounding, so a piece that is still
// sliding or is off its expected cell is not found.
SlideObject* HintMoves::GetSlideObjectAtPos(Vec3 pos) const {
    for (SlideObject* o : all_slide_objects)
        if (o && !o->IsDestroyed() && SameVector(o->transform()->Position(), pos)) return o;
    return nullptr;
}

void HintMoves::AddMove(Vec3 position, float x, float z) {
    if (!is_recording) return;
    // The two lists grow together: entry i of each describes the same move.
    objects_pos.push_back(position);
    directions.push_back({x, z});
}

ScriptableMovesData HintMoves::Recording(const std::string& name) const {
    ScriptableMovesData d;
    d.name = name;
    d.objects_pos = objects_pos;
    d.directions = directions;
    return d;
}

}  // namespace board
