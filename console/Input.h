// The unlock and command field's container: whether it shows, and what is
// being typed. While the console is closed the field is the unlock field and
// its text is drawn masked.
#pragma once

#include <string>

namespace Pebblin::Utils::Debug::Console {

class Input {
public:
    bool active = false;
    std::string input_field;
    // A new field each time it is shown: the text widget keeps nothing of
    // what was typed into the last one.
    int generation = 0;

    void SetActive(bool state) {
        if (active && !state) ++generation;
        active = state;
        if (!state) Clear();
    }
    // Overwrites what was typed before letting it go.
    void Clear() {
        for (char& c : input_field) c = '\0';
        input_field.clear();
    }
};

}  // namespace Pebblin::Utils::Debug::Console
