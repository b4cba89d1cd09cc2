// One key of the workshop's code keypad: a letter or digit of the share
// code alphabet, typed into the keypad when pressed.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace workshop {

class CodeKey : public platform::Component {
public:
    std::string key;

    void Press();
};

}  // namespace workshop
