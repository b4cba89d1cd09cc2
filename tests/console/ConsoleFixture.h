// The running game's runtime with its services root, on a fresh data
// directory, with the unlock digest of a test phrase (or none) in a settings
// file; frames stepped with a fixed frame time, taps fed as a player's.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Runtime.h"
#include "console/ActionButton.h"
#include "console/ConsoleClipboard.h"
#include "console/ConsoleText.h"
#include "console/ContentAds.h"
#include "console/ContentText.h"
#include "console/DebugConsole.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "tests/store/TempDir.h"

namespace slidehaul_test {

namespace console = Pebblin::Utils::Debug::Console;

class ConsoleFixture : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 30.0f;
    static constexpr const char* PHRASE = "tester's test phrase";
    static constexpr int WIDTH = 1080;
    static constexpr int HEIGHT = 1920;

    // The digest in the settings file: the phrase's, "" for none, or any text.
    std::string digest = console::ConsoleText::Sha512Hex(PHRASE);

    void SetUp() override {
        platform::Log::SetEcho(false);
        log_handle = platform::Log::AddListener([this](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        if (running) app::Runtime::Shutdown();
        platform::Log::RemoveListener(log_handle);
        console::ConsoleText::clock = nullptr;
    }

    // Starts the runtime (again, for a new launch on the same data).
    void Launch() {
        if (running) app::Runtime::Shutdown();
        {
            std::ofstream settings(dir.File("settings.json"));
            settings << "{\"debug_console_key_sha512\": \"" << digest << "\"}";
        }
        app::RuntimeOptions options;
        options.content_dir = SLIDEHAUL_CONTENT_DIR;
        options.data_dir = dir.File("data");
        options.settings_file = dir.File("settings.json");
        std::filesystem::create_directories(options.data_dir);
        ASSERT_TRUE(app::Runtime::Start(options));
        running = true;
        platform::Input::SetScreenSize(WIDTH, HEIGHT);
        ASSERT_NE(console::DebugConsole::instance, nullptr);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app::Runtime::Step(DT);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / DT + 0.5)); }
    // A press and release at a screen point (origin bottom-left).
    void Tap(platform::Vec2 p) {
        platform::Input::FeedPointerDown(p);
        Frames(1);
        platform::Input::FeedPointerUp(p);
        Frames(1);
    }
    void TapSpot(int times) {
        for (int i = 0; i < times; ++i) Tap({40.0f, static_cast<float>(HEIGHT) - 40.0f});
    }
    void TapElsewhere() { Tap({540.0f, 960.0f}); }
    console::DebugConsole& Console() { return *console::DebugConsole::instance; }
    void Enter(const std::string& text) { Console().onInputFieldChange(text); }
    // The texts of the Logs tab, in order.
    std::vector<std::string> LogsTab() {
        std::vector<std::string> lines;
        for (const auto& line : Console().console.content_logs->transform_content_list) lines.push_back(line.full_text);
        return lines;
    }
    bool AnyLogHolds(const std::string& text) const {
        for (const std::string& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    TempDir dir;
    std::vector<std::string> log;
    int log_handle = 0;
    bool running = false;
};

}  // namespace slidehaul_test
