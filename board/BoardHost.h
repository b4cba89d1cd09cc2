// What a puzzle board asks of the game around it: its sounds, the kind of
// the scene it plays in, the coins that fly to the counter, the report
// that the level is won and the undo button. The level flow implements it
// and hands it over while a level plays (`BoardHost::current`); the
// board's components take it when they start. Without a host a board
// still plays, silent, as a puzzle level, and reports nothing.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace board {

class HintMoves;

enum class BoardSound { TruckComes, TruckLeaves, PieceSlides, PieceBumps, PieceLands };

class BoardHost {
public:
    static inline BoardHost* current = nullptr;

    virtual ~BoardHost() = default;

    virtual void PlaySound(BoardSound sound) = 0;
    // A clip a piece names itself (an obstacle's breaking sound).
    virtual void PlayClip(const std::string& clip) = 0;
    // A MAP_TYPE value.
    virtual int CurrentMap() const = 0;
    virtual void FlyCoins(platform::Vec3 from, int count) = 0;
    virtual void ObstacleBroken() = 0;
    virtual void LevelCompleted() = 0;
    virtual void ShowUndoButton(bool on) = 0;
    // The hints of the level's pause screen; null when it has none.
    virtual HintMoves* Hints() const = 0;
};

}  // namespace board
