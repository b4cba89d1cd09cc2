// The game's run as the command line starts it: frame pacing, the quit
// prompt, the checks of command-line values and files, level names for --scene.
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>

#include <dlfcn.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/CommandChecks.h"
#include "app/Commands.h"
#include "app/QuitPrompt.h"
#include "app/Runtime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/JsonFile.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/CurlLibrary.h"
#include "platform/render/FramePacer.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {

// Covers what surrounds the game when it is started from the command line: pacing frames, checking
// option values, placing errors in JSON files, running a level headless and asking before
// quitting. The pacer, the checks and the file errors are tested on plain values and small files,
// without a running game. The headless runs go through app::Run with a data directory from
// FreshDir, and the quit prompt is stepped in the engine with fed keys and presses. FreshDir joins
// the process id and a counter, so no two calls in a process share a directory.
fs::path FreshDir(const std::string& name) {
    static int n = 0;
    fs::path dir = fs::temp_directory_path() / ("slidehaul_run_" + std::to_string(::getpid()) + "_" + name + std::to_string(n++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(FramePacer, SleepsOutShortFramesAndLeavesFullOnesAlone) {
    platform::FramePacer pacer(60.0);
    const double period = 1.0 / 60.0;
    struct Case {
        double frame_length;   // seconds from the frame's start to its end
        double wait;
    };
    const Case cases[] = {
        {0.004, period - 0.004},   // a swap that returned at once: sleep the rest
        {period, 0.0},             // a swap that waited for the display
        {period * 0.95, 0.0},      // vertical sync jitter: no sleep that could miss a refresh
        {0.05, 0.0},               // a slow frame: no sleep at all
    };
    // Time is simulated, so the test does not sleep; any starting value would do, as only
    // differences count.
    double t = 100.0;
    EXPECT_EQ(pacer.WaitAfterFrame(t), 0.0) << "the first frame has nothing to measure";
    pacer.FrameStarted(t);
    for (const Case& c : cases) {
        // The clock moves to the frame's end before asking for the wait, and past the wait before
        // the next start is reported. For the 4 ms frame that is 16.67 - 4 = 12.67 ms of waiting.
        // At 95% of the period about 0.83 ms is left, and the pacer lets that go.
        t += c.frame_length;
        double wait = pacer.WaitAfterFrame(t);
        EXPECT_NEAR(wait, c.wait, 1e-9) << c.frame_length;
        t += wait;
        pacer.FrameStarted(t);
    }
}

TEST(FramePacer, UnknownDisplayRatesMeanSixty) {
    // Zero, negative, very low and very high rates fall back to sixty, while a plausible 144 is
    // kept.
    for (double rate : {0.0, -5.0, 5.0, 10000.0}) EXPECT_DOUBLE_EQ(platform::FramePacer(rate).Period(), 1.0 / 60.0) << rate;
    EXPECT_DOUBLE_EQ(platform::FramePacer(144.0).Period(), 1.0 / 144.0);
}

TEST(CommandChecks, BadValuesAreExplainedInPlainWords) {
    struct Case {
        std::string message;
        const char* expected;   // empty: the value is fine
    };
    // A number with too many digits to be read is reported as not a whole number, unlike -1, which
    // is read and then found out of range. "nan" is refused by name, since comparisons with a NaN
    // are false and a plain range check could let it through.
    const Case cases[] = {
        {app::CheckWholeNumber("-1", 0, INT_MAX, "the number of frames"), "-1 is out of range: the number of frames is a whole number from 0 to 2147483647"},
        {app::CheckWholeNumber("ten", 0, 100, "the seed"), "\"ten\" is not a whole number: the seed is a whole number from 0 to 100"},
        {app::CheckWholeNumber("0", 0, 100, "the number of frames"), ""},
        {app::CheckWholeNumber("99999999999999999999", 0, 100, "the seed"), "\"99999999999999999999\" is not a whole number: the seed is a whole number from 0 to 100"},
        {app::CheckSeconds("0", 1.0), "0 is out of range: give seconds above 0 and at most 1, such as 0.02 for 50 frames a second"},
        {app::CheckSeconds("nan", 1.0), "\"nan\" is not a number: give seconds above 0 and at most 1, such as 0.02 for 50 frames a second"},
        {app::CheckSeconds("0.02", 1.0), ""},
        {app::CheckLogLevel("debug"), "\"debug\" is not a log level: give info (every line), warning (the default), error or off"},
        {app::CheckLogLevel("info"), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.message, c.expected);
}

TEST(CommandChecks, ScreenSizes) {
    struct Case {
        const char* text;
        bool ok;
        int width, height;
    };
    // Either case of x separates the sizes. "10x10" is well formed and still refused, so there is
    // a lower bound, and a refused text leaves width and height at 0.
    const Case cases[] = {{"1080x2340", true, 1080, 2340}, {"1920X1080", true, 1920, 1080}, {"1080", false, 0, 0},
                          {"1080x", false, 0, 0},          {"10x10", false, 0, 0},          {"1080x2340x2", false, 0, 0},
                          {"-1080x2340", false, 0, 0}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(app::ParseScreenSize(c.text, w, h), c.ok) << c.text;
        EXPECT_EQ(w, c.width) << c.text;
        EXPECT_EQ(h, c.height) << c.text;
    }
}

TEST(JsonFiles, BrokenScriptsAndSwipeFilesNameLineAndColumn) {
    fs::path dir = FreshDir("json");
    struct Case {
        const char* text;
        const char* where;   // expected start of the error after the file name
    };
    // For broken syntax only the line is expected, as the column depends on where the parser gives
    // up. A step that parses but is not valid is placed exactly, at the brace that opens it, with
    // its index counted from 0.
    const Case cases[] = {
        {"[{\"frame\": 1, \"down\": [1, 2]},\n {\"frame\": 2 \"up\": [1, 2]}]", ":2:"},          // a missing comma on line 2
        {"[\n  {\"frame\": 1, \"down\": [1, 2]},\n  {\"frame\": -2, \"up\": [1, 2]}\n]", ":3:3: step 1:"},  // a bad step
        {"[\n  {\"frame\": 1, \"down\": [1, 2]}", ":2:"},                                     // cut short
    };
    int i = 0;
    for (const Case& c : cases) {
        fs::path file = dir / ("script" + std::to_string(i++) + ".json");
        std::ofstream(file) << c.text;
        platform::ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.LoadFile(file.string(), error));
        // rfind with position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(error.rfind(file.string() + c.where, 0), 0u) << error;
    }
    // The step list inside {"swipes": [...]} is found too.
    std::string text = "{\"swipes\": [\n  {\"object\": \"A\"},\n  {\"object\": \"B\"}\n]}";
    EXPECT_EQ(platform::StepPlace("f.json", text, 1), "f.json:3:3");
    // There is no step 5, so only the file name is given.
    EXPECT_EQ(platform::StepPlace("f.json", text, 5), "f.json");
    fs::remove_all(dir);
}

// Runs whole games without a window on a data directory of their own, removed after each test.
class RunHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        dir = FreshDir("data");
    }
    void TearDown() override { fs::remove_all(dir); }
    // Returns the exit status of app::Run. The frame count ends the run, and the fixed frame time
    // makes it independent of the machine's speed.
    int Run(const std::string& scene, int frames) {
        app::RunOptions o;
        o.headless = true;
        o.scene = scene;
        o.frames = frames;
        o.fixed_dt = 1.0f / 60.0f;
        o.runtime.data_dir = dir.string();
        return app::Run(o);
    }
    fs::path dir;
};

TEST_F(RunHeadless, ALevelNameIsAScene) {
    EXPECT_EQ(Run("Level_005", 3), 0);
    EXPECT_EQ(Run("Bonus_Level_01", 3), 0);
    // A well-formed name with no level behind it ends the run with status 1.
    EXPECT_EQ(Run("Level_999", 3), 1);
    // All three runs share the directory, where the saved data is written.
    EXPECT_TRUE(fs::exists(dir / "saved_data.json"));
}

// Libraries mapped into this process whose file name holds the text.
int MappedLibraries(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(name, slash) != std::string::npos) files.insert(line.substr(slash));
    }
    return static_cast<int>(files.size());
}

// Windows, sound and the system browser need SDL, and requests libcurl; a
// headless run with no service address set needs none of them and must not
// pay for loading them.
TEST_F(RunHeadless, LoadsNoWindowOrNetworkLibrary) {
    EXPECT_EQ(Run("Level_005", 3), 0);
    EXPECT_EQ(Run("2", 3), 0);
    EXPECT_FALSE(platform::SdlLibrary::IsOpen());
    EXPECT_EQ(MappedLibraries("libSDL2"), 0);
    EXPECT_FALSE(platform::CurlLibrary::IsOpen());
    EXPECT_EQ(MappedLibraries("libcurl"), 0);
}

// Asked every frame whether SDL is in the process, the answer is kept while
// nothing new is loaded; a library loaded since by another part of the
// process is still seen. (A suite of its own: it loads SDL into its process.)
TEST(SdlInProcess, SeenOnceAnotherPartOfTheProcessLoadsIt) {
    if (platform::SdlLibrary::IsOpen()) GTEST_SKIP() << "SDL was in this process from its start";
    EXPECT_FALSE(platform::SdlLibrary::IsOpen());
    void* sdl = dlopen(platform::SdlLibrary::FILE_NAME, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(sdl, nullptr) << dlerror();
    EXPECT_TRUE(platform::SdlLibrary::IsOpen());
}

TEST(QuitPrompt, EscapeAsksAndEscapeAgainGoesBack) {
    platform::Log::SetEcho(false);
    platform::Engine::Reset();
    platform::Input::Reset();
    platform::UiSystem::Install();
    platform::Input::Install();
    bool board_pressed = false;
    platform::GameObject* board = platform::Engine::CreateObject("Board");
    // Stands in for the game behind the prompt: the flag is set only when a press gets as far as
    // the picker.
    platform::Input::SetPicker([&](platform::Vec2) {
        board_pressed = true;
        return board;
    });
    app::QuitPrompt prompt;
    // The engine is given the address of a local, so the prompt must be removed before the test
    // returns.
    platform::Engine::AddSystem(&prompt);
    auto step = [] { platform::Engine::Step(1.0f / 60.0f); };

    platform::Input::FeedKey(platform::Key::Escape);
    step();
    ASSERT_TRUE(prompt.IsOpen());
    EXPECT_FALSE(prompt.QuitRequested());
    // The shade takes presses meant for the game behind it.
    platform::Input::FeedPointerDown({20, 20});
    // Press and release are fed together, and two steps follow so that both have been handled
    // before the checks.
    platform::Input::FeedPointerUp({20, 20});
    step();
    step();
    EXPECT_FALSE(board_pressed);
    EXPECT_TRUE(prompt.IsOpen());

    platform::Input::FeedKey(platform::Key::Escape);
    step();
    EXPECT_FALSE(prompt.IsOpen()) << "Escape again goes back to the game";
    EXPECT_EQ(platform::Engine::Find(app::QuitPrompt::OBJECT_NAME), nullptr);

    // Keep playing closes it; Quit asks the loop to end.
    prompt.Open();
    step();
    // Finds a button by its path under the prompt and presses its centre. ASSERT_NE returns from
    // the enclosing function, here just the lambda, which therefore must return void.
    auto press = [&](const char* name) {
        platform::GameObject* g = platform::Engine::Find(std::string(app::QuitPrompt::OBJECT_NAME) + "/Panel/" + name);
        ASSERT_NE(g, nullptr) << name;
        platform::Vec2 at = g->GetComponent<platform::Button>()->Rect().Center();
        platform::Input::FeedPointerDown(at);
        platform::Input::FeedPointerUp(at);
        step();
        step();
    };
    press("KeepPlaying");
    EXPECT_FALSE(prompt.IsOpen());
    prompt.Open();
    // The prompt gets a frame after opening before the button's rectangle is read.
    step();
    press("Quit");
    EXPECT_TRUE(prompt.QuitRequested());
    EXPECT_FALSE(board_pressed);
    platform::Engine::RemoveSystem(&prompt);
    platform::Engine::Reset();
    // The picker refers to locals of this test, so it must not outlive them.
    platform::Input::SetPicker(nullptr);
}

}  // namespace
