/*
 * Only decides when a copy should start and counts starts and ends; the caller runs the copy
 * whenever true comes back.
 */
#include "platform/store/PersistQueue.h"

namespace platform {

bool PersistQueue::Start() {
    running = true;
    again = false;
    ++started;
    return true;
}

bool PersistQueue::Requested() {
    if (running) {
        again = true;
        return false;
    }
    return Start();
}

bool PersistQueue::Finished(Outcome outcome, bool& failed) {
    running = false;
    ++finished;
    // Five misses in a row restart unreported; the sixth counts as failed.
    if (outcome == Outcome::FileVanished && vanished_in_a_row < MAX_VANISHED_RETRIES) {
        ++vanished_in_a_row;
        failed = false;
        return Start();
    }
    vanished_in_a_row = 0;
    failed = outcome != Outcome::Done;
    last_failed = failed;
    return again ? Start() : false;
}

}  // namespace platform
