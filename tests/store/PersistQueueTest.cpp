#include "platform/store/PersistQueue.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::PersistQueue;
using Outcome = PersistQueue::Outcome;

namespace {

// One step: 'r' a change asks for a copy, 'd' the copy is done, 'v' it
// found a file gone, 'f' it failed. What the queue answers, as a letter:
// 's' a copy starts now, '-' nothing starts; '!' when a failure is reported
// (with a start: 'S').
std::string Play(const std::string& steps) {
    PersistQueue q;
    std::string out;
    for (char c : steps) {
        if (c == 'r') {
            out += q.Requested() ? 's' : '-';
            continue;
        }
        bool failed = false;
        const bool start = q.Finished(c == 'd' ? Outcome::Done : c == 'v' ? Outcome::FileVanished : Outcome::Failed, failed);
        out += failed ? (start ? 'S' : '!') : (start ? 's' : '-');
    }
    return out;
}

}  // namespace

TEST(PersistQueue, OneCopyAtATimeAndAVanishedFileIsCopiedAgain) {
    struct Case {
        const char* what;
        const char* steps;
        const char* answers;
    };
    const Case cases[] = {
        {"a copy, done", "rd", "s-"},
        {"changes while one runs ask for one more", "rrrdd", "s--s-"},
        {"a save renamed a listed file: the copy runs again, no failure", "rvd", "ss-"},
        {"the one more copy is folded into the retry", "rrvd", "s-s-"},
        {"a real failure is reported", "rf", "s!"},
        {"a failure with a change waiting: reported, and the change copied", "rrfd", "s-S-"},
        {"files going every time fail in the end", "rvvvvvv", "ssssss!"},
        {"and the count starts again after", "rvvvvvvrvd", "ssssss!ss-"},
        {"a success in between resets the count", "rvvvvdrvvvvd", "sssss-sssss-"},
    };
    for (const Case& c : cases) EXPECT_EQ(Play(c.steps), c.answers) << c.what;
}

TEST(PersistQueue, CountsAndTheLastOutcome) {
    PersistQueue q;
    bool failed = false;
    q.Requested();
    q.Finished(Outcome::FileVanished, failed);
    EXPECT_TRUE(q.Running());
    EXPECT_EQ(q.StartedCount(), 2);
    EXPECT_EQ(q.FinishedCount(), 1);
    q.Finished(Outcome::Failed, failed);
    EXPECT_TRUE(q.LastFailed());
    q.Requested();
    q.Finished(Outcome::Done, failed);
    EXPECT_FALSE(q.LastFailed());
    EXPECT_FALSE(q.Running());
    EXPECT_EQ(q.StartedCount(), q.FinishedCount());
}
