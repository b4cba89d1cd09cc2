/*
 * Ties string names to member pointers of the workshop screen and its keypad keys, so that content
 * can fill the fields and run the operations by name.
 */
#include "workshop/WorkshopTypes.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiElement.h"
#include "workshop/CodeKey.h"
#include "workshop/WorkshopScreen.h"

namespace workshop {

using platform::TypeBuilder;

void RegisterWorkshopTypes() {
    // Each string here is spelled like its member, but the compiler checks just the pointer. After
    // renaming a member, the string and any content that uses it have to be changed by hand. A
    // name missing from this chain is not registered here, even when the class has such a member.
    TypeBuilder<WorkshopScreen>("WorkshopScreen")
        .Field("board_area", &WorkshopScreen::board_area)
        .Field("tray", &WorkshopScreen::tray)
        .Field("truck", &WorkshopScreen::truck)
        .Field("moves_label", &WorkshopScreen::moves_label)
        .Field("status_label", &WorkshopScreen::status_label)
        .Field("play_button", &WorkshopScreen::play_button)
        .Field("code_panel", &WorkshopScreen::code_panel)
        .Field("code_label", &WorkshopScreen::code_label)
        .Field("code_thumbnail", &WorkshopScreen::code_thumbnail)
        .Field("keypad_panel", &WorkshopScreen::keypad_panel)
        .Field("typed_label", &WorkshopScreen::typed_label)
        .Field("wrong_code", &WorkshopScreen::wrong_code)
        .Field("shelf_panel", &WorkshopScreen::shelf_panel)
        .Field("shelf_grid", &WorkshopScreen::shelf_grid)
        .Field("shelf_full", &WorkshopScreen::shelf_full)
        .Operation("Undo", &WorkshopScreen::Undo)
        .Operation("ClearBoard", &WorkshopScreen::ClearBoard)
        .Operation("Play", &WorkshopScreen::Play)
        .Operation("Keep", &WorkshopScreen::Keep)
        .Operation("ShowCode", &WorkshopScreen::ShowCode)
        .Operation("ShowKeypad", &WorkshopScreen::ShowKeypad)
        .Operation("ShowShelf", &WorkshopScreen::ShowShelf)
        .Operation("ClosePanels", &WorkshopScreen::ClosePanels)
        .Operation("Backspace", &WorkshopScreen::Backspace)
        .Operation("SubmitCode", &WorkshopScreen::SubmitCode);
    // Press is bound with no argument beside it, so what tells one key from another is its key
    // field.
    TypeBuilder<CodeKey>("CodeKey").Field("key", &CodeKey::key).Operation("Press", &CodeKey::Press);
}

}  // namespace workshop
