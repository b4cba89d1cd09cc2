/*
 * Plays a level by its hints without a person: PlayHints taps the hint button through fed pointer
 * events, then for each step waits for an arrow, turns its direction into a swipe and hands that
 * to the LevelSim. A step counts as accepted when the hint controller has moved on or the level is
 * completed. Waiting is done by RunUntil, which drives the step function frame by frame.
 * WaitForRewards belongs after a won level, and StartRecording has to come before the moves that
 * WriteRecording saves.
 */
#include "levelflow/HintSim.h"

#include <cmath>
#include <fstream>

#include "board/HintMoves.h"
#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "board/UndoMoves.h"
#include "levelflow/CoinFlying.h"
#include "levelflow/CompletedScreen.h"
#include "levelflow/GameManager.h"
#include "levelflow/HintButton.h"
#include "levelflow/LevelSim.h"
#include "levelflow/LevelsStarData.h"
#include "levelflow/ProgressCont.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "services/SavedData.h"

namespace levelflow {

using board::HintMoves;
using board::TruckPlatform;
using nlohmann::json;
using platform::Engine;

namespace {

// Null when there is no truck platform or it has no hint controller. PlayHints asks again after
// running frames instead of trusting a pointer taken earlier.
HintMoves* Hints() {
    TruckPlatform* t = TruckPlatform::itself;
    return t ? t->hint_moves : nullptr;
}

// The longer of x and z decides and y is ignored; positive z is up. For example (0.2, 0, -0.9)
// gives "down". A tie goes to z.
const char* SwipeOf(platform::Vec3 d) {
    if (std::fabs(d.x) > std::fabs(d.z)) return d.x > 0 ? "right" : "left";
    return d.z > 0 ? "up" : "down";
}

bool Completed() {
    TruckPlatform* t = TruckPlatform::itself;
    return t && t->state == TruckPlatform::STATE_COMPLETED;
}

// Out of play: the truck is loaded and leaving, or the level is won.
bool PlayOver() {
    // STATE_IN still counts as play, so a truck that is arriving does not end the loop. A missing
    // platform counts as over.
    TruckPlatform* t = TruckPlatform::itself;
    return !t || (t->state != TruckPlatform::STATE_PLAY && t->state != TruckPlatform::STATE_DONT_MOVE && t->state != TruckPlatform::STATE_IN);
}

}  // namespace

// The level player is kept by reference and must outlive this object. The frame time is the
// divisor in RunUntil, so it must be above zero.
HintSim::HintSim(LevelSim& level_player, StepFn step_fn, float frame_time) : player(level_player), step(std::move(step_fn)), dt(frame_time) {}

void HintSim::Frame() {
    step(dt);
    ++frames;
}

// Tests the condition before each frame and once more after the last, so a condition that already
// holds costs no frame. With 30 seconds and a frame time of 0.25 it gives up after 120 frames.
bool HintSim::RunUntil(const std::function<bool()>& done, float seconds) {
    int limit = static_cast<int>(seconds / dt);
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

bool HintSim::PressHintButton(std::string& error) {
    HintButton* button = Engine::FindObjectOfType<HintButton>();
    if (!button) {
        error = "the level has no hint button";
        return false;
    }
    // Enough hints for the whole solution: one switch-on plays it all.
    if (button->hint_left < 1) {
        // Brings the stock to exactly one; a stock of 0 adds 1 - 0 = 1. AddHintCount also saves
        // the new stock.
        button->AddHintCount(1 - button->hint_left);
        // Takes the ad icon away; while it shows, ToggleHint would ask for an ad instead of
        // starting hints.
        button->SetIconOn(false);
    }
    auto* ui = button->game_object->GetComponent<platform::Button>();
    if (!ui || !ui->Visible()) {
        error = "the hint button is not shown";
        return false;
    }
    platform::Vec2 p = ui->Rect().Center();
    // Press and release go into separate frames, so the button sees one after the other.
    platform::Input::FeedPointerDown(p);
    Frame();
    platform::Input::FeedPointerUp(p);
    Frame();
    HintMoves* hints = Hints();
    // ToggleHint can refuse a press without a word, so the controller's state is what tells
    // whether the hints started.
    if (!hints || hints->state == HintMoves::STATE_DISABLED) {
        error = "pressing the hint button did not start hints";
        return false;
    }
    return true;
}

std::vector<json> HintSim::PlayHints() {
    std::vector<json> out;
    std::string error;
    HintMoves* hints = Hints();
    if (!hints) {
        out.push_back({{"error", "the level has no hint controller"}});
        return out;
    }
    if (!hints->moves_data || hints->moves_data->StepCount() == 0) {
        out.push_back({{"error", "the level has no hint solution"}});
        return out;
    }
    // Read before the press, because starting the hints may take back moves already made. The
    // platform cannot be null here, as Hints() has just found a controller through it.
    int undo_before = TruckPlatform::itself->undo_system ? TruckPlatform::itself->undo_system->GetUndoMovesCount() : 0;
    if (!PressHintButton(error)) {
        out.push_back({{"error", error}});
        return out;
    }
    const int steps = hints->moves_data->StepCount();
    int index = 0;
    while (!PlayOver()) {
        hints = Hints();
        if (!hints) break;
        if (hints->hint_step >= steps) break;
        // The arrow is up and play accepts presses (the hint tutorial releases play a frame later).
        bool shown = RunUntil(
            [&] {
                // The end of play also stops the wait, otherwise a level won by the last swipe
                // would run the full 30 seconds.
                return PlayOver() || (Hints() && Hints()->state == HintMoves::STATE_WAIT_FOR_USER &&
                                      TruckPlatform::itself->state == TruckPlatform::STATE_PLAY);
            },
            WAIT_SECONDS);
        if (PlayOver()) break;
        hints = Hints();
        if (!shown || !hints || !hints->current_slide_object) {
            json e{{"hint", index}, {"error", "no arrow was shown for step " + std::to_string(hints ? hints->hint_step : index)}};
            out.push_back(e);
            return out;
        }
        // Object, direction and step are taken before the swipe, since Play runs the level on and
        // the controller may then point at the next step.
        board::SlideObject* obj = hints->current_slide_object;
        platform::Vec3 d = hints->current_direction;
        int step_index = hints->hint_step;
        SimStep s;
        s.kind = SimStep::SWIPE;
        s.object = obj->game_object->Path();
        s.swipe = SwipeOf(d);
        float px = LevelSim::SWIPE_PIXELS;
        // Positive y is up on the screen, so "up" drags by (0, px) and "left" by (-px, 0).
        // Whatever is none of the first three falls through to down.
        s.drag = s.swipe == std::string("right") ? platform::Vec2{px, 0} : s.swipe == std::string("left") ? platform::Vec2{-px, 0}
               : s.swipe == std::string("up")    ? platform::Vec2{0, px} : platform::Vec2{0, -px};
        json r = player.Play(s, index);
        r["hint"] = step_index;
        r["direction"] = json::array({d.x, d.z});
        // Moves are rewound only when hints start, so just the first record carries the count.
        if (index == 0) r["rewound"] = undo_before;
        // With step_index 2 the swipe is accepted once hint_step is 3 or more. If the controller
        // is gone by then, a completed level counts instead.
        r["accepted"] = Hints() ? Hints()->hint_step > step_index : Completed();
        out.push_back(r);
        // A refused swipe ends the list with "accepted" false and no "error" of its own, because
        // the following steps build on this move.
        if (!r["accepted"].get<bool>()) return out;
        ++index;
    }
    return out;
}

json HintSim::WaitForRewards() {
    auto screen = []() -> CompletedScreen* {
        GameManager* gm = GameManager::itself;
        return gm && gm->complete_gui ? gm->complete_gui->GetComponent<CompletedScreen>() : nullptr;
    };
    bool done = RunUntil(
        [&] {
            CompletedScreen* s = screen();
            // Later states than STATE_REWARD pass too, so the wait cannot miss its moment. Coins
            // still in flight hold it back.
            return s && s->state >= CompletedScreen::STATE_REWARD && Engine::FindObjectsOfType<CoinFlying>().empty();
        },
        WAIT_SECONDS);
    json j;
    CompletedScreen* s = screen();
    // A timeout still returns a full record with this set to false; without a completion screen
    // the state is -1 and the counts are 0.
    j["rewards_done"] = done;
    j["screen_state"] = s ? s->state : -1;
    j["stars_shown"] = s ? s->star_num : 0;
    j["coins_counted"] = s ? s->coins_counted : 0;
    j["broke_stuff"] = ProgressCont::itself && ProgressCont::itself->broke_stuff;
    j["new_stars_earned"] = s ? s->new_stars_earned : 0;
    return j;
}

json HintSim::SavedState() {
    json j;
    j["levels_stars_data_key"] = Pebblin::SavedData::GetJSON(LevelsStarData::LEVELS_STARS_DATA_KEY, std::string());
    // Uses the button's own default, so a stock that was never saved reads as 3, the same as in
    // the game.
    j["hints_left_count"] = Pebblin::SavedData::GetInt(HintButton::HINTS_SAVED_KEY, HintButton::DEFAULT_HINTS_COUNT);
    j["total_coins"] = platform::Preferences::GetInt(ProgressCont::TOTAL_COINS_KEY, 0);
    j["total_stars"] = platform::Preferences::GetInt(ProgressCont::TOTAL_STARS_KEY, 0);
    return j;
}

bool HintSim::StartRecording() {
    HintMoves* hints = Hints();
    if (!hints) return false;
    hints->is_recording = true;
    // Both lists are emptied together, so the recording holds nothing from an earlier run.
    hints->objects_pos.clear();
    hints->directions.clear();
    return true;
}

bool HintSim::WriteRecording(const std::string& file, std::string& error) {
    HintMoves* hints = Hints();
    if (!hints) {
        error = "the level has no hint controller";
        return false;
    }
    board::ScriptableMovesData data = hints->Recording("Hints_" + Engine::ActiveScene().name);
    std::ofstream out(file, std::ios::trunc);
    // A file that did not open is caught here as well, since output to a failed stream fails too.
    if (!(out << data.ToJson() << "\n")) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace levelflow
