/*
 * Keeps one process-wide list of native calls, oldest first, that Record appends to and the other
 * methods read, hand over or empty.
 */
#include "platform/native/CallRecorder.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<NativeCall>& RecordedCalls() {
    static std::vector<NativeCall> calls;
    return calls;
}
}  // namespace

std::string NativeCall::ToString() const {
    // Arguments are joined unquoted, so kit "ads.7", call "Load" and arguments a and b give
    // "ads.7.Load(a, b)".
    std::string out = kit + "." + call + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += args[i];
    }
    return out + ")";
}

void CallRecorder::Record(std::string kit, std::string call, std::vector<std::string> args) {
    auto& calls = RecordedCalls();
    // Drops a tenth at once, so the costly shift is rare: at 5000 entries 500 go, and the new call
    // makes 4501.
    if (calls.size() >= MAX_CALLS) calls.erase(calls.begin(), calls.begin() + static_cast<long>(MAX_CALLS / 10));
    calls.push_back({std::move(kit), std::move(call), std::move(args)});
}

// Refers to the live list, so a later Record, Take or Clear changes it.
const std::vector<NativeCall>& CallRecorder::Calls() { return RecordedCalls(); }

std::vector<NativeCall> CallRecorder::Take() {
    std::vector<NativeCall> out;
    out.swap(RecordedCalls());
    return out;
}

size_t CallRecorder::Count(const std::string& kit, const std::string& call) {
    const auto& calls = RecordedCalls();
    return static_cast<size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const NativeCall& c) { return c.kit == kit && c.call == call; }));
}

void CallRecorder::Clear() { RecordedCalls().clear(); }

}  // namespace platform
