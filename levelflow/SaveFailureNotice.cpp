/*
 * Watches SavedData::save_failed in Update and shows a text while a countdown runs. Install
 * creates the holder object once, Awake builds the canvas and the hidden label, and Update alone
 * decides whether the label is active.
 */
#include "levelflow/SaveFailureNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "services/SavedData.h"

namespace levelflow {

SaveFailureNotice* SaveFailureNotice::itself = nullptr;

SaveFailureNotice* SaveFailureNotice::Install() {
    if (itself) return itself;
    platform::GameObject* holder = platform::Engine::CreateObject("SaveFailureNotice");
    platform::Engine::DontDestroyOnLoad(holder);
    return holder->AddComponent<SaveFailureNotice>();
}

void SaveFailureNotice::Awake() {
    itself = this;
    // Above every other canvas of the game.
    game_object->AddComponent<platform::Canvas>()->sorting_order = 1000;
    platform::GameObject* text = platform::Engine::CreateObject("Text", &game_object->transform);
    label = text->AddComponent<platform::Label>();
    label->text = TEXT;
    label->font_size = 40.0f;
    label->color = {1.0f, 1.0f, 1.0f, 1.0f};
    label->outline = true;
    label->anchor = {0.5f, 1.0f};
    label->pivot = {0.5f, 1.0f};
    // Below the level title, counters and progress bar of the puzzle HUD.
    label->offset = {0.0f, -450.0f};
    label->size = {1000.0f, 120.0f};
    text->SetActive(false);
}

void SaveFailureNotice::Update(float dt) {
    const bool failing = Pebblin::SavedData::save_failed;
    // Only the change from working to failing starts the countdown, so a failure that lasts shows
    // the notice once for 6 seconds, not forever. With dt 0.5 the first frame already leaves 5.5.
    if (failing && !was_failing) shown_time = SHOW_SECONDS;
    was_failing = failing;
    if (!failing) shown_time = 0;
    else if (shown_time > 0) shown_time -= dt;
    const bool show = shown_time > 0;
    // Touches the object only when its state has to change, not on every frame.
    if (label && label->game_object->ActiveSelf() != show) label->game_object->SetActive(show);
}

void SaveFailureNotice::OnDisable() {
    // Leaves the pointer alone if it names another instance.
    if (itself == this) itself = nullptr;
}

bool SaveFailureNotice::Showing() const { return label && label->game_object->ActiveSelf() && label->Visible(); }

}  // namespace levelflow
