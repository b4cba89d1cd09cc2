// Put on a button meant for adults: the button opens the parental gate with
// this lock, and the lock holds what happens after the question.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiAction.h"

class ParentalGateButtonLock : public platform::Component {
public:
    platform::UiEvent onCorrectAnswer;
    platform::UiEvent onWrongAnswer;
    platform::UiEvent onClose;

    static void RegisterType();
    // The guarded button's action: the question first.
    void ShowGate();
};
