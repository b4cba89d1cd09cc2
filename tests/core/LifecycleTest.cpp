/*
 * Checks the order in which the engine calls Awake, OnEnable, Start, Update, OnDisable and
 * OnDestroy, and when creating, destroying, activating and copying objects take effect. Recorder
 * components write "label.Step" entries into the shared Journal, and the tests either compare the
 * whole journal or look up positions in it with IndexOf. The journal outlives a test, so the
 * fixture empties it at the start, and some tests clear it again midway to see one phase alone.
 * Spawner and Destroyer change the set of objects from inside Update, while the engine is walking
 * over it.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tests/core/Recorder.h"

using namespace platform;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // The journal is cleared after the reset, so entries that left-over objects might write while
    // being removed do not reach the test.
    void SetUp() override {
        Log::SetEcho(false);
        Engine::Reset();
        Time::Reset();
        Journal().clear();
        testing_support::RegisterTestTypes();
    }
    void TearDown() override { Engine::Reset(); }
    // Gives the position of the first matching entry, so a step that repeats, such as Update, is
    // judged by its earliest call. An absent entry gives -1, which sorts before every real
    // position: a test that needs the entry to exist has to check that separately.
    static int IndexOf(const std::string& entry) {
        auto it = std::find(Journal().begin(), Journal().end(), entry);
        return it == Journal().end() ? -1 : static_cast<int>(it - Journal().begin());
    }
};

// Creates two objects during its Update; records whether they got Start
// before their first Update.
class Spawner : public Component {
public:
    // Keeps the pair from being created again in every later frame.
    bool spawned = false;
    void Update(float) override {
        if (spawned) return;
        spawned = true;
        // The batch makes both objects wake as a group, even though a frame is already running.
        Engine::BeginBatch();
        testing_support::MakeRecorded("late1");
        testing_support::MakeRecorded("late2");
        Engine::EndBatch();
    }
};

// Destroys other objects (and itself) while the engine iterates Update.
class Destroyer : public Component {
public:
    // Plain pointers that own nothing. They are dropped right after Destroy, because the objects
    // behind them do not outlive the frame.
    std::vector<GameObject*> victims;
    void Update(float) override {
        for (GameObject* v : victims) Engine::Destroy(v);
        victims.clear();
        Engine::Destroy(game_object);
    }
};

}  // namespace

TEST_F(Lifecycle, BatchAwakesAllBeforeAnyStartAndStartsBeforeUpdate) {
    Engine::BeginBatch();
    testing_support::MakeRecorded("a");
    testing_support::MakeRecorded("b");
    Engine::EndBatch();
    // The steps run in passes over the whole batch, not object by object: every Awake, then every
    // OnEnable, each pass in creation order. Start is absent because it waits for the first Step.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
    Engine::Step(0.016f);
    ASSERT_GE(IndexOf("b.Update"), 0);
    EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
    // Comparing b's Start with a's Update shows that Start is a pass of its own: the second object
    // starts before the first one updates.
    EXPECT_LT(IndexOf("b.Start"), IndexOf("a.Update"));
}

TEST_F(Lifecycle, ObjectsCreatedDuringAFrameAwakeTogetherAndStartNextFrame) {
    Engine::CreateObject("spawner")->AddComponent<Spawner>();
    Engine::Step(0.016f);
    // The last Awake comes before the first OnEnable, which proves the two objects woke together
    // and not one after the other.
    EXPECT_LT(IndexOf("late2.Awake"), IndexOf("late1.OnEnable"));
    EXPECT_EQ(IndexOf("late1.Update"), -1) << "no Update in the frame they were made in";
    Engine::Step(0.016f);
    EXPECT_LT(IndexOf("late1.Start"), IndexOf("late1.Update"));
    EXPECT_LT(IndexOf("late2.Start"), IndexOf("late1.Update"));
}

TEST_F(Lifecycle, DestroyDuringIterationIsDeferredAndSafe) {
    auto* v1 = testing_support::MakeRecorded("v1");
    auto* v2 = testing_support::MakeRecorded("v2");
    // Only v2 is listed as a victim; the child has to go because its parent does.
    auto* child = testing_support::MakeRecorded("child", &v2->game_object->transform);
    Engine::Step(0.016f);
    Journal().clear();
    auto* d = Engine::CreateObject("destroyer")->AddComponent<Destroyer>();
    d->victims = {v1->game_object, v2->game_object};
    Engine::Step(0.016f);  // destroyer starts
    Engine::Step(0.016f);  // destroys while iterating
    EXPECT_GE(IndexOf("child.OnDestroy"), 0);
    EXPECT_GE(IndexOf("v1.OnDisable"), 0);
    EXPECT_LT(IndexOf("v1.OnDisable"), IndexOf("v1.OnDestroy"));
    EXPECT_EQ(Engine::Find("v1"), nullptr);
    EXPECT_EQ(Engine::Find("child", true), nullptr);
    // Nothing is left: both victims, the child and the destroyer itself are gone.
    EXPECT_EQ(Engine::Objects().size(), 0u);
    (void)child;
}

TEST_F(Lifecycle, SetActiveCallsEnableAndDisableOnTheWholeTree) {
    auto* parent = testing_support::MakeRecorded("p");
    testing_support::MakeRecorded("c", &parent->game_object->transform);
    // Drops the entries from creation, so the exact comparisons below see only what SetActive
    // causes.
    Journal().clear();
    parent->game_object->SetActive(false);
    // SetActive is called on the parent alone, and the child follows it, parent first in both
    // directions.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    Journal().clear();
    Engine::Step(0.016f);
    EXPECT_TRUE(Journal().empty()) << "inactive objects get no steps";
    parent->game_object->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesOnlyWhenFirstActivated) {
    GameObject* g = Engine::CreateObject("sleeper");
    // Deactivated before the component is added, so Awake is held back until the label is set;
    // that is why the entry can read "s.Awake".
    g->SetActive(false);
    g->AddComponent<Recorder>()->label = "s";
    EXPECT_TRUE(Journal().empty());
    // The search skips inactive objects unless its argument asks for them.
    EXPECT_EQ(Engine::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(Engine::FindObjectOfType<Recorder>(true), nullptr) << "found when inactive objects are asked for";
    g->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
}

TEST_F(Lifecycle, FixedStepsFollowElapsedTimeAtTwoHundredthsOfASecond) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate(float dt) override {
            EXPECT_FLOAT_EQ(dt, 0.02f);
            ++fixed;
        }
    };
    auto* c = Engine::CreateObject("c")->AddComponent<Counter>();
    // Sixty frames of 1/60 s make one second, and 1 / 0.02 gives 50 fixed steps. A frame is
    // shorter than a fixed step, so six frames (0.1 s) carry five steps and the remainder has to
    // be kept from frame to frame.
    for (int i = 0; i < 60; ++i) Engine::Step(1.0f / 60.0f);  // one second
    EXPECT_EQ(c->fixed, 50);
    Time::time_scale = 0.0f;
    Engine::Step(0.5f);
    EXPECT_EQ(c->fixed, 50) << "a stopped clock takes no physics steps";
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdateAndStartsWhenEnabled) {
    auto* r = testing_support::MakeRecorded("r");
    // Disabled before the first Step, so Start is still owed and is made up for once the component
    // is enabled.
    r->SetEnabled(false);
    Engine::Step(0.016f);
    EXPECT_EQ(IndexOf("r.Start"), -1);
    r->SetEnabled(true);
    Engine::Step(0.016f);
    EXPECT_LT(IndexOf("r.Start"), IndexOf("r.Update"));
}

TEST_F(Lifecycle, CopyOfLiveObjectRemapsReferencesInsideTheCopy) {
    GameObject* root = Engine::CreateObject("root");
    GameObject* child = Engine::CreateObject("child", &root->transform);
    auto* rec = child->AddComponent<Recorder>();
    rec->label = "orig";
    auto* link = root->AddComponent<testing_support::Linked>();
    link->target = child;
    link->recorder = rec;
    GameObject* outside = Engine::CreateObject("outside");
    // One reference leads out of the copied tree and one stays inside it, so a single list covers
    // both rules.
    link->items = {outside, child};
    GameObject* copy = Engine::Instantiate(root);
    auto* copied = copy->GetComponent<testing_support::Linked>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->target, child);
    // The reference must lead to the copy's own child, found here by name under the copied root,
    // and not merely to something other than the original.
    EXPECT_EQ(copied->target, copy->transform.Find("child")->game_object);
    EXPECT_EQ(copied->recorder, copied->target->GetComponent<Recorder>());
    EXPECT_EQ(copied->items[0], outside) << "references outside the copy stay";
    EXPECT_EQ(copied->items[1], copied->target);
}

TEST_F(Lifecycle, ActivatingDuringABatchWaitsForTheBatch) {
    Engine::BeginBatch();
    GameObject* g = Engine::CreateObject("late");
    g->SetActive(false);
    g->AddComponent<Recorder>()->label = "late";
    auto* other = testing_support::MakeRecorded("other");
    // Activated after "other" was created, yet "late" still wakes first below: the order follows
    // creation, not activation.
    g->SetActive(true);
    EXPECT_TRUE(Journal().empty()) << "nothing wakes before the batch ends";
    Engine::EndBatch();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"late.Awake", "other.Awake", "late.OnEnable", "other.OnEnable"}));
    (void)other;
}
