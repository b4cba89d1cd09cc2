// The one-time hint tutorial of the third level: freezes play until the
// player has opened the hints for the first time.
#pragma once

#include "platform/core/Component.h"

namespace board {

class HintMoves;

class HintTutorial : public platform::Component {
public:
    static constexpr const char* TUTORIAL_LEVEL = "Level_003";
    static constexpr const char* HINT_TUTORIAL_SAVE_KEY = "hint_tutorial_showed";

    platform::GameObject* tutorial_cont = nullptr;
    platform::GameObject* tutorial_shade = nullptr;
    platform::GameObject* gameplay_tutorial = nullptr;
    HintMoves* hint_moves = nullptr;

    void Start() override;
    void Update(float dt) override;
};

}  // namespace board
