// The workshop screen: the board being built with its cells, the tray of
// what the levels use, the truck beside the platform that shows what the
// solver found (green with the optimal number of moves, grey when not yet,
// "too hard to check" when the search ran out of its budget), and the
// panels: the board's share code, the keypad to enter one, the shelf of
// kept boards.
//
// Pointer: a press on a tray slot or a board cell picks it up; releasing
// over a cell puts it there (or moves the piece), releasing elsewhere takes
// a board thing away; a press and release on the same cell taps it (turns a
// crate, a wall, a flowerpot). A refused change shakes the cell and bumps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/LevelDesc.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "workshop/BoardCheck.h"
#include "workshop/WorkshopBoard.h"
#include "workshop/WorkshopShelf.h"

namespace platform {
class Image;
class Label;
class UiElement;
}  // namespace platform

namespace workshop {

class WorkshopScreen : public platform::Component {
public:
    static constexpr int STATE_EDIT = 0;
    static constexpr int STATE_DRAG = 1;
    static constexpr int STATE_PANEL = 2;    // code, keypad or shelf shown
    static constexpr const char* DRAFT_KEY = "workshop_draft";
    static constexpr float SHAKE_TIME = 0.4f;
    static constexpr float DRAG_SLOP = 12.0f;   // screen pixels a tap may wander

    static inline WorkshopScreen* itself = nullptr;

    platform::UiElement* board_area = nullptr;
    platform::UiElement* tray = nullptr;
    platform::UiElement* truck = nullptr;          // the badge beside the board
    platform::Label* moves_label = nullptr;
    platform::Label* status_label = nullptr;       // "too hard to check"
    platform::GameObject* play_button = nullptr;
    platform::GameObject* code_panel = nullptr;
    platform::Label* code_label = nullptr;
    platform::UiElement* code_thumbnail = nullptr;
    platform::GameObject* keypad_panel = nullptr;
    platform::Label* typed_label = nullptr;
    platform::GameObject* wrong_code = nullptr;    // the picture message of a bad code
    platform::GameObject* shelf_panel = nullptr;
    platform::UiElement* shelf_grid = nullptr;
    platform::GameObject* shelf_full = nullptr;    // shown when a keep finds the shelf full

    int state = STATE_EDIT;
    WorkshopBoard bench;
    BoardCheck check;
    WorkshopShelf shelf;
    std::string typed;                             // the code on the keypad
    int last_refusal = WorkshopBoard::OK;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDisable() override;

    // Button operations.
    void Undo();
    void ClearBoard();
    void Play();
    void Keep();
    void ShowCode();
    void ShowKeypad();
    void ShowShelf();
    void ClosePanels();
    void TypeKey(const std::string& key);
    void Backspace();
    void SubmitCode();
    void OpenKept(size_t index);
    void RemoveKept(size_t index);

    // What scenarios and tests reach.
    std::string Code() const;
    platform::GameObject* CellObject(board::GridPos cell) const;
    platform::GameObject* TraySlot(int item) const;

private:
    struct Shake {
        platform::UiElement* element = nullptr;
        platform::Vec2 rest;
        float timer = 0;
    };

    void BuildTray();
    void Rebuild();
    void Changed(WorkshopBoard::Result r, board::GridPos cell);
    void Refuse(platform::UiElement* where);
    void UpdateTruck();
    void HandlePointer();
    void Drop(platform::Vec2 at);
    int CellAt(platform::Vec2 screen, board::GridPos& out) const;
    int TrayAt(platform::Vec2 screen) const;
    void SaveDraft();
    void ShowPanel(platform::GameObject* panel);
    void ShowTyped();
    void Sound(bool ok);

    std::vector<platform::GameObject*> cells;      // row-major, as the board's
    std::vector<platform::GameObject*> slots;      // by item
    platform::GameObject* pieces_layer = nullptr;
    platform::GameObject* ghost = nullptr;         // what the finger carries
    int drag_item = -1;                            // from the tray
    bool drag_from_board = false;
    board::GridPos drag_cell;
    platform::Vec2 press_at;
    std::vector<Shake> shakes;
    uint64_t shown_revision = ~uint64_t{0};
    int shown_check = -1;
};

}  // namespace workshop
