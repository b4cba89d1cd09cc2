#include "levelflow/HintButton.h"

#include <algorithm>
#include <string>

#include "ads/AdsController.h"
#include "board/HintMoves.h"
#include "board/TruckPlatform.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/SavedData.h"

namespace levelflow {

namespace {
void Show(platform::Image* image, bool on) {
    if (image) image->game_object->SetActive(on);
}
bool Shown(const platform::Image* image) { return image && image->game_object->ActiveSelf(); }
}  // namespace

void HintButton::Start() {
    hint_left = std::max(Pebblin::SavedData::GetInt(HINTS_SAVED_KEY, DEFAULT_HINTS_COUNT), 0);
    ShowCount();
    SetIconOn(false);
}

// A copy made from a live button gets its own token.
void HintButton::Awake() { alive = std::make_shared<bool>(true); }

void HintButton::OnDestroy() { *alive = false; }

void HintButton::ShowCount() {
    if (hint_count_text) hint_count_text->text = std::to_string(hint_left);
}

board::HintMoves* HintButton::Controller() const {
    if (hint_moves) return hint_moves;
    return board::TruckPlatform::itself ? board::TruckPlatform::itself->hint_moves : nullptr;
}

bool HintButton::InPlay() {
    const board::TruckPlatform* truck = board::TruckPlatform::itself;
    // The hint tutorial holds play in STATE_DONT_MOVE until the hints are opened.
    return truck && (truck->state == board::TruckPlatform::STATE_PLAY || truck->state == board::TruckPlatform::STATE_DONT_MOVE);
}

void HintButton::ToggleHint() {
    // Before the truck is in place and after the last move, hints would take
    // back the winning move: refused, and nothing is spent.
    if (!InPlay()) return;
    if (Shown(hint_icon_ad)) {
        std::weak_ptr<bool> guard = alive;
        AdsController::ShowHintAd([this, guard](bool watched) {
            if (auto g = guard.lock(); g && *g) AddMoreHint(watched);
        });
        return;
    }
    board::HintMoves* controller = Controller();
    if (!controller) return;
    bool running = controller->state != board::HintMoves::STATE_DISABLED;
    if (hint_on && !running) {
        // Hints stopped on their own while the icon said on: this press only
        // turns the icon off.
        hint_on = false;
        SetIconOn(false);
        return;
    }
    if (!running) {
        if (hint_left == 0) return;
        AddHintCount(-1);
    }
    if (board::TruckPlatform::itself) board::TruckPlatform::itself->StartHints();
    hint_on = controller->state != board::HintMoves::STATE_DISABLED;
    SetIconOn(hint_on);
}

void HintButton::SetIconOn(bool on) {
    if (on || hint_left > 0) {
        Show(hint_icon_on, on);
        Show(hint_icon_off, !on);
        Show(hint_icon_ad, false);
    } else {
        Show(hint_icon_ad, true);
        Show(hint_icon_on, false);
        Show(hint_icon_off, false);
    }
}

void HintButton::AddHintCount(int v) {
    hint_left = std::max(hint_left + v, 0);
    ShowCount();
    Pebblin::SavedData::SetInt(HINTS_SAVED_KEY, hint_left);
}

void HintButton::AddMoreHint(bool watched) {
    if (!watched) return;
    AddHintCount(1);
    SetIconOn(false);
}

}  // namespace levelflow
