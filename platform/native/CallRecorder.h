// Every call the game makes into a simulated native kit, in order, with its
// arguments as text, so tests and testers can see exactly what was asked of
// the platform (and what was not). Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

struct NativeCall {
    std::string kit;    // e.g. "ads.7"
    std::string call;   // e.g. "Load"
    std::vector<std::string> args;

    // kit + "." + call + "(" + args joined by ", " + ")"
    std::string ToString() const;
};

class CallRecorder {
public:
    // The oldest calls are dropped beyond this many.
    static constexpr size_t MAX_CALLS = 5000;

    static void Record(std::string kit, std::string call, std::vector<std::string> args = {});
    static const std::vector<NativeCall>& Calls();
    // Removes and returns every recorded call.
    static std::vector<NativeCall> Take();
    static size_t Count(const std::string& kit, const std::string& call);
    static void Clear();
};

}  // namespace platform
