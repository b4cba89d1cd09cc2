/*
 * Puts up the hint panel on its level until HintMoves reaches STATE_WAIT_FOR_USER, then hides it
 * and saves that it was seen. The container's active flag doubles as the tutorial's running state.
 */
#include "board/HintTutorial.h"

#include "board/HintMoves.h"
#include "board/TruckPlatform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/SavedData.h"

namespace board {

namespace {
void Show(platform::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void HintTutorial::Start() {
    bool show = platform::Engine::ActiveScene().name == TUTORIAL_LEVEL &&
                Pebblin::SavedData::GetInt(HINT_TUTORIAL_SAVE_KEY, 0) != 1;
    Show(tutorial_cont, show);
    Show(tutorial_shade, show);
    if (show) Show(gameplay_tutorial, false);
}

void HintTutorial::Update(float /*dt*/) {
    if (!tutorial_cont || !tutorial_cont->ActiveSelf()) return;
    TruckPlatform* truck = TruckPlatform::itself;
    // Checked every frame, so play that starts after the panel appears is frozen too.
    if (truck && truck->state == TruckPlatform::STATE_PLAY) truck->state = TruckPlatform::STATE_DONT_MOVE;
    if (hint_moves && hint_moves->state == HintMoves::STATE_WAIT_FOR_USER) {
        Show(tutorial_cont, false);
        Show(tutorial_shade, false);
        Pebblin::SavedData::SetInt(HINT_TUTORIAL_SAVE_KEY, 1);
        // Lifts only this freeze; if the platform has moved on to another state, that state is
        // kept.
        if (truck && truck->state == TruckPlatform::STATE_DONT_MOVE) truck->state = TruckPlatform::STATE_PLAY;
    }
}

}  // namespace board
