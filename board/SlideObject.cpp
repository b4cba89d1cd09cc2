/*
 * Carries one piece from a press to its landing. A press is only remembered at first; Update turns
 * it into a swipe, SlideAlong works out the end point, and Update then moves the piece there frame
 * by frame and settles it. While the piece rests, its cells are marked filled in the level map;
 * they are freed before a move and marked again where it stops. Cells are found from the markers'
 * current positions, so marking must come before the piece leaves and after it has arrived. The
 * truck is told of each landing, and of each real move for undo.
 */
#include "board/SlideObject.h"

#include <cmath>

#include "board/BoardGeometry.h"
#include "board/BoardHost.h"
#include "board/CellObject.h"
#include "board/HintMoves.h"
#include "board/LevelMapCont.h"
#include "board/MapType.h"
#include "board/MoveCounter.h"
#include "board/TruckPlatform.h"
#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace board {

using platform::Vec2;
using platform::Vec3;

// Truck and host are looked up once here, so both must exist by now; without a truck AcceptPress
// refuses every press. A piece with a sheep animator counts as alive and moves at its own speed.
void SlideObject::Start() {
    animator = game_object->GetComponent<platform::Animator>();
    if (sheep_animator) {
        sheep_speed = SHEEP_SPEED;
        isAlive = true;
    }
    hint_timer = 1.0f;
    truck = TruckPlatform::itself;
    host = BoardHost::current;
    MarkCellsEmpty(false);
    default_position = transform()->Position();
}

// Refuses input unless the truck is in play and reports no moving object. An accepted press also
// restarts the hint timers and makes this the last touched piece.
bool SlideObject::AcceptPress() {
    if (!truck || truck->state != TruckPlatform::STATE_PLAY || truck->ObjectMoving()) return false;
    hint_timer = DEFAULT_HINT_TIME;
    truck->tutorial_timer = 0.0f;
    last_touched = this;
    return true;
}

void SlideObject::OnPointerDown() {
    // AcceptPress is asked first for its side effects: they happen even if the piece then turns
    // out not to be resting.
    if (!AcceptPress() || state != STATE_STATIC) return;
    // The press point, not where the pointer went later in the same frame.
    Vec2 p = platform::Input::PressPosition();
    mouse_down_pos = {p.x, p.y, 0.0f};
    state = STATE_MOUSE_DOWN;
}

void SlideObject::OnDisable() {
    // Keeps the shared pointer from naming a piece that has been disabled.
    if (last_touched == this) last_touched = nullptr;
}

// A swipe without a pointer. `d` should be a unit step along one axis, as it is also used as the
// direction of travel. True means the swipe was taken up, even if the piece only bumps or the hint
// turns the move down.
bool SlideObject::SlideTowards(Vec2 d) {
    if (!AcceptPress() || state != STATE_STATIC) return false;
    const char* trigger = d.x > 0 ? "right" : d.x < 0 ? "left" : d.y > 0 ? "up" : "down";
    SlideAlong(d, trigger);
    return true;
}

void SlideObject::Update(float dt) {
    if (state == STATE_MOUSE_DOWN) {
        Vec2 p = platform::Input::PointerPosition();
        Vec2 down{mouse_down_pos.x, mouse_down_pos.y};
        float moved = Vec2::Distance(p, down);
        // A long enough drag slides at once, without waiting for the release; a shorter one is
        // decided when the pointer goes up.
        if (moved > SWIPE_DISTANCE) {
            Slide();
        } else if (platform::Input::PointerWentUp()) {
            // A tap (or a release that barely moved) chooses no direction.
            if (moved < TAP_DISTANCE) state = STATE_STATIC;
            else Slide();
        }
    }

    hint_timer -= dt;
    if (hint_timer < 0.0f) {
        if (state == STATE_STATIC && !on_truck && animator) animator->SetTrigger("jump");
        hint_timer = DEFAULT_HINT_TIME;
    }

    if (state != STATE_MOVE) return;
    float speed = isAlive ? sheep_speed : SPEED;
    // A long piece pushed sideways keeps its facing; it turns only for moves along its own axis.
    if (isAlive && sheep_animator && FacesAlong(direction)) {
        // Yaw 0 faces +x, and the factor turns radians into degrees. Moving towards +z gives
        // atan2(-1, 0), which is -90.
        float yaw = std::atan2(-direction.z, direction.x) * 57.29578f;
        sheep_animator->transform()->SetRotation(platform::Quat::AngleAxis(yaw, Vec3::Up()));
    }
    platform::Transform* t = transform();
    Vec3 pos = t->Position() + direction * (speed * dt);
    t->SetPosition(pos);
    // Once the rest is no longer than one frame's step, the piece snaps to the end point; another
    // step could carry it past. At speed 10 and dt 0.02 that is the last 0.2 units.
    if (Vec3::Distance(pos, final_point) <= speed * dt) {
        t->SetPosition(final_point);
        if (host) host->PlaySound(BoardSound::PieceLands);
        // Landing is judged after the snap, so the markers are read at their final cells. The
        // state is still STATE_MOVE while the truck is told.
        Land();
        state = STATE_STATIC;
        if (animator) animator->SetTrigger(animation_trigger);
        MarkCellsEmpty(false);
        SetMooving(false);
    }
}

// Each marker runs on its own, and the shortest run decides. `end` belongs to the first marker and
// is pulled back along `d` when another marker runs less far: with runs of 6 and 4 it moves back
// by 2. The first marker must not be null; others may be.
Vec2 SlideObject::SlideEnd(const LevelMapCont& map, Vec2 d) const {
    Vec3 w0 = cell_points[0]->Position();
    Vec2 start{w0.x, w0.z};
    Vec2 end = map.GetLastEmptyMapCell(this, start, d);
    for (size_t i = 1; i < cell_points.size(); ++i) {
        if (!cell_points[i]) continue;
        Vec3 wi = cell_points[i]->Position();
        Vec2 start_i{wi.x, wi.z};
        Vec2 end_i = map.GetLastEmptyMapCell(this, start_i, d);
        float lead = Vec2::Distance(start, end);
        float run = Vec2::Distance(start_i, end_i);
        if (run < lead) end = end - d * (lead - run);
    }
    return end;
}

void SlideObject::Slide() {
    Vec2 p = platform::Input::PointerPosition();
    float dx = mouse_down_pos.x - p.x;
    float dy = mouse_down_pos.y - p.y;
    // The differences are press minus current point, so a negative dx means the pointer went
    // right. The longer axis wins, and a tie counts as vertical. From (100, 100) to (160, 120) dx
    // is -60 and dy -20: right.
    if (std::fabs(dx) > std::fabs(dy)) {
        if (dx < 0) SlideAlong({1, 0}, "right");
        else SlideAlong({-1, 0}, "left");
    } else if (dy < 0) {
        SlideAlong({0, 1}, "up");
    } else {
        SlideAlong({0, -1}, "down");
    }
}

void SlideObject::SlideAlong(Vec2 d, const char* trigger) {
    animation_trigger = trigger;
    direction = {d.x, 0.0f, d.y};

    HintMoves* hints = truck ? truck->hint_moves : nullptr;
    // While hints are running, a move they do not expect is dropped here, before any cell is freed
    // or any move counted.
    if (hints && hints->state != HintMoves::STATE_IDLE && !hints->CorrectMove(this, direction)) {
        state = STATE_STATIC;
        return;
    }

    LevelMapCont* map = LevelMapCont::itself;
    if (!map || cell_points.empty() || !cell_points[0]) {
        state = STATE_STATIC;
        return;
    }
    MarkCellsEmpty(true);
    Vec2 end = SlideEnd(*map, d);
    Vec3 here = transform()->Position();
    // The first marker's end becomes the position of the whole piece, so that marker has to sit at
    // the piece's origin in x and z. The height stays.
    final_point = {end.x, here.y, end.y};
    SetMooving(true);

    // Blocked at once: the piece bumps and fills its cells again. It costs no move and leaves
    // nothing to undo.
    if (SameVector(here, final_point)) {
        if (host) host->PlaySound(BoardSound::PieceBumps);
        state = STATE_STATIC;
        if (animator) animator->SetTrigger(animation_trigger);
        MarkCellsEmpty(false);
        SetMooving(false);
        return;
    }
    if (truck && truck->moves_counter) truck->moves_counter->MinusMove(1);
    if (truck) truck->AddMoveToUndoList(this, direction, here);
    state = STATE_MOVE;
    PlaySlideSound();
}

// The piece is on the truck only if each marker it has stands on a goal; one miss clears the flag.
// Without a host the LEVEL rule applies, and without a map no marker counts. The truck is told
// either way, since a piece may also have left the goals.
void SlideObject::Land() {
    on_truck = true;
    bool level = !host || host->CurrentMap() == MAP_TYPE::LEVEL;
    LevelMapCont* map = LevelMapCont::itself;
    for (size_t i = 0; i < cell_points.size(); ++i) {
        if (!cell_points[i]) continue;
        Vec2 p = MarkerCell(i);
        bool on = false;
        if (map) {
            if (level) {
                on = map->GetCellTypeAtPos(p) == CellObject::TYPE_GOAL;
            } else {
                const CellObject* cell = map->GetCellAtPos(p);
                on = cell && cell->act_as_goal;
            }
        }
        if (!on) on_truck = false;
    }
    if (truck) truck->CheckPlatform(this, on_truck);
}

void SlideObject::MarkCellsEmpty(bool val) {
    LevelMapCont* map = LevelMapCont::itself;
    if (!map) return;
    for (size_t i = 0; i < cell_points.size(); ++i)
        if (cell_points[i]) map->MarkCellEmpty(MarkerCell(i), val);
}

// Positions can be slightly off whole numbers, while map cells are looked up by whole coordinates.
Vec2 SlideObject::MarkerCell(size_t index) const {
    Vec3 w = cell_points[index]->Position();
    return {static_cast<float>(platform::Mathf::RoundToInt(w.x)), static_cast<float>(platform::Mathf::RoundToInt(w.z))};
}

// Goes straight to the given position with no walk over the map, and gives the move back by taking
// off -1. `move_direction` must point from the present place to `position`, or Update would never
// come near the end. Landing then runs as for a normal slide.
void SlideObject::UndoMove(Vec3 move_direction, Vec3 position) {
    MarkCellsEmpty(true);
    final_point = position;
    direction = move_direction;
    if (truck && truck->moves_counter) truck->moves_counter->MinusMove(-1);
    state = STATE_MOVE;
    PlaySlideSound();
}

bool SlideObject::FacesAlong(Vec3 d) const {
    if (cell_points.size() < 2 || !cell_points.front() || !cell_points.back()) return true;
    Vec3 axis = cell_points.back()->Position() - cell_points.front()->Position();
    float len = axis.Length();
    // For moves along an axis the ratio is 1 lengthwise and 0 crosswise, so 0.5 parts them
    // clearly. Markers at the same spot give no axis and count as facing along, which also avoids
    // dividing by zero.
    return len <= 0.0f || std::fabs(Vec3::Dot(axis, d)) / len > 0.5f;
}

bool SlideObject::InDefaultPosition() const { return SameVector(transform()->Position(), default_position); }

void SlideObject::PlaySlideSound() {
    if (host) host->PlaySound(BoardSound::PieceSlides);
}

void SlideObject::SetMooving(bool on) {
    if (isAlive && sheep_animator) sheep_animator->SetBool("mooving", on);
}

}  // namespace board
