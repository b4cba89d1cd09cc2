// Delivery order, holding while a native view covers the game, messages
// posted from another thread and from a running message.
#include <gtest/gtest.h>

#include <thread>

#include "platform/native/MainThreadQueue.h"

using platform::MainThreadQueue;

namespace {

// Posts small messages that append to a list and checks what has run after each drain. Messages
// run in the order they were posted and only inside Drain, which stops while the queue is held.
// The queue is shared by the whole process, so it is cleared before and after each test; the
// messages also refer to the fixture and must not outlive it.
class MainThreadQueueTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::Clear(); }
    void TearDown() override { MainThreadQueue::Clear(); }
    std::vector<int> seen;
};

TEST_F(MainThreadQueueTest, DeliversInPostOrderOnlyWhenDrained) {
    // Each message keeps its own copy of i, since the loop is over by the time it runs.
    for (int i = 0; i < 3; ++i) MainThreadQueue::Post([this, i] { seen.push_back(i); });
    EXPECT_TRUE(seen.empty());
    MainThreadQueue::Drain();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    MainThreadQueue::Drain();
    EXPECT_EQ(seen.size(), 3u) << "each message runs once";
}

TEST_F(MainThreadQueueTest, AMessagePostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue::Post([this] {
        seen.push_back(1);
        // Posted from inside a running message. It waits for the next drain, so a message that
        // keeps posting cannot keep one drain going forever.
        MainThreadQueue::Post([this] { seen.push_back(2); });
    });
    MainThreadQueue::Drain();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    MainThreadQueue::Drain();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(MainThreadQueueTest, HeldMessagesArriveAfterTheHoldLifts) {
    MainThreadQueue::Hold(true);
    MainThreadQueue::Post([this] { seen.push_back(1); });
    // Draining under a hold neither runs nor loses the message.
    MainThreadQueue::Drain();
    EXPECT_TRUE(seen.empty());
    MainThreadQueue::Hold(false);
    MainThreadQueue::Drain();
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST_F(MainThreadQueueTest, AMessageThatHoldsTheQueueLeavesTheRestWaitingInOrder) {
    MainThreadQueue::Post([this] {
        seen.push_back(1);
        MainThreadQueue::Hold(true);   // e.g. a callback that opens the next full-screen ad
    });
    MainThreadQueue::Post([this] { seen.push_back(2); });
    MainThreadQueue::Post([this] { seen.push_back(3); });
    // The hold has to be checked before each message, not just at the start of the drain, or 2 and
    // 3 would run as well.
    MainThreadQueue::Drain();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(MainThreadQueue::Pending(), 2u);
    MainThreadQueue::Hold(false);
    MainThreadQueue::Drain();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadQueueTest, PostsFromAnotherThreadRunOnTheDrainingThread) {
    const auto main_id = std::this_thread::get_id();
    std::vector<std::thread::id> ran_on;
    std::thread native([&] {
        for (int i = 0; i < 100; ++i) MainThreadQueue::Post([&] { ran_on.push_back(std::this_thread::get_id()); });
    });
    // Joining first makes sure all 100 messages are in, and leaves the list of ids to this thread
    // alone.
    native.join();
    MainThreadQueue::Drain();
    ASSERT_EQ(ran_on.size(), 100u);
    for (auto id : ran_on) EXPECT_EQ(id, main_id);
}

TEST_F(MainThreadQueueTest, AQueueNobodyDrainsDropsItsOldestMessages) {
    // Five more than fit: numbers 0 to 4 are dropped to make room, so the first one delivered is
    // 5.
    for (size_t i = 0; i < MainThreadQueue::MAX_PENDING + 5; ++i) MainThreadQueue::Post([this, i] { seen.push_back(static_cast<int>(i)); });
    EXPECT_EQ(MainThreadQueue::Pending(), MainThreadQueue::MAX_PENDING);
    EXPECT_EQ(MainThreadQueue::DroppedCount(), 5u);
    MainThreadQueue::Drain();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 5);
}

}  // namespace
