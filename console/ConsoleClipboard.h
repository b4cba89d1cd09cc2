// Where the console puts copied text: the system clipboard once the view is
// drawn by a window, else nowhere. Tests install a recorder.
#pragma once

#include <functional>
#include <string>

namespace Pebblin::Utils::Debug::Console {

class ConsoleClipboard {
public:
    static inline std::function<void(const std::string&)> writer;
    static void Set(const std::string& text) {
        if (writer) writer(text);
    }
};

}  // namespace Pebblin::Utils::Debug::Console
