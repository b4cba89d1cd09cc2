/*
 * Keeps one queue of callables for the whole process, each access to its fields made under the
 * mutex. Post appends from any thread, Drain moves the waiting messages into a local batch and
 * runs them with the mutex released, and Hold stops delivery, even between two messages of a
 * batch.
 */
#include "platform/native/MainThreadQueue.h"

#include <deque>
#include <mutex>
#include <vector>

namespace platform {

namespace {
struct QueueState {
    std::mutex mutex;
    std::deque<MainThreadQueue::Message> pending;
    size_t dropped = 0;
    bool held = false;
};
QueueState& Q() {
    static QueueState q;
    return q;
}
}  // namespace

void MainThreadQueue::Post(Message message) {
    if (!message) return;
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    if (q.pending.size() >= MAX_PENDING) {
        q.pending.pop_front();
        ++q.dropped;
    }
    q.pending.push_back(std::move(message));
}

void MainThreadQueue::Drain() {
    auto& q = Q();
    std::vector<Message> batch;
    {
        std::lock_guard lock(q.mutex);
        if (q.held || q.pending.empty()) return;
        batch.reserve(q.pending.size());
        for (auto& m : q.pending) batch.push_back(std::move(m));
        q.pending.clear();
    }
    // Outside the lock: a message may post more, or hold the queue again
    // (a callback that starts another full-screen ad); the rest then waits.
    for (size_t i = 0; i < batch.size(); ++i) {
        bool held_now;
        {
            std::lock_guard lock(q.mutex);
            held_now = q.held;
        }
        if (held_now) {
            std::lock_guard lock(q.mutex);
            // Goes backwards from the last message not yet run down to i, pushing each at the
            // front. This keeps their order and puts them ahead of what was posted meanwhile: with
            // 5 in the batch and i = 2, it pushes 4, 3, then 2.
            for (size_t j = batch.size(); j-- > i;) q.pending.push_front(std::move(batch[j]));
            return;
        }
        batch[i]();
    }
}

void MainThreadQueue::Hold(bool held) {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    q.held = held;
}

bool MainThreadQueue::Held() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    return q.held;
}

size_t MainThreadQueue::Pending() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    return q.pending.size();
}

size_t MainThreadQueue::DroppedCount() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    return q.dropped;
}

void MainThreadQueue::Clear() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    q.pending.clear();
    q.dropped = 0;
    q.held = false;
}

}  // namespace platform
