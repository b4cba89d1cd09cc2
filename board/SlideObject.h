// Sliding piece of a puzzle board (box, crate, animal). Moves as one rigid
// piece over the cells under its markers; one piece at a time may be in
// motion. A press and a swipe slide it until a wall, a hole, the edge or
// another piece stops it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Animator;
}

namespace board {

class BoardHost;
class LevelMapCont;

class TruckPlatform;

class SlideObject : public platform::Component {
public:
    static constexpr int STATE_STATIC = 0;
    static constexpr int STATE_MOVE = 1;
    static constexpr int STATE_MOUSE_DOWN = 2;
    static constexpr float SPEED = 30.0f;
    static constexpr float SHEEP_SPEED = 10.0f;
    static constexpr float DEFAULT_HINT_TIME = 4.0f;
    static constexpr float SWIPE_DISTANCE = 30.0f;
    // A release closer than this to the press is a tap: it slides nothing.
    static constexpr float TAP_DISTANCE = 10.0f;

    // The piece the player pressed last (the arrow keys slide it).
    static inline SlideObject* last_touched = nullptr;

    int state = STATE_STATIC;
    std::vector<platform::Transform*> cell_points;   // first marker sits at the pivot
    bool on_truck = false;
    platform::Animator* sheep_animator = nullptr;
    bool isAlive = false;
    float sheep_speed = 0.0f;
    platform::Vec3 mouse_down_pos;
    platform::Vec3 final_point;
    platform::Vec3 direction;
    platform::Animator* animator = nullptr;
    std::string animation_trigger;
    float hint_timer = 0.0f;
    TruckPlatform* truck = nullptr;
    BoardHost* host = nullptr;
    platform::Vec3 default_position;

    void Start() override;
    void Update(float dt) override;
    void OnPointerDown() override;
    void OnDisable() override;

    void Slide();
    // Slides along a board direction as a swipe that way would, through the
    // same gates as a press (play running, nothing moving, the hint gate).
    // False when the press itself was refused.
    bool SlideTowards(platform::Vec2 d);
    // Where the lead marker ends when the piece slides along d with its own
    // cells marked empty: the lead's free run, cut to the shortest run of any
    // marker. Changes nothing, so the level tool searches with it too.
    platform::Vec2 SlideEnd(const LevelMapCont& map, platform::Vec2 d) const;
    void MarkCellsEmpty(bool val);
    void UndoMove(platform::Vec3 move_direction, platform::Vec3 position);
    bool InDefaultPosition() const;
    // An animal turns to face its way, but one of several cells only along
    // its length (turned across, it would stand over other cells).
    bool FacesAlong(platform::Vec3 d) const;
    // Board positions of the markers, rounded to the lattice.
    platform::Vec2 MarkerCell(size_t index) const;

private:
    bool AcceptPress();
    void SlideAlong(platform::Vec2 d, const char* trigger);
    void Land();
    void PlaySlideSound();
    void SetMooving(bool on);
};

}  // namespace board
