// The testers' console as a part of the services root: it lives on the
// root's object, added after the services it shows have started.
#pragma once

namespace Pebblin {

struct ConsoleRootPart {
    static void Join();
};

}  // namespace Pebblin
