/*
 * Registers a services-root part whose attach callback adds the DebugConsole component to the
 * object it is handed; nothing is created before that callback runs.
 */
#include "console/ConsoleRootPart.h"

#include "console/DebugConsole.h"
#include "platform/core/GameObject.h"
#include "services/Pebblin.h"

namespace Pebblin {

void ConsoleRootPart::Join() {
    Pebblin::Part part;
    part.name = "console";
    part.order = 30;
    part.attach = [](platform::GameObject& root) { root.AddComponent<Utils::Debug::Console::DebugConsole>(); };
    Pebblin::Join(std::move(part));
}

}  // namespace Pebblin
