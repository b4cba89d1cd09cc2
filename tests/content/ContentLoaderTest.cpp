/*
 * Runs the content loader against small JSON files written to a temporary directory and checks the
 * live objects that come out. Scenes are mostly loaded through the engine, which asks the
 * fixture's loader for them; the tests of bad content call the loader directly to see its result
 * and its error list. Lifecycle order is read from a shared journal to which Recorder components
 * write. Engine, content root and journal are global, so the fixture resets the engine and journal
 * and sets the root before every test.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/content/Animator.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/core/Recorder.h"

using namespace platform;
using testing_support::Journal;
using testing_support::Linked;
using testing_support::Recorder;

namespace {

// Gives each test an empty engine and its own content root. The build order names Scenes/A as
// index 0 and Scenes/B as index 1, but neither file exists until a test writes it.
class Content : public ::testing::Test {
protected:
    std::filesystem::path root;
    ContentLoader loader;

    void SetUp() override {
        Log::SetEcho(false);
        Engine::Reset();
        Journal().clear();
        // Components are made from the type names in the JSON, so Recorder and Linked must be
        // known before any scene is loaded.
        testing_support::RegisterTestTypes();
        // Process id and test name keep tests that run side by side out of each other's files. The
        // directory is still removed first, since a process id can come round again after a run
        // that was cut short.
        root = std::filesystem::temp_directory_path() / ("slidehaul_content_" + std::to_string(::getpid()) + "_" +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Scenes");
        std::filesystem::create_directories(root / "Templates");
        Resources::SetRoot(root.string());
        Write("build_order.json", R"({"scenes": ["Scenes/A", "Scenes/B"]})");
        // The crate refers to its own parts: "Lid" is its child and "." is the crate itself. Both
        // must be looked up within each copy, which the tests of templates depend on.
        Write("Templates/Crate.json", R"({"name": "Crate", "components": [
            {"type": "Recorder", "label": "crate"},
            {"type": "Linked", "target": "Lid", "anchor": "."}],
          "children": [{"name": "Lid", "position": [0, 1, 0]}]})");
        ASSERT_TRUE(loader.LoadBuildOrder());
        Engine::SetSceneSource(&loader);
    }
    void TearDown() override {
        // Objects go first, while their scene source is still set. The source is then cleared
        // because it points at a member of this fixture, which is about to be destroyed.
        Engine::Reset();
        Engine::SetSceneSource(nullptr);
        std::filesystem::remove_all(root);
    }
    // Replaces a file that is already there. The directory must exist, as a stream that cannot
    // open its file says nothing; a test that uses another folder creates it first.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(root / rel) << text;
    }
};

}  // namespace

TEST_F(Content, SceneSetsEveryKindOfFieldAndResolvesReferences) {
    // Cell_2 starts inactive and is still the target of a reference, so references must also reach
    // hidden objects.
    Write("Scenes/A.json", R"({"objects": [
      {"name": "Board", "tag": "Board", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
       "children": [{"name": "Cell_1"}, {"name": "Cell_2", "active": false}]},
      {"name": "Holder", "components": [
        {"type": "Recorder", "label": "holder"},
        {"type": "Linked", "target": "Board/Cell_2", "recorder": "Holder", "anchor": "Board",
         "items": ["Board/Cell_1", "Board/Cell_2"], "speed": 2.5, "count": 7, "flag": true, "text": "hi",
         "v2": [1, 2], "v3": [3, 4, 5], "color": "#ff8000", "prefab": "Templates/Crate"}]},
      {"name": "Box", "template": "Templates/Crate", "position": [5, 0, 5],
       "override": {"Recorder": {"label": "box"}}}]})");
    // Outside a frame the scene is loaded before the call returns, so the checks can follow
    // without a step.
    Engine::LoadScene(0);
    // The message after the check is only built when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(loader.Errors().empty()) << loader.Errors().front();
    GameObject* holder = Engine::Find("Holder");
    ASSERT_NE(holder, nullptr);
    auto* l = holder->GetComponent<Linked>();
    // The second argument makes the search include inactive objects, which Cell_2 needs.
    EXPECT_EQ(l->target, Engine::Find("Board/Cell_2", true));
    EXPECT_EQ(l->recorder, holder->GetComponent<Recorder>());
    // One kind of path serves several kinds of field: it gives an object for target, a component
    // for recorder and a transform for anchor.
    EXPECT_EQ(l->anchor, &Engine::Find("Board")->transform);
    ASSERT_EQ(l->items.size(), 2u);
    EXPECT_FLOAT_EQ(l->speed, 2.5f);
    EXPECT_EQ(l->count, 7);
    EXPECT_TRUE(l->flag);
    EXPECT_EQ(l->text, "hi");
    EXPECT_EQ(l->v3, (Vec3{3, 4, 5}));
    // Hexadecimal 80 is 128, and channels run from 0 to 1, so green is 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(l->color.g, 128 / 255.0f);
    EXPECT_EQ(l->prefab.path, "Templates/Crate");
    EXPECT_EQ(Engine::Find("Board")->layer, 8);
    // The angle is read back from the stored rotation, so it is compared with a tolerance.
    EXPECT_NEAR(Engine::Find("Board")->transform.EulerAngles().y, 90.0f, 1e-3f);

    GameObject* box = Engine::Find("Box");
    ASSERT_NE(box, nullptr);
    // The override changes the label on this copy only; the template itself still says "crate".
    EXPECT_EQ(box->GetComponent<Recorder>()->label, "box");
    EXPECT_EQ(box->GetComponent<Linked>()->target, box->transform.Find("Lid")->game_object)
        << "template references resolve inside the copy";
    EXPECT_EQ(box->GetComponent<Linked>()->anchor, &box->transform);
    // All Awakes of the scene before any OnEnable.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"holder.Awake", "box.Awake", "holder.OnEnable", "box.OnEnable"}));
}

TEST_F(Content, TemplatesCopyAtRunTimeWithTheSameLifecycle) {
    Write("Scenes/A.json", R"({"objects": []})");
    Engine::LoadScene(0);
    GameObject* a = Engine::Instantiate("Templates/Crate", Vec3{1, 0, 0}, Quat::Identity());
    GameObject* b = Engine::Instantiate("Templates/Crate");
    ASSERT_TRUE(a && b);
    // Each copy points at its own Lid. Equal targets would mean that the reference had been
    // resolved once for the template and shared.
    EXPECT_NE(a->GetComponent<Linked>()->target, b->GetComponent<Linked>()->target);
    EXPECT_EQ(a->transform.Position(), (Vec3{1, 0, 0}));
    // Start is counted after a step, once for each of the two copies.
    Engine::Step(0.02f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "crate.Start"), 2);
    // A template that does not exist gives null, so callers have to check the result.
    EXPECT_EQ(Engine::Instantiate("Templates/Missing"), nullptr);
}

// An object that starts hidden has its animation controller from the load:
// showing it later reads no file, and a trigger set then is one it knows.
TEST_F(Content, HiddenAnimatorHasItsControllerFromTheLoad) {
    // The animator is not among the types that the fixture registers, and without this the scenes
    // below would name an unknown component.
    Animator::RegisterType();
    std::filesystem::create_directories(root / "Animations");
    // The transition from "any" needs only the trigger "in", so one trigger and one step lead from
    // hidden to shown.
    Write("Animations/ShownLater.json", R"({"parameters": {"in": "trigger"}, "layers": [{"name": "Base", "default": "hidden",
        "states": [{"name": "hidden"}, {"name": "shown"}], "transitions": [{"from": "any", "to": "shown", "trigger": "in"}]}]})");
    Write("Animations/Still.json", R"({"layers": [{"name": "Base", "default": "still", "states": [{"name": "still"}]}]})");
    // A template's controller replaced where the scene uses it: the scene's counts.
    Write("Templates/Badge.json", R"({"name": "Badge", "components": [{"type": "Animator", "controller": "Animations/Still"}]})");
    // Both objects are inactive from the start. The badge also swaps the controller of its
    // template through the override.
    Write("Scenes/A.json", R"({"objects": [{"name": "Button", "active": false,
        "components": [{"type": "Animator", "controller": "Animations/ShownLater"}]},
      {"template": "Templates/Badge", "name": "Badge", "active": false,
       "override": {"Animator": {"controller": "Animations/ShownLater"}}}]})");
    Engine::LoadScene(0);
    Engine::Step(0.02f);
    GameObject* button = Engine::Find("Button", true);
    GameObject* badge = Engine::Find("Badge", true);
    ASSERT_TRUE(button && badge);
    auto* pop = button->GetComponent<Animator>();
    EXPECT_EQ(pop->CurrentStateName(), "hidden");
    // The state tells which controller was used: the template's own would start in "still", the
    // scene's starts in "hidden".
    EXPECT_EQ(badge->GetComponent<Animator>()->CurrentStateName(), "hidden");
    // Gone from the disk: only what was read with the scene can serve now.
    std::filesystem::remove(root / "Animations/ShownLater.json");
    button->SetActive(true);
    // The trigger is set right after the object is shown, before any step, so the controller must
    // already know its parameters at that point.
    pop->SetTrigger("in");
    Engine::Step(0.02f);
    EXPECT_EQ(pop->CurrentStateName(), "shown");
}

// A scene made while the game runs loads by its path like a file, is found
// before a file of the same path, and is gone once dropped.
TEST_F(Content, ScenesMadeAtRunTimeLoadByPathUntilDropped) {
    Write("Scenes/B.json", R"({"objects": [{"name": "FromFile"}]})");
    Resources::Put("Scenes/Made", R"({"objects": [{"name": "Made", "components": [{"type": "Recorder", "label": "made"}]}]})");
    // The same path now exists on disk and in memory; the object's name, FromFile or FromMemory,
    // shows which one was loaded.
    Resources::Put("Scenes/B", R"({"objects": [{"name": "FromMemory"}]})");
    EXPECT_TRUE(Resources::Exists("Scenes/Made"));
    Engine::LoadScene(std::string("Scenes/Made"));
    Engine::Step(0.02f);
    // The scene is named after the last part of its path.
    EXPECT_EQ(Engine::ActiveScene().name, "Made");
    EXPECT_NE(Engine::Find("Made"), nullptr);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "made.Start"), 1);
    Engine::LoadScene(std::string("Scenes/B"));
    Engine::Step(0.02f);
    EXPECT_NE(Engine::Find("FromMemory"), nullptr);
    Resources::Drop("Scenes/B");
    Resources::Drop("Scenes/Made");
    EXPECT_FALSE(Resources::Exists("Scenes/Made"));
    // Dropping the entry in memory uncovers the file again, whose text was left as it was.
    EXPECT_EQ(*Resources::LoadText("Scenes/B"), R"({"objects": [{"name": "FromFile"}]})");
}

TEST_F(Content, ReloadKeepsSurvivorsAndReplacesTheRest) {
    Write("Scenes/A.json", R"({"objects": [{"name": "Keep", "components": [{"type": "Recorder", "label": "keep"}]},
                                            {"name": "Gone", "components": [{"type": "Recorder", "label": "gone"}]}]})");
    Write("Scenes/B.json", R"({"objects": [{"name": "Fresh", "components": [{"type": "Recorder", "label": "fresh"}]}]})");
    Engine::LoadScene(0);
    // The mark is set on the object while its scene is active and takes effect at the next load.
    Engine::DontDestroyOnLoad(Engine::Find("Keep"));
    Engine::Step(0.02f);
    // Emptied so that the counts below concern the change of scene and nothing before it.
    Journal().clear();
    Engine::LoadScene("Scenes/B");
    EXPECT_NE(Engine::Find("Keep"), nullptr);
    EXPECT_EQ(Engine::Find("Gone"), nullptr);
    EXPECT_NE(Engine::Find("Fresh"), nullptr);
    EXPECT_EQ(Engine::ActiveScene().name, "B");
    // Loaded by path, the scene still gets its index from the build order, where Scenes/B is
    // second.
    EXPECT_EQ(Engine::ActiveScene().build_index, 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "keep.OnDestroy"), 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "gone.OnDestroy"), 1);
}

TEST_F(Content, LoadRequestedDuringAFrameHappensAtItsEnd) {
    // Added to the object in code and not named in any JSON, so it needs no registration.
    struct Loader : Component {
        void Update(float) override {
            // The object asking for the load is the one whose Update is running. Destroying it
            // here would pull it away under its own method, so the load has to wait.
            Engine::LoadScene(1);
            EXPECT_NE(Engine::Find("Me"), nullptr) << "still here until the frame ends";
        }
    };
    Write("Scenes/A.json", R"({"objects": [{"name": "Me"}]})");
    Write("Scenes/B.json", R"({"objects": [{"name": "Next"}]})");
    Engine::LoadScene(0);
    Engine::Find("Me")->AddComponent<Loader>();
    // One step covers both parts: Update asks for the scene, and the end of the same frame swaps
    // it in.
    Engine::Step(0.02f);
    EXPECT_EQ(Engine::Find("Me"), nullptr);
    EXPECT_NE(Engine::Find("Next"), nullptr);
}

TEST_F(Content, EachKindOfBadContentGivesOneErrorNamingFileAndObject) {
    struct Case {
        const char* what;
        const char* scene;
        const char* expected;  // part of the one error line
    };
    // The integer cases sit on both sides of the range of an int, which ends at 2147483647:
    // 3000000000 and -3000000000.0 are whole but do not fit, and the 22-digit value does not fit
    // 64 bits either. A name that is not a text cannot be used in the message, so "Object" or "?"
    // stands in its place.
    const Case cases[] = {
        {"broken JSON", R"({"objects": [ {"name": "X" )", "Scenes/A.json: broken JSON"},
        {"unknown component", R"({"objects": [{"name": "Board", "children": [{"name": "Cell", "components": [{"type": "Nope"}]}]}]})",
         "Scenes/A.json: Board/Cell: unknown component Nope"},
        {"unknown field", R"({"objects": [{"name": "H", "components": [{"type": "Linked", "sped": 1}]}]})",
         "Scenes/A.json: H: component Linked: unknown field 'sped'"},
        {"wrong type", R"({"objects": [{"name": "H", "components": [{"type": "Linked", "speed": "fast"}]}]})",
         "Scenes/A.json: H: component Linked: field 'speed': expected a number"},
        {"count with a fraction", R"({"objects": [{"name": "H", "components": [{"type": "Linked", "count": 2.5}]}]})",
         "field 'count': expected an integer"},
        {"count beyond an int", R"({"objects": [{"name": "H", "components": [{"type": "Linked", "count": 3000000000}]}]})",
         "field 'count': expected an integer"},
        {"count beyond any integer", R"({"objects": [{"name": "H", "components": [{"type": "Linked", "count": 4077777777777777777777}]}]})",
         "field 'count': expected an integer"},
        {"count below an int", R"({"objects": [{"name": "H", "components": [{"type": "Linked", "count": -3000000000.0}]}]})",
         "field 'count': expected an integer"},
        {"wrong vector", R"({"objects": [{"name": "H", "components": [{"type": "Linked", "v3": [1, 2]}]}]})",
         "field 'v3': expected a vector [x, y, z]"},
        {"dangling reference", R"({"objects": [{"name": "H", "components": [{"type": "Linked", "target": "Board/Gone"}]}]})",
         "Scenes/A.json: H: component Linked: field 'target': no object at Board/Gone"},
        {"dangling list entry", R"({"objects": [{"name": "H", "components": [{"type": "Linked", "items": ["H", "Z"]}]}]})",
         "field 'items': [1] no object at Z"},
        {"wrong component at path", R"({"objects": [{"name": "H", "components": [{"type": "Linked", "recorder": "H"}]}]})",
         "field 'recorder': no matching component at H"},
        {"missing template", R"({"objects": [{"name": "H", "template": "Templates/Missing"}]})", "Scenes/A.json: H: template not found: Templates/Missing"},
        {"missing template field", R"({"objects": [{"name": "H", "components": [{"type": "Linked", "prefab": "Templates/Nope"}]}]})",
         "field 'prefab': template not found: Templates/Nope"},
        {"not a scene", R"([1, 2])", "a scene is"},
        {"bad position", R"({"objects": [{"name": "P", "position": "here"}]})", "Scenes/A.json: P: \"position\" must be [x, y, z]"},
        {"name not a text", R"({"objects": [{"name": 5}]})", "Scenes/A.json: Object: \"name\" must be a text"},
        {"missing template, name not a text", R"({"objects": [{"name": [], "template": "Templates/Missing"}]})",
         "Scenes/A.json: ?: template not found: Templates/Missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Write("Scenes/A.json", c.scene);
        // Calling the loader directly shows the result of the load. The same loader serves all
        // cases, so the count of one below also requires that errors of the previous case are
        // gone.
        EXPECT_FALSE(loader.LoadSceneByPath("Scenes/A"));
        // Exactly one error: a fault must not bring further messages after it.
        ASSERT_EQ(loader.Errors().size(), 1u);
        EXPECT_NE(loader.Errors()[0].find(c.expected), std::string::npos) << loader.Errors()[0];
    }
}

TEST_F(Content, MissingSceneIsReportedAndNothingCrashes) {
    EXPECT_FALSE(loader.LoadSceneByPath("Scenes/Nowhere"));
    ASSERT_EQ(loader.Errors().size(), 1u);
    // The build order has only indices 0 and 1. The step afterwards shows that the engine still
    // runs after the failed request.
    Engine::LoadScene(57);  // no such build index
    Engine::Step(0.02f);
}

TEST_F(Content, ResourcesRefuseToLeaveTheContentRoot) {
    Write("secret.txt", "inside");
    // Names are given without extension, and this one is found as .txt just as scenes are found as
    // .json. It shows that a plain name inside the root is served, in contrast to the two paths
    // below.
    EXPECT_TRUE(Resources::LoadText("secret").has_value());
    EXPECT_FALSE(Resources::LoadText("../etc/passwd").has_value());
    EXPECT_FALSE(Resources::LoadText("/etc/passwd").has_value());
}
