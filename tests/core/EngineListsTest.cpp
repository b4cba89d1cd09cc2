// The engine's own lists: per-step lists of the components whose class has
// the step, and components kept by class for type tests and scene lookups.
// Each case checks what a caller sees against what a plain walk over every
// object and component (the way lookups used to be made) gives.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

struct Quiet : Component {};
struct Ticker : Component {
    std::string id;
    void FixedUpdate(float) override { Calls().push_back("fixed " + id); }
    void Update(float) override { Calls().push_back("update " + id); }
};
struct Later : Component {
    std::string id;
    void LateUpdate(float) override { Calls().push_back("late " + id); }
};
// Inherits Ticker's steps without overriding them.
struct QuietTicker : Ticker {};
struct Base : Component {};
struct DerivedA : Base {};
struct DerivedB : Base {};
struct Other : Component {};
// An interface beside Component: found with dynamic_cast.
struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string Hello() const = 0;
};
struct GreeterComponent : Component, Greeter {
    std::string Hello() const override { return "hi"; }
};

static_assert(StepCallbacksOf<Quiet>() == 0);
static_assert(StepCallbacksOf<Ticker>() == (STEP_FIXED_UPDATE | STEP_UPDATE));
static_assert(StepCallbacksOf<Later>() == STEP_LATE_UPDATE);
static_assert(StepCallbacksOf<QuietTicker>() == (STEP_FIXED_UPDATE | STEP_UPDATE));

class EngineLists : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Engine::Reset();
        Time::Reset();
        Calls().clear();
    }
    void TearDown() override { Engine::Reset(); }
};

// What FindObjectsOfType<T> gave before the engine kept classes: every live
// object in order, each one's components in order, by dynamic_cast.
template <class T>
std::vector<T*> WalkAll(bool include_inactive) {
    std::vector<T*> out;
    for (auto& o : Engine::Objects()) {
        if (o->IsDestroyed() || (!include_inactive && !o->ActiveInHierarchy())) continue;
        for (auto& c : o->Components())
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void ExpectLookupsAgree(const char* what) {
    for (bool inactive : {false, true}) {
        std::vector<T*> expected = WalkAll<T>(inactive);
        EXPECT_EQ(Engine::FindObjectsOfType<T>(inactive), expected) << what << (inactive ? " with inactive" : "");
        EXPECT_EQ(Engine::FindObjectOfType<T>(inactive), expected.empty() ? nullptr : expected.front()) << what;
    }
}

}  // namespace

TEST_F(EngineLists, StepsComeInAttachOrderOnlyToClassesThatHaveThem) {
    GameObject* a = Engine::CreateObject("a");
    GameObject* b = Engine::CreateObject("b");
    auto* t1 = a->AddComponent<Ticker>();
    t1->id = "1";
    b->AddComponent<Quiet>();
    auto* l2 = b->AddComponent<Later>();
    l2->id = "2";
    auto* t3 = b->AddComponent<QuietTicker>();
    t3->id = "3";
    // Attached to the older object last: attach order, not object order.
    auto* t4 = a->AddComponent<Ticker>();
    t4->id = "4";
    // A class the engine has no facts of (attached as a plain Component) gets every pass.
    std::unique_ptr<Component> unknown = std::make_unique<Later>();
    static_cast<Later*>(unknown.get())->id = "5";
    a->Attach(std::move(unknown));
    Engine::Step(Time::fixed_delta_time);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"fixed 1", "fixed 3", "fixed 4", "update 1", "update 3", "update 4", "late 2", "late 5"}));
    EXPECT_EQ(Engine::Validate(), "");

    // Disabled and destroyed ones drop out; enabling again brings them back in their place.
    Calls().clear();
    t3->SetEnabled(false);
    Engine::Destroy(t4);
    Engine::Step(Time::fixed_delta_time);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"fixed 1", "update 1", "late 2", "late 5"}));
    Calls().clear();
    t3->SetEnabled(true);
    Engine::Step(Time::fixed_delta_time);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"fixed 1", "fixed 3", "update 1", "update 3", "late 2", "late 5"}));
    EXPECT_EQ(Engine::Validate(), "");
}

TEST_F(EngineLists, LookupsByClassAgreeWithAWalkOverEveryObject) {
    // Asked before any component of the classes exists: the answers come
    // as their first components attach.
    ExpectLookupsAgree<Base>("empty scene");
    GameObject* a = Engine::CreateObject("a");
    GameObject* b = Engine::CreateObject("b");
    GameObject* c = Engine::CreateObject("c", &b->transform);
    b->AddComponent<DerivedB>();
    a->AddComponent<Other>();
    c->AddComponent<DerivedA>();
    a->AddComponent<DerivedA>();
    b->AddComponent<Base>();
    a->AddComponent<DerivedB>();   // a later addition to the first object comes first
    c->AddComponent<GreeterComponent>();
    ExpectLookupsAgree<Base>("mixed classes");
    ExpectLookupsAgree<DerivedA>("one class");
    ExpectLookupsAgree<Other>("unrelated class");
    ExpectLookupsAgree<Greeter>("interface");
    ExpectLookupsAgree<Component>("every component");

    struct Step {
        const char* what;
        void (*change)(GameObject* a, GameObject* b, GameObject* c);
    };
    const Step steps[] = {
        {"parent inactive", [](GameObject*, GameObject* b, GameObject*) { b->SetActive(false); }},
        {"first object's component destroyed",
         [](GameObject* a, GameObject*, GameObject*) { Engine::Destroy(a->GetComponent<DerivedB>()); }},
        {"parent active again", [](GameObject*, GameObject* b, GameObject*) { b->SetActive(true); }},
        {"child destroyed", [](GameObject*, GameObject*, GameObject* c) { Engine::Destroy(c); }},
        {"first object destroyed", [](GameObject* a, GameObject*, GameObject*) { Engine::Destroy(a); }},
    };
    for (const Step& step : steps) {
        step.change(a, b, c);
        ExpectLookupsAgree<Base>(step.what);
        ExpectLookupsAgree<DerivedB>(step.what);
        ExpectLookupsAgree<Greeter>(step.what);
        EXPECT_EQ(Engine::Validate(), "") << step.what;
    }
}

TEST_F(EngineLists, GetComponentMatchesBaseClassesAndSkipsOthers) {
    GameObject* g = Engine::CreateObject("g");
    auto* other = g->AddComponent<Other>();
    auto* derived = g->AddComponent<DerivedA>();
    auto* greeter = g->AddComponent<GreeterComponent>();
    EXPECT_EQ(g->GetComponent<Base>(), derived);
    EXPECT_EQ(g->GetComponent<DerivedA>(), derived);
    EXPECT_EQ(g->GetComponent<DerivedB>(), nullptr);
    EXPECT_EQ(g->GetComponent<Other>(), other);
    EXPECT_EQ(g->GetComponent<Component>(), other);
    ASSERT_NE(g->GetComponent<Greeter>(), nullptr);
    EXPECT_EQ(g->GetComponent<Greeter>()->Hello(), "hi");
    EXPECT_EQ(g->GetComponent<GreeterComponent>(), greeter);
    // The same questions again come from the table and give the same answers.
    EXPECT_EQ(g->GetComponent<Base>(), derived);
    EXPECT_EQ(g->GetComponent<DerivedB>(), nullptr);
}

TEST_F(EngineLists, ObjectsMadeAndFreedWhileFramesRunKeepTheListsSound) {
    // Each frame one object with two classes comes and an older one goes.
    std::vector<GameObject*> live;
    for (int frame = 0; frame < 30; ++frame) {
        GameObject* g = Engine::CreateObject("g" + std::to_string(frame));
        g->AddComponent<Ticker>()->id = std::to_string(frame);
        if (frame % 2)
            g->AddComponent<DerivedA>();
        else
            g->AddComponent<Other>();
        live.push_back(g);
        if (frame % 3 == 0) live.front()->AddComponent<DerivedB>();
        if (frame % 4 == 3) {
            Engine::Destroy(live[live.size() / 2]);
            live.erase(live.begin() + static_cast<long>(live.size() / 2));
        }
        Engine::Step(Time::fixed_delta_time);
        ASSERT_EQ(Engine::Validate(), "") << "frame " << frame;
    }
    ExpectLookupsAgree<Base>("after the frames");
    ExpectLookupsAgree<Ticker>("after the frames");
}
