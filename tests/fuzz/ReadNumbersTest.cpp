// Numbers read from files and settings are checked where they are read:
// out-of-range values are refused or clamped with one log line, never
// converted into undefined behaviour or a run without end.
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "levelflow/LevelSim.h"
#include "levelflow/LevelsStarData.h"
#include "levelflow/MapType.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Settings.h"
#include "platform/device/Device.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/Http.h"

namespace {

using nlohmann::json;

// Feeds extreme, negative and non-numeric values to the readers of star records, swipe steps,
// input scripts and settings, then checks what was read and how many log lines came out. The
// fixture's listener copies log lines into `log`, so a test can count warnings; a test that checks
// several documents clears it in between. Settings are process-wide and are emptied before and
// after a test, so one test's limits don't leak into the next. The parser tests are tables in
// which a null error means the document must load.
class ReadNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        // The callback captures `this`, so the handle has to be kept and the listener removed in
        // TearDown; otherwise later log lines would be written into a destroyed fixture.
        handle = platform::Log::AddListener([this](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
        platform::Settings::Clear();
    }
    void TearDown() override {
        platform::Log::RemoveListener(handle);
        platform::Settings::Clear();
    }
    std::vector<std::string> log;
    int handle = 0;
};

TEST_F(ReadNumbers, StarRecordsHoldZeroToThreeStars) {
    struct Case {
        const char* stars;
        int read;
    };
    // Values beyond either end go to the nearest end: "4.2e48" reads as 3 and "-2147483648" as 0.
    // A fraction inside the range is cut, not rounded, so "2.7" reads as 2.
    const Case cases[] = {{"4.2e48", 3}, {"-4.2e48", 0}, {"-2147483648", 0}, {"2147483647", 3}, {"1e400", 3},
                          {"18446744073709551615", 3}, {"3", 3}, {"0", 0}, {"2.7", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // The line count at the end of the loop is per document, so lines from the previous case
        // must go.
        log.clear();
        const std::string text = std::string(R"({"level_stars_data":[{"level_name":"Level_001","stars_collected":)") + c.stars +
                                 R"(,"area_name":"SUBURBS"}]})";
        levelflow::LevelsStarData records = levelflow::LevelsStarData::FromJson(text);
        if (std::string(c.stars) == "1e400") {
            // Not a number JSON can hold: the text is unreadable as a whole.
            EXPECT_FALSE(records.level_stars_data && !records.level_stars_data->empty());
            // There is no record to look at here, so the checks below, which index the first one,
            // are skipped.
            continue;
        }
        ASSERT_TRUE(records.level_stars_data);
        ASSERT_EQ(records.level_stars_data->size(), 1u);
        EXPECT_EQ((*records.level_stars_data)[0].stars_collected, c.read);
        // A changed value means it was clamped: "4.2e48" became 3 and costs one line, while "3"
        // stayed 3 and costs none. "2.7" also changes, but it was in range and only lost its
        // fraction, so no line is expected.
        const bool clamped = c.read != std::atof(c.stars) && std::string(c.stars) != "2.7";
        EXPECT_EQ(log.size(), clamped ? 1u : 0u);
    }
}

TEST_F(ReadNumbers, AreaSumsCountEveryRecordOnce) {
    std::string text = R"({"level_stars_data":[)";
    for (int i = 0; i < 3; ++i)
        text += std::string(i ? "," : "") + R"({"level_name":"L)" + std::to_string(i) +
                R"(","stars_collected":-2147483648,"area_name":"SUBURBS"})";
    // Added up raw, the three records would give -6442450944, which doesn't fit a 32-bit int. The
    // expected sum of 0 requires clamping the records before they are added.
    text += "]}";
    levelflow::LevelsStarData records = levelflow::LevelsStarData::FromJson(text);
    EXPECT_EQ(records.ReturnAreaStarsCollected(levelflow::MAP_TYPE::SUBURBS), 0);
    EXPECT_EQ(log.size(), 1u) << "one line for the whole load";
}

TEST_F(ReadNumbers, SwipeFileWaitsAndDragsAreBounded) {
    struct Case {
        const char* doc;
        const char* error;   // null: loads
    };
    // The accepted rows pin the limits from the inside: 120 seconds loads while 30000000 doesn't,
    // and a drag of [-1080, 1920] loads while -20000 doesn't. Negative drags are therefore valid
    // and only their size is bounded.
    const Case cases[] = {
        {R"([{"wait": 30000000}])", "step 0: \"wait\" is seconds from 0 to"},
        {R"([{"wait": 1e30}])", "step 0: \"wait\" is seconds from 0 to"},
        {R"([{"wait": 1e300}])", "step 0: \"wait\" is seconds from 0 to"},
        {R"([{"wait": 120}])", nullptr},
        {R"([{"object": "A", "drag": [1e300, 0]}])", "step 0: \"drag\" is [dx, dy]"},
        {R"([{"object": "A", "drag": [0, -20000]}])", "step 0: \"drag\" is [dx, dy]"},
        {R"([{"object": "A", "drag": [-1080, 1920]}])", nullptr},
    };
    for (const Case& c : cases) {
        // Both outputs are fresh for each case, so an error left by an earlier document can't
        // satisfy the text search below.
        std::vector<levelflow::SimStep> steps;
        std::string error;
        const bool loaded = levelflow::LevelSim::ParseSteps(json::parse(c.doc), steps, error);
        EXPECT_EQ(loaded, c.error == nullptr) << c.doc << " said: " << error;
        // A null error can't be passed to `find`, so the message is compared only for documents
        // that must be refused.
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST_F(ReadNumbers, InputScriptFramesAndPositionsAreBounded) {
    struct Case {
        const char* doc;
        const char* error;
    };
    // Narrowed to 32 bits, 18446744073709551615 would become -1 and 4294967296 would become 0,
    // which looks like a valid frame. 2147483647 does fit an int and is still refused, so the
    // limit lies below it. -1e39 fits a double but is beyond the range of a float.
    const Case cases[] = {
        {R"([{"frame": 18446744073709551615, "down": [1, 2]}])", "step 0: needs a \"frame\""},
        {R"([{"frame": 4294967296, "down": [1, 2]}])", "step 0: needs a \"frame\""},
        {R"([{"frame": 2147483647, "down": [1, 2]}])", "step 0: needs a \"frame\""},
        {R"([{"frame": 3, "down": [1e300, 2]}])", "step 0: \"down\" must be [x, y]"},
        {R"([{"frame": 3, "joystick": [0, -1e39]}])", "step 0: \"joystick\" must be [x, y]"},
        {R"([{"frame": 1000000, "up": [1080, 1920]}])", nullptr},
    };
    for (const Case& c : cases) {
        platform::ScriptedInput script;
        std::string error;
        const bool loaded = script.Load(json::parse(c.doc), error);
        EXPECT_EQ(loaded, c.error == nullptr) << c.doc << " said: " << error;
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST_F(ReadNumbers, SettingsNumbersAreClampedToTheirReadersRange) {
    // Four of these are numbers out of range, and the negative one is raised to 1 rather than to
    // zero. The text value isn't clamped: it falls back to another height and adds no line, which
    // is why four lines are expected for five settings.
    platform::Settings::Merge(json{{"http_timeout_ms", 1e300},
                                   {"http_connect_timeout_ms", -5},
                                   {"http_max_response_bytes", 1e30},
                                   {"screen_width", 4.2e48},
                                   {"screen_height", "tall"}});
    const platform::Http::Limits limits = platform::Http::CurrentLimits();
    EXPECT_EQ(limits.timeout_ms, platform::Http::MAX_TIMEOUT_MS);
    EXPECT_EQ(limits.connect_timeout_ms, 1);
    EXPECT_EQ(limits.max_response_bytes, platform::Http::MAX_RESPONSE_BYTES_LIMIT);
    EXPECT_EQ(platform::Device::ScreenWidth(), platform::Device::MAX_SCREEN_SIDE);
    EXPECT_EQ(platform::Device::ScreenHeight(), platform::Screen::height) << "not a number: the screen drawn on";
    const size_t lines = log.size();
    EXPECT_EQ(lines, 4u) << "one line per clamped setting";
    // The same out-of-range settings are still in place, so this second read has to clamp them
    // again but must not repeat the warnings.
    platform::Http::CurrentLimits();
    platform::Device::ScreenWidth();
    EXPECT_EQ(log.size(), lines) << "and only once";
}

}  // namespace
