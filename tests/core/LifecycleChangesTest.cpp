// Components that attach and destroy from inside every lifecycle step: the
// engine's loops over an object's components must survive the list
// changing, every component gets OnDestroy exactly once, and nothing
// attaches to an object that is on its way out.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "tests/core/Recorder.h"

using namespace platform;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

enum class Step { Awake, OnEnable, Start, Update, OnDisable, OnDestroy, Operation };
enum class Act { AttachToSelf, DestroyOwnObject, DestroyOwnComponentAndObject, DestroyOther };

const char* Name(Step s) {
    switch (s) {
        case Step::Awake: return "Awake";
        case Step::OnEnable: return "OnEnable";
        case Step::Start: return "Start";
        case Step::Update: return "Update";
        case Step::OnDisable: return "OnDisable";
        case Step::OnDestroy: return "OnDestroy";
        case Step::Operation: return "Operation";
    }
    return "?";
}

// Enough attached components to make any component list reallocate.
constexpr int ATTACH_COUNT = 12;

// Acts once, in the step it is told, and counts its own steps.
class Meddler : public Component {
public:
    Step when = Step::Awake;
    Act act = Act::AttachToSelf;
    GameObject* other = nullptr;
    bool acted = false;

    void Awake() override { Maybe(Step::Awake); }
    void OnEnable() override { Maybe(Step::OnEnable); }
    void Start() override { Maybe(Step::Start); }
    void Update(float) override { Maybe(Step::Update); }
    void OnDisable() override { Maybe(Step::OnDisable); }
    void OnDestroy() override {
        Journal().push_back("meddler.OnDestroy");
        Maybe(Step::OnDestroy);
    }
    void Meddle() { Maybe(Step::Operation); }

private:
    void Maybe(Step step) {
        if (step != when || acted) return;
        acted = true;
        switch (act) {
            case Act::AttachToSelf:
                for (int i = 0; i < ATTACH_COUNT; ++i) {
                    auto r = std::make_unique<Recorder>();
                    r->label = "added";  // before attaching: Awake may run at once
                    Journal().push_back(game_object->Attach(std::move(r)) ? "meddler.attached" : "meddler.refused");
                }
                break;
            case Act::DestroyOwnObject: Engine::Destroy(game_object); break;
            case Act::DestroyOwnComponentAndObject:
                Engine::Destroy(this);
                Engine::Destroy(game_object);
                break;
            case Act::DestroyOther: Engine::Destroy(other); break;
        }
    }
};

class LifecycleChanges : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Engine::Reset();
        Time::Reset();
        Journal().clear();
        testing_support::RegisterTestTypes();
        TypeBuilder<Meddler>("Meddler").Operation("Meddle", &Meddler::Meddle);
        previous_handler = SetAssertHandler([](const char* what, const char*, int) { AssertFailures().push_back(what); });
        AssertFailures().clear();
    }
    void TearDown() override {
        Engine::Reset();
        SetAssertHandler(previous_handler);
    }
    AssertHandler previous_handler = nullptr;
    static std::vector<std::string>& AssertFailures() {
        static std::vector<std::string> failures;
        return failures;
    }
    static int Count(const std::string& entry) { return static_cast<int>(std::count(Journal().begin(), Journal().end(), entry)); }

    // An object with recorders around the meddler, so the loops have
    // components to visit after the one that changes the list.
    // The meddler is set up before it is attached: its Awake may run at once.
    static void Make(GameObject* g, Step when, Act act, GameObject* other = nullptr) {
        g->AddComponent<Recorder>()->label = "before";
        auto m = std::make_unique<Meddler>();
        m->when = when;
        m->act = act;
        m->other = other;
        g->Attach(std::move(m));
        g->AddComponent<Recorder>()->label = "after";
    }

    // Takes the object with its meddler through every step and removes it.
    void RunThrough(Step when, Act act) {
        GameObject* other = testing_support::MakeRecorded("other")->game_object;
        Engine::BeginBatch();
        GameObject* g = Engine::CreateObject("g");
        Make(g, when, act, other);
        Engine::EndBatch();
        Engine::Step(0.02f);
        Engine::Step(0.02f);
        // Looked up again at each step: once removed, g is freed.
        if (GameObject* live = Engine::Find("g", true)) live->SetActive(false);
        if (GameObject* live = Engine::Find("g", true)) live->SetActive(true);
        if (Engine::Find("g", true)) {
            ScriptedInput input;
            std::string error;
            ASSERT_TRUE(input.Load(nlohmann::json::parse(R"([{"frame": 0, "call": "g", "operation": "Meddle"}])"), error)) << error;
            Engine::SetFrameBeginHook([&input] { input.Feed(); });
            Engine::Step(0.02f);
            Engine::SetFrameBeginHook(nullptr);
        }
        if (GameObject* live = Engine::Find("g", true)) {
            Engine::Destroy(live);  // between frames: removed at once
            EXPECT_EQ(Engine::Find("g", true), nullptr);
        }
        Engine::Step(0.02f);
        Engine::Reset();
    }
};

}  // namespace

TEST_F(LifecycleChanges, AttachingFromEveryStepIsSafeAndEveryComponentEndsOnce) {
    for (Step when : {Step::Awake, Step::OnEnable, Step::Start, Step::Update, Step::OnDisable, Step::OnDestroy, Step::Operation}) {
        SCOPED_TRACE(Name(when));
        Journal().clear();
        AssertFailures().clear();
        RunThrough(when, Act::AttachToSelf);
        // The first OnDisable comes from SetActive(false), while the object lives.
        bool dying = when == Step::OnDestroy;
        int added = dying ? 0 : ATTACH_COUNT;
        EXPECT_EQ(Count("before.OnDestroy"), 1);
        EXPECT_EQ(Count("after.OnDestroy"), 1);
        EXPECT_EQ(Count("meddler.OnDestroy"), 1);
        EXPECT_EQ(Count("added.OnDestroy"), added) << "attached components end with their object";
        EXPECT_EQ(Count("added.Awake"), added);
        EXPECT_EQ(Count("before.Awake"), 1);
        EXPECT_EQ(Count("after.Awake"), 1);
        if (dying) {
            EXPECT_EQ(AssertFailures().size(), kAssertsEnabled ? static_cast<size_t>(ATTACH_COUNT) : 0u)
                << "attaching to a destroyed object is misuse";
        } else {
            EXPECT_TRUE(AssertFailures().empty()) << AssertFailures().front();
        }
    }
}

TEST_F(LifecycleChanges, AttachingToADestroyedObjectIsRefused) {
    GameObject* g = Engine::CreateObject("g");
    Make(g, Step::OnDestroy, Act::AttachToSelf);
    Engine::Destroy(g);  // between frames: removed at once
    EXPECT_EQ(Count("meddler.attached"), 0);
    EXPECT_EQ(Count("meddler.refused"), ATTACH_COUNT);
    EXPECT_TRUE(Engine::Objects().empty());
    Engine::Step(0.02f);  // nothing attached is stepped after its object went
    EXPECT_EQ(Count("added.Update"), 0);
}

TEST_F(LifecycleChanges, DestroyingFromEveryStepEndsEachComponentOnce) {
    struct Case {
        Step when;
        Act act;
    };
    std::vector<Case> cases;
    for (Step when : {Step::Awake, Step::OnEnable, Step::Start, Step::Update, Step::OnDisable, Step::Operation})
        for (Act act : {Act::DestroyOwnObject, Act::DestroyOwnComponentAndObject, Act::DestroyOther}) cases.push_back({when, act});
    cases.push_back({Step::OnDestroy, Act::DestroyOther});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.when)) + " act " + std::to_string(static_cast<int>(c.act)));
        Journal().clear();
        RunThrough(c.when, c.act);
        // Destroyed in the meddler's Awake, the next component never woke: no OnDestroy for it.
        bool after_slept = c.when == Step::Awake && c.act != Act::DestroyOther;
        EXPECT_EQ(Count("before.OnDestroy"), 1);
        EXPECT_EQ(Count("after.OnDestroy"), after_slept ? 0 : 1);
        EXPECT_EQ(Count("after.Awake"), after_slept ? 0 : 1);
        EXPECT_EQ(Count("meddler.OnDestroy"), 1);
        EXPECT_EQ(Count("other.OnDestroy"), 1);
        EXPECT_LE(Count("before.OnDisable"), 2);
    }
}

TEST_F(LifecycleChanges, ComponentAndItsObjectDestroyedInOneFrameEndOnce) {
    GameObject* g = Engine::CreateObject("g");
    Make(g, Step::Update, Act::DestroyOwnComponentAndObject);
    Engine::Step(0.02f);  // Start, then Update destroys both
    EXPECT_EQ(Count("meddler.OnDestroy"), 1);
    Engine::Step(0.02f);
    EXPECT_EQ(Count("meddler.OnDestroy"), 1);
    EXPECT_EQ(Count("before.OnDestroy"), 1);
    EXPECT_TRUE(Engine::Objects().empty());
}

TEST_F(LifecycleChanges, DestroyInAwakeOfASceneBuildWaitsForTheBuild) {
    // Between frames, but inside the engine's own pass over the batch: the
    // victim must not be freed while the batch is still being woken.
    Engine::BeginBatch();
    GameObject* a = Engine::CreateObject("a");
    GameObject* b = Engine::CreateObject("b");
    Make(a, Step::Awake, Act::DestroyOther, b);
    b->AddComponent<Recorder>()->label = "b";
    Engine::EndBatch();
    EXPECT_EQ(Count("before.Awake"), 1);
    EXPECT_EQ(Count("b.Awake"), 0) << "destroyed before its turn";
    EXPECT_EQ(Count("b.OnDestroy"), 0) << "never awoken, so no OnDestroy";
    EXPECT_EQ(Engine::Find("b", true), nullptr);
    EXPECT_EQ(Engine::Objects().size(), 1u) << "removed once the build was done";
}

TEST_F(LifecycleChanges, ValidationFindsNothingWrongAfterChurn) {
    for (int round = 0; round < 3; ++round) {
        RunThrough(Step::Update, Act::DestroyOther);
        EXPECT_EQ(Engine::Validate(), "");
    }
    GameObject* p = Engine::CreateObject("p");
    GameObject* c = Engine::CreateObject("c", &p->transform);
    Make(c, Step::Start, Act::AttachToSelf);
    Engine::Step(0.02f);
    EXPECT_EQ(Engine::Validate(), "");
    Engine::Destroy(c->GetComponent<Recorder>());
    EXPECT_EQ(Engine::Validate(), "");
    Engine::Destroy(p);
    EXPECT_EQ(Engine::Validate(), "");
    EXPECT_TRUE(AssertFailures().empty());
}
