/*
 * Drives a running puzzle level from a script of steps and reports each result as JSON. ParseSteps
 * turns the script into SimStep values, Play feeds each one to the input system as pointer events,
 * and Finish lets the level end and sums it up. All time passes through Frame, so the frame count
 * covers waits, presses and settling alike. The level should be playable, through
 * WaitUntilPlayable, before the first Play. The truck platform is reached through a static pointer
 * that a scene change can replace, so it is read afresh after frames have run.
 */
#include "levelflow/LevelSim.h"

#include <cmath>
#include <cstdint>

#include "board/MoveCounter.h"
#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "board/UndoMoves.h"
#include "levelflow/CompletedScreen.h"
#include "levelflow/GameManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/JsonFile.h"
#include "platform/ui/Button.h"

namespace levelflow {

using board::SlideObject;
using board::TruckPlatform;
using nlohmann::json;
using platform::Engine;
using platform::Vec2;
using platform::Vec3;

namespace {

// Board positions are reported as x and z only; the height y is dropped.
json Board2(Vec3 p) { return json::array({p.x, p.z}); }

// The engine lookup comes first and also takes paths. The scan after it covers a name whose first
// match has no SlideObject while another object of the same name has one.
SlideObject* FindSlideObject(const std::string& name) {
    if (platform::GameObject* g = Engine::Find(name))
        if (auto* s = g->GetComponent<SlideObject>()) return s;
    for (SlideObject* s : Engine::FindObjectsOfType<SlideObject>())
        if (s->game_object->name == name) return s;
    return nullptr;
}

bool Moving() {
    for (SlideObject* s : Engine::FindObjectsOfType<SlideObject>())
        if (s->state != SlideObject::STATE_STATIC) return true;
    return false;
}

}  // namespace

const char* LevelSim::PlatformStateName(int state) {
    switch (state) {
        case TruckPlatform::STATE_IN: return "in";
        case TruckPlatform::STATE_PLAY: return "play";
        case TruckPlatform::STATE_OUT: return "out";
        case TruckPlatform::STATE_ROUND_DONE: return "round_done";
        case TruckPlatform::STATE_COLLECT_COINS: return "collect_coins";
        case TruckPlatform::STATE_COMPLETED: return "completed";
        case TruckPlatform::STATE_DONT_MOVE: return "dont_move";
        default: return "unknown";
    }
}

LevelSim::LevelSim(StepFn step_fn, float frame_time) : step(std::move(step_fn)), dt(frame_time) {}

// The first key found decides the kind, in the order undo, restart, button, wait, then swipe. For
// undo and restart only the key's presence counts, so {"undo": false} is still an undo. On
// failure, out keeps the steps read before the bad one, and failed_step stays untouched if the
// document itself is not a list.
bool LevelSim::ParseSteps(const json& doc, std::vector<SimStep>& out, std::string& error, size_t* failed_step) {
    const json* list = &doc;
    if (doc.is_object() && doc.contains("swipes")) list = &doc["swipes"];
    if (!list->is_array()) {
        error = "a swipe file is a list of steps or {\"swipes\": [...]}";
        return false;
    }
    out.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        const json& s = (*list)[i];
        auto bad = [&](const std::string& why) {
            error = "step " + std::to_string(i) + ": " + why;
            if (failed_step) *failed_step = i;
            return false;
        };
        if (!s.is_object()) return bad("not an object");
        SimStep st;
        if (s.contains("undo")) {
            st.kind = SimStep::UNDO;
        } else if (s.contains("restart")) {
            st.kind = SimStep::RESTART;
        } else if (s.contains("button")) {
            if (!s["button"].is_string()) return bad("\"button\" is an object path");
            st.kind = SimStep::BUTTON;
            st.object = s["button"].get<std::string>();
        } else if (s.contains("wait")) {
            // A value that is not a number becomes -1 and so fails the range check below with the
            // same message. The check is written as a negated range so that NaN would fail it too.
            const double wait = s["wait"].is_number() ? s["wait"].get<double>() : -1.0;
            if (!(wait >= 0 && wait <= MAX_WAIT_SECONDS))
                return bad("\"wait\" is seconds from 0 to " + std::to_string(static_cast<int>(MAX_WAIT_SECONDS)));
            st.kind = SimStep::WAIT;
            st.seconds = static_cast<float>(wait);
        } else {
            if (!s.contains("object") || !s["object"].is_string()) return bad("a swipe needs \"object\"");
            st.object = s["object"].get<std::string>();
            if (s.contains("drag")) {
                const json& d = s["drag"];
                // Each part may be negative, so the bound is on its size. The array type and
                // length are tested before the parts are read.
                auto pixels = [](const json& v) { return v.is_number() && std::fabs(v.get<double>()) <= MAX_DRAG_PIXELS; };
                if (!d.is_array() || d.size() != 2 || !pixels(d[0]) || !pixels(d[1]))
                    return bad("\"drag\" is [dx, dy] pixels, each within " + std::to_string(static_cast<int>(MAX_DRAG_PIXELS)));
                st.swipe = "drag";
                st.drag = {d[0].get<float>(), d[1].get<float>()};
            } else {
                if (!s.contains("swipe") || !s["swipe"].is_string()) return bad("a swipe needs \"swipe\" or \"drag\"");
                st.swipe = s["swipe"].get<std::string>();
                // Named swipes become a fixed travel of 120 pixels with y growing upwards; "none"
                // keeps the zero travel that makes Play press and release on the spot.
                if (st.swipe == "right") st.drag = {SWIPE_PIXELS, 0};
                else if (st.swipe == "left") st.drag = {-SWIPE_PIXELS, 0};
                else if (st.swipe == "up") st.drag = {0, SWIPE_PIXELS};
                else if (st.swipe == "down") st.drag = {0, -SWIPE_PIXELS};
                else if (st.swipe != "none") return bad("unknown swipe \"" + st.swipe + "\"");
            }
        }
        out.push_back(st);
    }
    return true;
}

bool LevelSim::LoadSteps(const std::string& file, std::vector<SimStep>& out, std::string& error) {
    json doc;
    std::string text;
    if (!platform::ReadJsonFile(file, doc, text, error)) return false;
    // SIZE_MAX means no single step is to blame. The message then gets just the file name in
    // front; otherwise StepPlace builds the prefix from the text and the step's index.
    size_t failed_step = SIZE_MAX;
    if (ParseSteps(doc, out, error, &failed_step)) return true;
    error = (failed_step == SIZE_MAX ? file : platform::StepPlace(file, text, failed_step)) + ": " + error;
    return false;
}

// The one place that calls the step function, which keeps the frame count in line with simulated
// time.
void LevelSim::Frame() {
    step(dt);
    ++frames;
}

// Checks before each frame and runs none if the board is already still, so callers must first run
// the frames that let the input take effect. The limit, about 1800 frames at 60 per second, ends
// the wait if a piece never comes to rest.
void LevelSim::Settle() {
    int limit = static_cast<int>(SETTLE_SECONDS / dt);
    for (int i = 0; i < limit && (Moving() || Engine::HasPendingLoad()); ++i) Frame();
}

// Returns without running a frame if play is already open. The platform pointer is looked up on
// each pass because the scene may still be loading when the wait starts. The error is written only
// on failure.
bool LevelSim::WaitUntilPlayable(std::string& error) {
    int limit = static_cast<int>(SETTLE_SECONDS / dt);
    for (int i = 0; i < limit; ++i) {
        // The hint tutorial holds play in STATE_DONT_MOVE until the hints are opened.
        if (TruckPlatform::itself && (TruckPlatform::itself->state == TruckPlatform::STATE_PLAY ||
                                      TruckPlatform::itself->state == TruckPlatform::STATE_DONT_MOVE))
            return true;
        Frame();
    }
    error = TruckPlatform::itself ? "the truck platform never reached play" : "the scene has no truck platform";
    return false;
}

// Without a move counter, moves_left and stars are JSON null, which keeps "unknown" apart from a
// real zero; on_platform falls back to 0.
json LevelSim::Status() const {
    json j;
    TruckPlatform* truck = TruckPlatform::itself;
    board::MoveCounter* counter = truck ? truck->moves_counter : nullptr;
    j["moves_left"] = counter ? json(counter->moves_left) : json();
    j["stars"] = counter ? json(counter->stars_count) : json();
    j["on_platform"] = truck && truck->on_objects ? static_cast<int>(truck->on_objects->size()) : 0;
    return j;
}

namespace {
// The pause screen of a level in play, when it has an undo button.
CompletedScreen* UndoScreen() {
    GameManager* gm = GameManager::itself;
    if (!TruckPlatform::itself || !gm || !gm->complete_gui) return nullptr;
    auto* screen = gm->complete_gui->GetComponent<CompletedScreen>();
    return screen && screen->undo_button_obj ? screen : nullptr;
}
}  // namespace

// A path names the button directly; otherwise the operation bound to its click finds it, with the
// pause screen's own button preferred for Undo. The caller gets the button's path in which even if
// the button is hidden, but then no pointer event is sent and the result is false.
bool LevelSim::PressButton(const std::string& operation, const std::string& path, std::string& which) {
    platform::Button* button = nullptr;
    if (!path.empty()) {
        if (platform::GameObject* g = Engine::Find(path, true)) button = g->GetComponent<platform::Button>();
    } else if (CompletedScreen* screen = UndoScreen(); operation == "Undo" && screen) {
        button = screen->undo_button_obj->GetComponent<platform::Button>();
    } else {
        // The first one on screen, else any (which then reports that it is hidden).
        for (platform::Button* b : Engine::FindObjectsOfType<platform::Button>(true))
            for (auto& a : b->on_click.bound)
                if (a.operation == operation && (!button || (!button->Visible() && b->Visible()))) button = b;
    }
    if (!button) return false;
    which = button->game_object->Path();
    if (!button->Visible()) return false;
    // The point is taken once, so the release lands where the press did even if the button moves
    // or scales during the frame between.
    Vec2 p = button->Rect().Center();
    platform::Input::FeedPointerDown(p);
    // Press and release need a frame each; fed within one frame, the press might not be seen as
    // held before it ends.
    Frame();
    platform::Input::FeedPointerUp(p);
    Frame();
    return true;
}

json LevelSim::Play(const SimStep& st, int index) {
    json out;
    out["step"] = index;
    switch (st.kind) {
        case SimStep::WAIT: {
            out["wait"] = st.seconds;
            // Rounds to the nearest whole frame: at 60 frames per second 0.5 s gives 30 frames,
            // 0.01 s gives 1 and 0.005 s gives none.
            int n = static_cast<int>(st.seconds / dt + 0.5f);
            for (int i = 0; i < n; ++i) Frame();
            break;
        }
        case SimStep::UNDO: {
            out["undo"] = true;
            TruckPlatform* truck = TruckPlatform::itself;
            // The last move's piece, name and position are noted before the press, because the
            // undo uses up that entry and moves the piece.
            board::UndoMoveData* last = truck && truck->undo_system ? truck->undo_system->GetLastUndoData() : nullptr;
            SlideObject* obj = last ? last->slide_object : nullptr;
            std::string name = obj ? obj->game_object->name : std::string();
            Vec3 from = obj ? obj->transform()->Position() : Vec3{};
            int before = truck && truck->undo_system ? truck->undo_system->GetUndoMovesCount() : 0;
            std::string which;
            bool pressed = PressButton("Undo", "", which);
            Settle();
            // The old pointer is followed only while it is still the current platform; after a
            // scene change it may be gone, and the count is taken as 0.
            int after = truck && TruckPlatform::itself == truck && truck->undo_system ? truck->undo_system->GetUndoMovesCount() : 0;
            out["pressed"] = pressed;
            // A press can land and still be refused by the game, so acceptance is judged by the
            // undo history getting shorter, for instance from 3 entries to 2.
            out["accepted"] = pressed && after < before;
            if (obj && after < before) {
                out["object"] = name;
                out["from"] = Board2(from);
                out["to"] = Board2(obj->transform()->Position());
            }
            break;
        }
        case SimStep::RESTART:
        case SimStep::BUTTON: {
            if (st.kind == SimStep::RESTART) out["restart"] = true;
            else out["button"] = st.object;
            // The handle tells a reload from no change even though a restarted level has the same
            // scene name.
            int handle = Engine::ActiveScene().handle;
            std::string which;
            // A restart carries no object path and is found by its operation; a button step
            // carries a path, which makes the operation irrelevant.
            bool pressed = PressButton(st.kind == SimStep::RESTART ? "RestartLevel" : "", st.object, which);
            out["pressed"] = pressed;
            // Let a scene change run its transition and the new level arrive.
            int limit = static_cast<int>(3.0f / dt);
            // A button that changes no scene uses up this whole limit of about 180 frames before
            // the step goes on.
            for (int i = 0; i < limit && Engine::ActiveScene().handle == handle; ++i) Frame();
            bool reloaded = Engine::ActiveScene().handle != handle;
            out["scene_changed"] = reloaded;
            if (reloaded) {
                std::string error;
                WaitUntilPlayable(error);
            }
            Settle();
            break;
        }
        case SimStep::SWIPE: {
            out["object"] = st.object;
            out["swipe"] = st.swipe;
            SlideObject* obj = FindSlideObject(st.object);
            const platform::Camera* camera = platform::Camera::Main();
            if (!obj || !camera) {
                // A missing piece or camera does not stop the run: the step is recorded with its
                // error and moved set to false, and the status is still added.
                out["error"] = obj ? "the scene has no camera" : "no sliding object named " + st.object;
                out["moved"] = false;
                break;
            }
            Vec3 from = obj->transform()->Position();
            // The pointer goes down on the piece's position as the main camera projects it, so a
            // piece outside the view or covered by another may not receive the press.
            Vec3 screen = camera->WorldToScreenPoint(from);
            Vec2 down{screen.x, screen.y};
            platform::Input::FeedPointerDown(down);
            Frame();
            // The travel is counted from the press point: a press at (400, 300) with a left swipe
            // moves to (280, 300) and is released there.
            Vec2 up = down + st.drag;
            if (st.swipe != "none") {
                platform::Input::FeedPointerMove(up);
                // The move gets a frame of its own, so the game sees the drag before the release
                // ends it.
                Frame();
            }
            platform::Input::FeedPointerUp(up);
            Frame();
            Settle();
            // A piece destroyed by its move has no position left to read; its start is reported
            // instead, so moved comes out false.
            Vec3 to = obj->IsDestroyed() ? from : obj->transform()->Position();
            out["from"] = Board2(from);
            out["to"] = Board2(to);
            // Compares squared length, so 1e-6 means a shift of more than 0.001 units; this hides
            // rounding noise. Height counts here although from and to leave it out.
            out["moved"] = (to - from).SqrLength() > 1e-6f;
            break;
        }
    }
    // Read after the step has settled, so the counters in each record include that step's effect.
    out.update(Status());
    return out;
}

// Call it after the last step. A level still in play ends the wait at once, while one that is
// leaving or collecting coins gets up to 30 simulated seconds to complete.
json LevelSim::Finish() {
    int limit = static_cast<int>(SETTLE_SECONDS / dt);
    for (int i = 0; i < limit; ++i) {
        TruckPlatform* t = TruckPlatform::itself;
        // Nothing more happens in play: the level waits for the player.
        if (!t || t->state == TruckPlatform::STATE_COMPLETED || t->state == TruckPlatform::STATE_PLAY) break;
        Frame();
    }
    // A few frames more so the completion screen has shown.
    for (int i = 0; i < 2; ++i) Frame();
    // Fetched again after the last frames, since the platform seen in the loop may have been
    // replaced.
    TruckPlatform* truck = TruckPlatform::itself;
    json out;
    out["final"] = true;
    out["level"] = Engine::ActiveScene().name;
    out["platform_state"] = truck ? PlatformStateName(truck->state) : "none";
    out["state"] = truck ? truck->state : -1;
    out["completed"] = truck && truck->state == TruckPlatform::STATE_COMPLETED;
    out["goal_number"] = truck ? truck->goal_number : 0;
    out["undo_moves"] = truck && truck->undo_system ? truck->undo_system->GetUndoMovesCount() : 0;
    // Counts from the simulator's construction, not from the start of Finish.
    out["frames"] = frames;
    out.update(Status());
    return out;
}

}  // namespace levelflow
