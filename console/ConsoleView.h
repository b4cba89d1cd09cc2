// Draws the console with Dear ImGui over the game once a renderer draws the
// game: the unlock field (masked) and the open window with its tab buttons,
// game information, the shown tab and the command field. F12 on a desk opens
// the unlock field as the tap sequence does.
#pragma once

namespace Pebblin::Utils::Debug::Console {

class DebugConsole;

class ConsoleView {
public:
    static constexpr int UNLOCK_FUNCTION_KEY = 12;

    // False while nothing draws the game (headless runs, tests): asked again next frame.
    static bool Install(DebugConsole* console);
    static void Uninstall();
};

}  // namespace Pebblin::Utils::Debug::Console
