// The level's hint button: switches the hint system on and off and keeps the
// player's saved stock of hints. Switching on uses one hint; with none left
// the button offers a rewarded ad that adds one.
#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace platform {
class Image;
class Label;
}  // namespace platform
namespace board {
class HintMoves;
}

namespace levelflow {

class HintButton : public platform::Component {
public:
    static constexpr const char* HINTS_SAVED_KEY = "hints_left_count";
    static constexpr int DEFAULT_HINTS_COUNT = 3;

    platform::Image* hint_icon_on = nullptr;
    platform::Image* hint_icon_off = nullptr;
    platform::Image* hint_icon_ad = nullptr;
    platform::Label* hint_count_text = nullptr;
    board::HintMoves* hint_moves = nullptr;
    int hint_left = DEFAULT_HINTS_COUNT;
    bool hint_on = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ToggleHint();
    void SetIconOn(bool on);
    void AddHintCount(int v);
    void AddMoreHint(bool watched);

private:
    void ShowCount();
    // The level's hint controller: the authored one, else the platform's.
    board::HintMoves* Controller() const;
    static bool InPlay();
    // Ad callbacks may arrive after the scene is gone; they check this first.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace levelflow
