/*
 * Describes the hint, tutorial and obstacle components to the type builder, one statement per
 * type, pairing name strings with members. Running state such as HintMoves::state and hint_step is
 * not exposed.
 */
#include "board/HintTypes.h"

#include "board/HintMoves.h"
#include "board/HintTutorial.h"
#include "board/MoveData.h"
#include "board/ObstacleObject.h"
#include "board/TruckPlatform.h"
#include "board/TutorialButton.h"
#include "board/TutorialFinger.h"
#include "platform/core/TypeBuilder.h"

namespace board {

using platform::TypeBuilder;

void RegisterHintTypes() {
    // The pieces, truck platform and undo stack are not fields here, because HintMoves::Init
    // receives them at run time.
    TypeBuilder<HintMoves>("HintMoves")
        .Field("hint_gui_template", &HintMoves::hint_gui_template)
        .Field("is_recording", &HintMoves::is_recording)
        .Operation("StartHints", &HintMoves::StartHints);
    // Shares its operation name with HintMoves but is bound to TruckPlatform's own method.
    TypeBuilder<TruckPlatform>("TruckPlatform").Operation("StartHints", &TruckPlatform::StartHints);
    // Start and Update read these four pointers without ever assigning them, so they must be set
    // from outside; a null one is skipped.
    TypeBuilder<HintTutorial>("HintTutorial")
        .Field("tutorial_cont", &HintTutorial::tutorial_cont)
        .Field("tutorial_shade", &HintTutorial::tutorial_shade)
        .Field("gameplay_tutorial", &HintTutorial::gameplay_tutorial)
        .Field("hint_moves", &HintTutorial::hint_moves);
    TypeBuilder<TutorialFinger>("TutorialFinger")
        .Field("tutorial_cont", &TutorialFinger::tutorial_cont)
        .Field("joystick", &TutorialFinger::joystick);
    TypeBuilder<TutorialButton>("TutorialButton")
        .Field("tutorial_cont", &TutorialButton::tutorial_cont)
        .Field("second_tutorial_cont", &TutorialButton::second_tutorial_cont);
    TypeBuilder<MoveData>("MoveData");
    TypeBuilder<ObstacleObject>("ObstacleObject")
        .Field("default_object", &ObstacleObject::default_object)
        .Field("broken_object", &ObstacleObject::broken_object)
        .Field("break_sound", &ObstacleObject::break_sound)
        .Operation("Restore", &ObstacleObject::Restore);
}

}  // namespace board
