// One named console command: the callback gets the whole entered text.
#pragma once

#include <functional>
#include <string>

namespace Pebblin::Utils::Debug::Console {

struct DebugConsoleCommand {
    std::string command;
    std::string description;
    std::function<void(const std::string& text)> commandCallback;
};

}  // namespace Pebblin::Utils::Debug::Console
