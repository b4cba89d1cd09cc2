/*
 * Turns key presses into moves and button clicks once per frame, in AfterUpdate. Arrow keys act on
 * SlideObject::last_touched, which Tab sets as well, while Z, H and R look up a button by object
 * name and click it. A key whose button is hidden or not interactable does nothing.
 */
#include "levelflow/LevelKeys.h"

#include <vector>

#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace levelflow {

using platform::Input;
using platform::Key;

namespace {

// When every piece is on the truck the first one found is used; null means the level has no
// pieces.
board::SlideObject* FirstPieceOffTheTruck() {
    board::SlideObject* any = nullptr;
    for (board::SlideObject* piece : platform::Engine::FindObjectsOfType<board::SlideObject>()) {
        if (!piece->on_truck) return piece;
        if (!any) any = piece;
    }
    return any;
}

}  // namespace

bool LevelKeys::InPlay() {
    const board::TruckPlatform* truck = board::TruckPlatform::itself;
    return truck && truck->state == board::TruckPlatform::STATE_PLAY;
}

// The highest canvas sorting order wins: of two matches with orders 0 and 5 the second is
// returned. Equal orders keep the one found first, and a button without a canvas counts as 0.
platform::Button* LevelKeys::ShownButton(const std::string& name) {
    platform::Button* best = nullptr;
    int best_order = 0;
    for (platform::Button* b : platform::Engine::FindObjectsOfType<platform::Button>()) {
        if (b->game_object->name != name || !b->Visible() || !b->Interactable()) continue;
        const platform::Canvas* canvas = b->GetCanvas();
        int order = canvas ? canvas->sorting_order : 0;
        if (!best || order > best_order) {
            best = b;
            best_order = order;
        }
    }
    return best;
}

void LevelKeys::SelectNextPiece() {
    std::vector<board::SlideObject*> pieces = platform::Engine::FindObjectsOfType<board::SlideObject>();
    if (pieces.empty()) return;
    // Stays 0 when the last touched piece is not in the list, so Tab then starts at the first
    // piece. After the last it wraps: with 3 pieces, index 2 leads to (2 + 1) % 3 = 0.
    size_t next = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i] == board::SlideObject::last_touched) next = (i + 1) % pieces.size();
    board::SlideObject* piece = pieces[next];
    board::SlideObject::last_touched = piece;
    // The idle hop shows which piece the arrows will move.
    if (piece->animator) piece->animator->SetTrigger("jump");
}

void LevelKeys::AfterUpdate(float /*dt*/) {
    // Without a truck platform there is no puzzle to play, and all the keys are ignored.
    if (!board::TruckPlatform::itself) return;
    if (Input::KeyWentDown(Key::Tab)) SelectNextPiece();
    struct Arrow {
        Key key;
        platform::Vec2 d;
    };
    static const Arrow arrows[] = {{Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, 1}}, {Key::Down, {0, -1}}};
    for (const Arrow& a : arrows) {
        if (!Input::KeyWentDown(a.key)) continue;
        board::SlideObject* piece = board::SlideObject::last_touched;
        if (!piece) piece = FirstPieceOffTheTruck();
        if (piece) piece->SlideTowards(a.d);
        // One slide per frame: if several arrows go down together, the first in table order wins,
        // so Left beats Right.
        break;
    }
    // Undo belongs to play; the hint button keeps its own gate (the hint
    // tutorial holds play until hints are opened); restart also works from
    // the level's end screens.
    if (Input::KeyWentDown(Key::Z) && InPlay())
        if (platform::Button* b = ShownButton(UNDO_BUTTON)) b->Click();
    if (Input::KeyWentDown(Key::H))
        if (platform::Button* b = ShownButton(HINT_BUTTON)) b->Click();
    if (Input::KeyWentDown(Key::R))
        if (platform::Button* b = ShownButton(RESTART_BUTTON)) b->Click();
}

}  // namespace levelflow
