// Desktop keys of a puzzle level, so it can be played without a mouse: the
// arrow keys slide the piece touched last (Tab picks the next piece), Z
// undoes, R restarts and H switches hints, each by pressing the level's own
// button, so the button's rules hold for the key too.
#pragma once

#include <string>

#include "platform/core/Engine.h"

namespace platform {
class Button;
}

namespace levelflow {

class LevelKeys : public platform::EngineSystem {
public:
    static constexpr const char* UNDO_BUTTON = "UndoButton";
    static constexpr const char* RESTART_BUTTON = "RestartButton";
    static constexpr const char* HINT_BUTTON = "HintButton";

    void AfterUpdate(float dt) override;

    // The front-most shown and pressable button of that name, if any.
    static platform::Button* ShownButton(const std::string& name);

private:
    static void SelectNextPiece();
    static bool InPlay();
};

}  // namespace levelflow
