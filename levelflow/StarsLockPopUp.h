// The pop-up that says why a level is locked.
#pragma once

#include <string>

#include "levelflow/PopUpWindow.h"

namespace platform {
class Label;
}

namespace levelflow {

class StarsLockPopUp : public PopUpWindow {
public:
    platform::Label* message = nullptr;

    void InitAndShow(const std::string& text);
};

}  // namespace levelflow
