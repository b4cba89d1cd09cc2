// The scripted ad network without waiting: what each load and show outcome
// sends back, in which order, and what the call recorder keeps.
#include <gtest/gtest.h>

#include "platform/native/CallRecorder.h"
#include "platform/native/MainThreadQueue.h"
#include "platform/native/SimulatedAdNetwork.h"

using platform::AdLoadOutcome;
using platform::AdShowOutcome;
using platform::CallRecorder;
using platform::MainThreadQueue;
using platform::SimulatedAdEvent;
using platform::SimulatedAdNetwork;

namespace {

// Shows up in the recorder as the target "ads.7".
constexpr int NET = 7;

// Collects each event as "name:type", for example "loaded:video", so that a test can compare a
// whole sequence at once.
class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        SimulatedAdNetwork::Reset();
        MainThreadQueue::Clear();
        CallRecorder::Clear();
        // With wait mode off, the show tests below get all their events from one drain without
        // calling Update, even where the script says 1.0. A load's delay still has to pass.
        SimulatedAdNetwork::SetWaitMode(false);
        // The listener writes to this fixture through `this`, so it must not be called once the
        // fixture is gone.
        SimulatedAdNetwork::SetListener(NET, [this](const SimulatedAdEvent& e) {
            events.push_back(std::string(platform::SimulatedAdEventName(e.kind)) + ":" + e.type);
        });
    }
    void TearDown() override {
        SimulatedAdNetwork::Reset();
        MainThreadQueue::Clear();
        CallRecorder::Clear();
    }
    // Drains the queue and takes what arrived. The swap leaves `events` empty, so each call
    // returns only what came since the previous one.
    std::vector<std::string> Deliver() {
        MainThreadQueue::Drain();
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
    std::vector<std::string> events;
};

TEST_F(SimulatedAdNetworkTest, LoadOutcomesArriveThroughTheQueueAfterTheirDelay) {
    // Scripts are used up in the order they were queued for a type: the first video load takes
    // LOADED with its delay of 2.0, the second takes FAILED.
    SimulatedAdNetwork::QueueLoad(NET, "video", {AdLoadOutcome::LOADED, 2.0});
    SimulatedAdNetwork::QueueLoad(NET, "video", {AdLoadOutcome::FAILED, 0.0, "No Fill"});
    SimulatedAdNetwork::QueueLoad(NET, "interstitial", {AdLoadOutcome::TIME_OUT});

    SimulatedAdNetwork::Load(NET, "video", "k1");
    EXPECT_TRUE(Deliver().empty()) << "nothing before the delay";
    SimulatedAdNetwork::Update(1.5);
    EXPECT_TRUE(Deliver().empty());
    // 1.5 + 0.5 reaches the delay of 2.0 exactly, so the load answers once the time is reached and
    // need not go past it.
    SimulatedAdNetwork::Update(0.5);
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"loaded:video"}));
    EXPECT_TRUE(SimulatedAdNetwork::IsReady(NET, "video", "k1"));

    // A delay of 0.0 needs no Update, only the drain.
    SimulatedAdNetwork::Load(NET, "video", "k2");
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"load_failed:video"}));
    EXPECT_FALSE(SimulatedAdNetwork::IsReady(NET, "video", "k2"));

    // A time-out sends neither "loaded" nor "load_failed", so code that uses the network has to
    // keep its own time limit.
    SimulatedAdNetwork::Load(NET, "interstitial", "k3");
    SimulatedAdNetwork::Update(1000.0);
    EXPECT_TRUE(Deliver().empty()) << "a timed-out load never answers";
    EXPECT_FALSE(SimulatedAdNetwork::IsReady(NET, "interstitial", "k3"));
}

TEST_F(SimulatedAdNetworkTest, EachShowOutcomeSendsItsEvents) {
    struct Case {
        const char* type;
        AdShowOutcome outcome;
        std::vector<std::string> events;
    };
    // Only video gives a reward, and only when WATCHED or CLICKED; the same WATCHED on an
    // interstitial just opens and closes. A click comes between "opened" and "rewarded", and
    // "closed" is last. FAILED never opens, so it sends a single event.
    const Case cases[] = {
        {"video", AdShowOutcome::WATCHED, {"opened:video", "rewarded:video", "closed:video"}},
        {"video", AdShowOutcome::CLOSED_EARLY, {"opened:video", "closed:video"}},
        {"video", AdShowOutcome::CLICKED, {"opened:video", "clicked:video", "rewarded:video", "closed:video"}},
        {"video", AdShowOutcome::SHOWN, {"opened:video", "closed:video"}},
        {"video", AdShowOutcome::FAILED, {"show_failed:video"}},
        {"interstitial", AdShowOutcome::WATCHED, {"opened:interstitial", "closed:interstitial"}},
    };
    for (const Case& c : cases) {
        // No load is scripted here, so the default applies and the ad is ready at once. The
        // Deliver after it throws away the "loaded" event, which would otherwise be compared with
        // the show's events.
        SimulatedAdNetwork::Load(NET, c.type, "key");
        Deliver();
        SimulatedAdNetwork::QueueShow(NET, c.type, {c.outcome, 1.0});
        // Show returns true for FAILED too: the result says that a ready ad was there to show, and
        // the failure itself comes later as an event.
        EXPECT_TRUE(SimulatedAdNetwork::Show(NET, c.type, "key"));
        EXPECT_EQ(Deliver(), c.events) << c.type << " " << platform::AdShowOutcomeName(c.outcome);
        // A failed show leaves the ad for another try; any other show uses it up.
        EXPECT_EQ(SimulatedAdNetwork::IsReady(NET, c.type, "key"), c.outcome == AdShowOutcome::FAILED);
        // A failed show leaves its ad ready, so the state is wiped between cases. SetUp then
        // installs the listener and turns wait mode off again.
        SimulatedAdNetwork::Reset();
        SetUp();
    }
}

TEST_F(SimulatedAdNetworkTest, ShowingWhatIsNotReadyFailsAtOnce) {
    // Nothing was loaded, so Show returns false, yet the event is sent as well. Code that only
    // listens for events still learns of the failure.
    EXPECT_FALSE(SimulatedAdNetwork::Show(NET, "video", "key"));
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"show_failed:video"}));
}

TEST_F(SimulatedAdNetworkTest, QueuedScriptsComeFirstThenTheMostSpecificDefault) {
    SimulatedAdNetwork::SetDefaultLoad(SimulatedAdNetwork::ANY_NETWORK, "", {AdLoadOutcome::FAILED});
    SimulatedAdNetwork::SetDefaultLoad(NET, "video", {AdLoadOutcome::LOADED});
    // An empty type matches any type. The entry is used once: the video load "a" takes it, so it
    // is gone when the later loads ask.
    SimulatedAdNetwork::QueueLoad(NET, "", {AdLoadOutcome::FAILED});

    SimulatedAdNetwork::Load(NET, "video", "a");      // the queued failure, for any type of this network
    SimulatedAdNetwork::Load(NET, "video", "b");      // then the network's video default
    SimulatedAdNetwork::Load(NET, "banner", "c");     // the global default
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"load_failed:video", "loaded:video", "load_failed:banner"}));
}

TEST_F(SimulatedAdNetworkTest, EventsGoToTheListenerTheNetworkHasWhenTheyAreDelivered) {
    SimulatedAdNetwork::Load(NET, "video", "key");
    // The load has already been made by now, so this shows that the listener is looked up when the
    // event is delivered.
    SimulatedAdNetwork::RemoveListener(NET);
    EXPECT_TRUE(Deliver().empty()) << "a listener removed before delivery gets nothing";
}

TEST_F(SimulatedAdNetworkTest, TheRecorderKeepsEveryCallWithItsArguments) {
    SimulatedAdNetwork::SetInitError(4, "no token");
    EXPECT_TRUE(SimulatedAdNetwork::Init(NET, "app-key"));
    // The error set for network 4 makes its Init return false and leaves network 7 alone. The
    // failed call is still recorded.
    EXPECT_FALSE(SimulatedAdNetwork::Init(4, ""));
    SimulatedAdNetwork::Load(NET, "video", "key");
    Deliver();
    SimulatedAdNetwork::Show(NET, "video", "key");
    std::vector<std::string> calls;
    for (const auto& c : CallRecorder::Calls()) calls.push_back(c.ToString());
    // "Played" is not a call made by this test: the network adds it for the show, with the
    // outcome's name as the last argument. No show was scripted, so the default outcome is
    // "watched".
    EXPECT_EQ(calls, (std::vector<std::string>{"ads.7.Init(app-key)", "ads.4.Init()", "ads.7.Load(video, key)",
                                               "ads.7.Show(video, key)", "ads.7.Played(video, key, watched)"}));
    EXPECT_EQ(CallRecorder::Count("ads.7", "Load"), 1u);
}

TEST_F(SimulatedAdNetworkTest, OutcomeNamesReadBack) {
    // The outcomes are listed by hand, so a new one has to be added here to be covered.
    for (auto o : {AdShowOutcome::WATCHED, AdShowOutcome::CLOSED_EARLY, AdShowOutcome::CLICKED, AdShowOutcome::SHOWN,
                   AdShowOutcome::FAILED}) {
        // This starts as the enumerator with value zero, so comparing alone could pass for that
        // one even if nothing were parsed. The assertion on the return value closes that gap.
        AdShowOutcome parsed{};
        ASSERT_TRUE(platform::ParseAdShowOutcome(platform::AdShowOutcomeName(o), &parsed));
        EXPECT_EQ(parsed, o);
    }
    for (auto o : {AdLoadOutcome::LOADED, AdLoadOutcome::FAILED, AdLoadOutcome::TIME_OUT}) {
        AdLoadOutcome parsed{};
        ASSERT_TRUE(platform::ParseAdLoadOutcome(platform::AdLoadOutcomeName(o), &parsed));
        EXPECT_EQ(parsed, o);
    }
    AdShowOutcome unused{};
    // An unknown name is reported by the return value and not turned into some default outcome.
    EXPECT_FALSE(platform::ParseAdShowOutcome("skipped", &unused));
}

}  // namespace
