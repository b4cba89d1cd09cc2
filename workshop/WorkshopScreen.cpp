/*
 * Runs the board editor: it turns pointer presses and button calls into changes of bench, then
 * redraws the board and shows what the search in check says about it. Pointer changes go from
 * HandlePointer through Drop to Changed; undo, clearing, opening a kept board and submitting a
 * code do the same closing steps themselves, SaveDraft then Rebuild. The revision number ties
 * bench, drawing and search together, so a result for an older board is neither shown nor played.
 * While a panel is open the pointer does not reach the board.
 */
#include "workshop/WorkshopScreen.h"

#include <algorithm>
#include <cmath>

#include "levelflow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiElement.h"
#include "services/SavedData.h"
#include "workshop/BoardPicture.h"
#include "workshop/ShareCode.h"
#include "workshop/WorkshopPlay.h"

namespace workshop {

using board::GridPos;
using platform::Engine;
using platform::GameObject;
using platform::Input;
using platform::Vec2;

namespace {

constexpr float SLOT = 150.0f;
constexpr int SLOTS_PER_ROW = 6;

void DestroyChildren(platform::Transform* t) {
    if (!t) return;
    // Destroy is deferred to the end of the frame; the child list stays valid meanwhile.
    for (platform::Transform* child : t->Children()) Engine::Destroy(child->game_object);
}

void SetShown(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

levelflow::GameManager* Manager() { return levelflow::GameManager::itself; }

}  // namespace

void WorkshopScreen::Awake() { itself = this; }

void WorkshopScreen::OnDisable() {
    check.Stop();
    // Another screen may have set itself in its Awake before this one goes, so the pointer is
    // cleared only when it is still this one's.
    if (itself == this) itself = nullptr;
}

void WorkshopScreen::Start() {
    shelf.Load();
    board::LevelDesc draft;
    const std::string code = Pebblin::SavedData::GetString(DRAFT_KEY, "");
    // A missing, undecodable or forbidden draft is passed over in silence, and the screen opens
    // with the board bench already has.
    if (!code.empty() && ShareCode::Decode(code, draft) == ShareCode::NONE) {
        std::string error;
        bench.Load(draft, error);
    }
    BuildTray();
    SetShown(code_panel, false);
    SetShown(keypad_panel, false);
    SetShown(shelf_panel, false);
    SetShown(shelf_full, false);
    Rebuild();
}

// ---------------------------------------------------------------- drawing

void WorkshopScreen::BuildTray() {
    if (!tray) return;
    slots.assign(WorkshopBoard::ITEM_COUNT, nullptr);
    for (int item = 0; item < WorkshopBoard::ITEM_COUNT; ++item) {
        const int row = item / SLOTS_PER_ROW, col = item % SLOTS_PER_ROW;
        // Centres each of the two rows on its own count: with 11 items the first holds 6 and
        // starts at x = -2.5 * 165 = -412.5, the second holds 5 and starts at -2 * 165 = -330.
        const int in_row = row == 0 ? SLOTS_PER_ROW : WorkshopBoard::ITEM_COUNT - SLOTS_PER_ROW;
        const Vec2 at{(static_cast<float>(col) - static_cast<float>(in_row - 1) * 0.5f) * SLOT * 1.1f, (0.5f - static_cast<float>(row)) * SLOT * 1.1f};
        platform::Image* slot = BoardPicture::MakeImage(tray->transform(), WorkshopBoard::NameOfItem(item), "rounded", BoardPicture::Hex("#bde0fe"), at,
                                                        {SLOT, SLOT});
        BoardPicture::Icon(slot->transform(), item, SLOT);
        slots[static_cast<size_t>(item)] = slot->game_object;
    }
}

// Draws everything anew from the level, so it must run after each change of bench. Shakes are
// dropped because they may point at elements of the cells being destroyed.
void WorkshopScreen::Rebuild() {
    if (!board_area) return;
    DestroyChildren(board_area->transform());
    shakes.clear();
    BoardPicture::Drawn d = BoardPicture::Draw(board_area->transform(), bench.Level(), board_area->size, true);
    cells = d.cells;
    pieces_layer = d.pieces;
    shown_revision = bench.Revision();
    // A redraw of an unchanged board keeps the search it already has, running or finished.
    if (check.revision != bench.Revision() || check.state == BoardCheck::STATE_IDLE) check.Start(bench.Level(), bench.Revision());
    shown_check = -1;
    UpdateTruck();
}

void WorkshopScreen::UpdateTruck() {
    // A result counts only for the revision it was made for; until check catches up with bench the
    // truck shows the checking state, and the play button stays disabled.
    const int s = check.revision == bench.Revision() ? check.state : BoardCheck::STATE_CHECKING;
    if (s == shown_check) return;
    shown_check = s;
    const bool solved = s == BoardCheck::STATE_SOLVED;
    if (truck) {
        const platform::Color paint = BoardPicture::Hex(solved ? "#06d6a0" : "#adb5bd");
        for (platform::Transform* part : truck->transform()->Children())
            if (auto* img = part->game_object->GetComponent<platform::Image>(); img && part->game_object->name != "Wheel" && part->game_object->name != "Glass")
                img->color = paint;
    }
    if (moves_label) moves_label->text = solved ? std::to_string(check.optimum) : s == BoardCheck::STATE_CHECKING ? "..." : "";
    if (status_label) status_label->text = s == BoardCheck::STATE_TOO_HARD ? "too hard to check" : "";
    if (auto* button = play_button ? play_button->GetComponent<platform::Button>() : nullptr) button->interactable = solved;
    if (auto* img = play_button ? play_button->GetComponent<platform::Image>() : nullptr) img->color = BoardPicture::Hex(solved ? "#06d6a0" : "#ced4da");
}

// ---------------------------------------------------------------- frame

void WorkshopScreen::Update(float dt) {
    check.Poll();
    UpdateTruck();
    // The index moves on only past entries that stay, since erase shifts the next one into the
    // freed place.
    for (size_t i = 0; i < shakes.size();) {
        Shake& k = shakes[i];
        k.timer += dt;
        if (!k.element || k.element->game_object->IsDestroyed() || k.timer >= SHAKE_TIME) {
            if (k.element && !k.element->game_object->IsDestroyed()) k.element->offset = k.rest;
            shakes.erase(shakes.begin() + static_cast<long>(i));
            continue;
        }
        // The swing fades in a straight line: 14 at the start, 7 after 0.2 of the 0.4 seconds, 0
        // at the end.
        const float amount = 14.0f * (1.0f - k.timer / SHAKE_TIME);
        k.element->offset = k.rest + Vec2{std::sin(k.timer * 60.0f) * amount, 0};
        ++i;
    }
    if (state != STATE_PANEL) HandlePointer();
}

void WorkshopScreen::HandlePointer() {
    if (Input::PointerWentDown()) {
        if (Input::PressConsumedByUi()) return;
        const Vec2 p = Input::PointerPosition();
        press_at = p;
        GridPos cell;
        const int slot = TrayAt(p);
        if (slot >= 0) {
            drag_item = slot;
            drag_from_board = false;
        } else if (CellAt(p, cell) >= 0) {
            drag_from_board = true;
            drag_cell = cell;
            drag_item = -1;
        } else {
            return;
        }
        state = STATE_DRAG;
        if (ghost) Engine::Destroy(ghost);
        ghost = nullptr;
        return;
    }
    if (state != STATE_DRAG) return;
    const Vec2 p = Input::PointerPosition();
    const bool moved = (p - press_at).Length() > DRAG_SLOP;
    // Only tray items get a carried icon; a piece dragged from the board stays drawn in its place
    // until the drop. The icon hangs on the parent of board_area, so a Rebuild does not destroy
    // it.
    if (moved && !ghost && drag_item >= 0 && board_area) {
        // The tray's icon follows the finger.
        platform::Image* g = BoardPicture::MakeImage(board_area->transform()->Parent(), "Carried", "", {1, 1, 1, 0}, {}, {SLOT, SLOT});
        BoardPicture::Icon(g->transform(), drag_item, SLOT);
        ghost = g->game_object;
    }
    if (ghost) {
        auto* e = ghost->GetComponent<platform::UiElement>();
        const platform::ScreenRect parent = e->ParentRect();
        const platform::ScreenRect own = e->Rect();
        // The pointer is in screen pixels but offset is in layout units, and the icon's drawn
        // width gives the ratio. If its 150 units show as 75 pixels, scale is 0.5, and a finger
        // 100 pixels right of the parent's centre gives an offset of 200.
        const float scale = own.width / SLOT;
        e->offset = {(p.x - parent.Center().x) / scale, (p.y - parent.Center().y) / scale};
    }
    // A pointer no longer held also ends the drag, so a release that was not seen as such cannot
    // leave the screen in STATE_DRAG.
    if (Input::PointerWentUp() || !Input::PointerHeld()) {
        state = STATE_EDIT;
        if (ghost) Engine::Destroy(ghost);
        ghost = nullptr;
        Drop(p);
    }
}

// For a press on the board, distance is judged before place, so a small slip over a cell border is
// still a tap on the cell first pressed. A longer drag from a cell with no piece does nothing when
// it ends over a cell, and calls Remove when it ends off the board. A tray item let go off the
// board changes nothing.
void WorkshopScreen::Drop(Vec2 at) {
    GridPos cell;
    const bool on_board = CellAt(at, cell) >= 0;
    const bool tap = (at - press_at).Length() <= DRAG_SLOP;
    if (drag_from_board) {
        if (tap) Changed(bench.Tap(drag_cell), drag_cell);
        else if (on_board && bench.PieceAt(drag_cell)) Changed(bench.Move(drag_cell, cell), cell);
        else if (!on_board) Changed(bench.Remove(drag_cell), drag_cell);
        return;
    }
    if (drag_item >= 0 && on_board) Changed(bench.Place(drag_item, cell), cell);
    drag_item = -1;
}

int WorkshopScreen::CellAt(Vec2 screen, GridPos& out) const {
    for (size_t i = 0; i < cells.size(); ++i) {
        auto* e = cells[i]->GetComponent<platform::UiElement>();
        if (e && e->Rect().Contains(screen)) {
            // Cells lie row by row: on a board 6 wide, index 8 is column 2, row 1.
            out = {static_cast<int>(i) % bench.Level().width, static_cast<int>(i) / bench.Level().width};
            return static_cast<int>(i);
        }
    }
    return -1;
}

int WorkshopScreen::TrayAt(Vec2 screen) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        auto* e = slots[i] ? slots[i]->GetComponent<platform::UiElement>() : nullptr;
        if (e && e->Visible() && e->Rect().Contains(screen)) return static_cast<int>(i);
    }
    return -1;
}

void WorkshopScreen::Changed(WorkshopBoard::Result r, GridPos cell) {
    last_refusal = r;
    if (r != WorkshopBoard::OK) {
        const size_t i = static_cast<size_t>(cell.row * bench.Level().width + cell.col);
        Refuse(bench.Level().Inside(cell.col, cell.row) && i < cells.size() ? cells[i]->GetComponent<platform::UiElement>() : board_area);
        return;
    }
    Sound(true);
    // An accepted change that left the revision alone needs no saving or redrawing.
    if (bench.Revision() != shown_revision) {
        SaveDraft();
        Rebuild();
    }
}

void WorkshopScreen::Refuse(platform::UiElement* where) {
    Sound(false);
    if (!where) return;
    // A second shake on the same element would take its displaced offset for the resting one and
    // leave it there.
    for (const Shake& k : shakes)
        if (k.element == where) return;
    shakes.push_back({where, where->offset, 0});
}

void WorkshopScreen::Sound(bool ok) {
    if (levelflow::GameManager* gm = Manager()) gm->PlaySoundEffect(ok ? gm->land_sound : gm->bump_sound);
}

void WorkshopScreen::SaveDraft() { Pebblin::SavedData::SetString(DRAFT_KEY, ShareCode::Encode(bench.Level())); }

// ---------------------------------------------------------------- buttons

void WorkshopScreen::Undo() {
    if (!bench.Undo()) {
        Refuse(board_area);
        return;
    }
    SaveDraft();
    Rebuild();
}

void WorkshopScreen::ClearBoard() {
    bench.Clear();
    SaveDraft();
    Rebuild();
}

void WorkshopScreen::Play() {
    // The moves and budget in check belong to the revision they were found for, so they are used
    // only when that is still the board on the bench.
    if (check.revision != bench.Revision() || check.state != BoardCheck::STATE_SOLVED) {
        Refuse(truck);
        return;
    }
    std::string error;
    if (!WorkshopPlay::Prepare(bench.Level(), check.moves, check.budget, error)) {
        platform::Log::Error("Workshop: " + error);
        Refuse(truck);
        return;
    }
    SaveDraft();
    Pebblin::SavedData::Save();
    if (levelflow::GameManager* gm = Manager()) gm->LoadSceneAtPath(WorkshopPlay::SCENE_PATH);
}

void WorkshopScreen::Keep() {
    if (!shelf.Keep(bench.Level())) {
        SetShown(shelf_full, true);
        Refuse(board_area);
        return;
    }
    SetShown(shelf_full, false);
    Sound(true);
}

std::string WorkshopScreen::Code() const { return ShareCode::Encode(bench.Level()); }

// A null panel closes all three and gives the pointer back to the board. An open one stops
// HandlePointer, which would otherwise have ended the drag, so a carried icon is destroyed here.
void WorkshopScreen::ShowPanel(GameObject* panel) {
    SetShown(code_panel, panel == code_panel);
    SetShown(keypad_panel, panel == keypad_panel);
    SetShown(shelf_panel, panel == shelf_panel);
    state = panel ? STATE_PANEL : STATE_EDIT;
    if (ghost) Engine::Destroy(ghost);
    ghost = nullptr;
}

void WorkshopScreen::ShowCode() {
    ShowPanel(code_panel);
    if (code_label) code_label->text = Code();
    if (code_thumbnail) {
        DestroyChildren(code_thumbnail->transform());
        BoardPicture::Draw(code_thumbnail->transform(), bench.Level(), code_thumbnail->size);
    }
}

void WorkshopScreen::ShowKeypad() {
    typed.clear();
    ShowPanel(keypad_panel);
    SetShown(wrong_code, false);
    ShowTyped();
}

void WorkshopScreen::ShowShelf() {
    ShowPanel(shelf_panel);
    if (!shelf_grid) return;
    DestroyChildren(shelf_grid->transform());
    constexpr int PER_ROW = 5;
    constexpr float TILE = 170.0f;
    const auto& boards = shelf.Boards();
    for (size_t i = 0; i < boards.size(); ++i) {
        const int row = static_cast<int>(i) / PER_ROW, col = static_cast<int>(i) % PER_ROW;
        // Five tiles a row, 178.5 apart and centred, so the first column is at -2 * 178.5 = -357;
        // rows run down from the top edge, the first centre 93.5 below it.
        const Vec2 at{(static_cast<float>(col) - (PER_ROW - 1) * 0.5f) * TILE * 1.05f, shelf_grid->size.y * 0.5f - TILE * 0.55f - static_cast<float>(row) * TILE * 1.05f};
        GameObject* g = Engine::CreateObject("Board_" + std::to_string(i), shelf_grid->transform());
        auto* button = g->AddComponent<platform::Button>();
        button->offset = at;
        button->size = {TILE, TILE};
        // The listener holds the index and looks the screen up when clicked, so it does nothing
        // once the screen is gone.
        button->on_click.AddListener([i] {
            if (WorkshopScreen::itself) WorkshopScreen::itself->OpenKept(i);
        });
        BoardPicture::MakeImage(&g->transform, "Back", "rounded", BoardPicture::Hex("#a8dadc"), {}, {TILE, TILE});
        platform::Image* pic = BoardPicture::MakeImage(&g->transform, "Picture", "", {1, 1, 1, 0}, {}, {TILE * 0.86f, TILE * 0.86f});
        BoardPicture::Draw(pic->transform(), boards[i].level, pic->size);
        // A small red cross in the corner takes the board off the shelf.
        GameObject* x = Engine::CreateObject("Remove", &g->transform);
        auto* remove = x->AddComponent<platform::Button>();
        remove->offset = {TILE * 0.42f, TILE * 0.42f};
        remove->size = {TILE * 0.34f, TILE * 0.34f};
        remove->on_click.AddListener([i] {
            if (WorkshopScreen::itself) WorkshopScreen::itself->RemoveKept(i);
        });
        BoardPicture::MakeImage(&x->transform, "Back", "circle", BoardPicture::Hex("#ef476f"), {}, remove->size);
        BoardPicture::MakeImage(&x->transform, "Icon", "close", BoardPicture::Hex("#ffffff"), {}, remove->size * 0.55f);
    }
}

void WorkshopScreen::ClosePanels() { ShowPanel(nullptr); }

void WorkshopScreen::RemoveKept(size_t index) {
    if (!shelf.Remove(index)) return;
    SetShown(shelf_full, false);
    Sound(true);
    // Removing a board can shift the indices after it, so the tiles and the indices their buttons
    // hold are made anew.
    ShowShelf();
}

void WorkshopScreen::OpenKept(size_t index) {
    if (index >= shelf.Boards().size()) return;
    std::string error;
    if (!bench.Load(shelf.Boards()[index].level, error)) return;
    ShowPanel(nullptr);
    SaveDraft();
    Rebuild();
    Sound(true);
}

void WorkshopScreen::ShowTyped() {
    if (typed_label) typed_label->text = ShareCode::Group(typed);
}

void WorkshopScreen::TypeKey(const std::string& key) {
    SetShown(wrong_code, false);
    const std::string n = ShareCode::Normalize(key);
    // A key with nothing left after Normalize is ignored, as are further keys once the length
    // limit is reached.
    if (n.empty() || typed.size() >= ShareCode::MAX_LENGTH) return;
    typed += n;
    ShowTyped();
}

void WorkshopScreen::Backspace() {
    SetShown(wrong_code, false);
    if (!typed.empty()) typed.pop_back();
    ShowTyped();
}

void WorkshopScreen::SubmitCode() {
    board::LevelDesc level;
    std::string error;
    // The code is decoded into a local level, and Load is tried only when that worked, so a bad
    // code never reaches bench.
    if (ShareCode::Decode(typed, level) != ShareCode::NONE || !bench.Load(level, error)) {
        // The board stays as it was; the keypad keeps what was typed to mend.
        SetShown(wrong_code, true);
        Refuse(typed_label);
        return;
    }
    typed.clear();
    ShowPanel(nullptr);
    SaveDraft();
    Rebuild();
    Sound(true);
}

GameObject* WorkshopScreen::CellObject(GridPos cell) const {
    const size_t i = static_cast<size_t>(cell.row * bench.Level().width + cell.col);
    return bench.Level().Inside(cell.col, cell.row) && i < cells.size() ? cells[i] : nullptr;
}

GameObject* WorkshopScreen::TraySlot(int item) const { return item >= 0 && static_cast<size_t>(item) < slots.size() ? slots[static_cast<size_t>(item)] : nullptr; }

}  // namespace workshop
