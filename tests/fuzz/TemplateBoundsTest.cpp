// Templates that contain themselves, directly or through another, and loads
// that would build more objects than any content has: refused, reported once.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/content/ContentLoader.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/store/TempDir.h"

namespace {

using platform::ContentLoader;
using platform::Engine;

// Writes small JSON templates and scenes into a temporary content root, has a ContentLoader build
// them, and compares the number of live objects and the captured log with what is expected. The
// log is collected through a listener that SetUp installs before anything is loaded, so a test can
// check its total length as well as its wording. Engine, log listener and resource root are
// reached through static calls and so outlive a fixture, which is why the engine is reset on both
// sides of a test.
class TemplateBounds : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        // The callback holds `this`, so TearDown has to remove it by this handle; a line logged
        // later would otherwise be appended to a destroyed fixture.
        log_handle = platform::Log::AddListener([this](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
        Engine::Reset();
        std::filesystem::create_directories(root.Path() + "/Templates");
        std::filesystem::create_directories(root.Path() + "/Scenes");
        platform::Resources::SetRoot(root.Path());
    }
    void TearDown() override {
        Engine::Reset();
        platform::Log::RemoveListener(log_handle);
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root.File(rel)) << text; }
    // Counts matching lines, not matches: a line that contains the text twice adds one.
    size_t ErrorsSaying(const std::string& part) const {
        size_t n = 0;
        for (const auto& line : log) n += line.find(part) != std::string::npos;
        return n;
    }

    slidehaul_test::TempDir root;
    ContentLoader loader;
    std::vector<std::string> log;
    int log_handle = 0;
};

TEST_F(TemplateBounds, ATemplateThatContainsItselfIsRefusedOnce) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* instantiate;
        size_t objects;   // what is built before the copy of itself is refused
    };
    // The counts follow from where the refusal falls. Loop leaves its own root, 1. A builds A,
    // Leaf and B, then the A inside B is refused, 3. Self needs itself before it has an object at
    // all, 0.
    const Case cases[] = {
        {"two copies of itself",
         {{"Templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Templates/Loop"}, {"template": "Templates/Loop"}]})"}},
         "Templates/Loop", 1},
        {"through another template",
         {{"Templates/A.json", R"({"name": "A", "children": [{"name": "Leaf"}, {"template": "Templates/B"}]})"},
          {"Templates/B.json", R"({"name": "B", "children": [{"template": "Templates/A"}]})"}},
         "Templates/A", 3},
        {"as its own instance",
         {{"Templates/Self.json", R"({"name": "Self", "template": "Templates/Self"})"}},
         "Templates/Self", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        log.clear();
        // One loader serves all the cases, so its cache is emptied along with the engine and the
        // log before the next files are written.
        loader.ClearTemplateCache();
        for (const auto& [path, text] : c.files) Write(path, text);
        loader.InstantiateTemplate(c.instantiate, nullptr);
        EXPECT_EQ(Engine::Objects().size(), c.objects);
        EXPECT_EQ(ErrorsSaying("contains itself"), 1u);
        EXPECT_EQ(log.size(), 1u) << "one report, not one per leaf";
    }
}

TEST_F(TemplateBounds, ATemplateUsedManyTimesOverIsNotRecursion) {
    Write("Templates/Leaf.json", R"({"name": "Leaf"})");
    Write("Templates/Pair.json", R"({"name": "Pair", "children": [{"template": "Templates/Leaf"}, {"template": "Templates/Leaf"}]})");
    Write("Scenes/S.json", R"({"objects": [{"template": "Templates/Pair"}, {"template": "Templates/Pair"}]})");
    EXPECT_TRUE(loader.LoadSceneByPath("Scenes/S"));
    // A Pair is its root plus two leaves, 3 objects, and the scene holds two of them.
    EXPECT_EQ(Engine::Objects().size(), 6u);
    EXPECT_TRUE(log.empty());
}

TEST_F(TemplateBounds, OneLoadBuildsAtMostTheObjectBound) {
    // Fan-out without recursion: 40 x 40 x 40 objects, more than the bound.
    Write("Templates/L1.json", R"({"name": "L1"})");
    // Counting the roots as well, an L2 makes 41 objects, an L3 makes 1 + 40 * 41 = 1641, and the
    // scene asks for 40 * 1641 = 65640.
    std::string l2 = R"({"name": "L2", "children": [)";
    std::string l3 = R"({"name": "L3", "children": [)";
    for (int i = 0; i < 40; ++i) {
        l2 += std::string(i ? "," : "") + R"({"template": "Templates/L1"})";
        l3 += std::string(i ? "," : "") + R"({"template": "Templates/L2"})";
    }
    Write("Templates/L2.json", l2 + "]}");
    Write("Templates/L3.json", l3 + "]}");
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < 40; ++i) scene += std::string(i ? "," : "") + R"({"template": "Templates/L3"})";
    Write("Scenes/Big.json", scene + "]}");
    EXPECT_FALSE(loader.LoadSceneByPath("Scenes/Big"));
    // An upper limit, not an exact count: the test leaves open how much of the refused scene
    // remains.
    EXPECT_LE(Engine::Objects().size(), ContentLoader::MAX_OBJECTS_PER_LOAD);
    EXPECT_EQ(ErrorsSaying("more than"), 1u);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace

namespace {

// The largest double is about 1.8e308, so 1e400 is well-formed JSON text that still cannot be
// stored. The loader has to turn that exception into a false result and a logged error.
TEST_F(TemplateBounds, ANumberBeyondADoubleIsBrokenJsonNotACrash) {
    // The parser throws out_of_range, not parse_error, for such a number.
    Write("build_order.json", R"({"scenes": ["Scenes/A", 1e400]})");
    EXPECT_FALSE(loader.LoadBuildOrder());
    EXPECT_EQ(ErrorsSaying("broken JSON"), 1u);
}

}  // namespace
