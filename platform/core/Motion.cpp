/*
 * Holds a single reduced-motion flag for the process, off until SetReduced turns it on.
 */
#include "platform/core/Motion.h"

namespace platform {

namespace {
bool& ReducedFlag() {
    static bool reduced = false;
    return reduced;
}
}  // namespace

bool Motion::Reduced() { return ReducedFlag(); }

void Motion::SetReduced(bool reduced) { ReducedFlag() = reduced; }

}  // namespace platform
