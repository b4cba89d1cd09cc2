// Lines typed into the debug console's field, locked and open: no line but
// the unlock phrase opens a locked console, and every line is taken
// without fault (a known command runs, an unknown one is said so).
#include "fuzz/FuzzTargets.h"

#include "console/ConsoleText.h"
#include "console/DebugConsole.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "services/SavedData.h"

namespace slidehaul_fuzz {

namespace {

using Pebblin::Utils::Debug::Console::ConsoleText;
using Pebblin::Utils::Debug::Console::DebugConsole;

constexpr const char* PHRASE = "fuzz opens the console";

// One console for the process, made again if something reset the engine.
DebugConsole& TheConsole() {
    if (!DebugConsole::instance) {
        platform::Settings::SetString(DebugConsole::KEY_SETTING, ConsoleText::Sha512Hex(PHRASE));
        if (!Pebblin::SavedData::pairs) Pebblin::SavedData::pairs.emplace();
        platform::GameObject* holder = platform::Engine::CreateObject("DebugConsole");
        platform::Engine::DontDestroyOnLoad(holder);
        holder->AddComponent<DebugConsole>()->Start();
    }
    return *DebugConsole::instance;
}

}  // namespace

int FuzzConsoleInput(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    if (size == 0) return 0;
    DebugConsole& console = TheConsole();
    const bool open = data[0] & 1;
    std::string text = AsText(data + 1, size - 1);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        console.console_active = open;
        console.input.SetActive(true);
        console.onInputFieldChange(line);
        if (!open && console.console_active && line != PHRASE) FuzzFail("a line that is not the phrase opened the console");
        start = end + 1;
    }
    console.console_active = false;
    console.LateUpdate(0.0f);
    return 0;
}

}  // namespace slidehaul_fuzz
