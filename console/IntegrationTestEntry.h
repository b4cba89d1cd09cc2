// One row of the integration tests tab: the coloured results of one check,
// shown in full or by its first line, toggled by a tap.
#pragma once

#include <string>

namespace Pebblin::Utils::Debug::Console {

class IntegrationTestEntry {
public:
    std::string text;   // the row's marked-up text
    std::string full_text;
    std::string short_text;
    std::string title;  // the first result's text: what the row is found by
    bool show_full = false;
    bool update_size = false;

    void Init();
    void Toggle();
    const std::string& ShownText() const { return show_full ? full_text : short_text; }
};

}  // namespace Pebblin::Utils::Debug::Console
