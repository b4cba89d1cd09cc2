// The shipped scenes measure their frame rate: the start menu reports its
// own once, after its delay and its ten seconds of measuring.
#include <algorithm>
#include <string>
#include <vector>

#include "analytics/SceneFPSTracker.h"
#include "platform/core/Log.h"
#include "services/SavedData.h"
#include "tests/services/StartMenuLaunch.h"

namespace slidehaul_test {

class SceneFrameRates : public StartMenuLaunch {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        handle = platform::Log::AddListener([this](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        app::Runtime::Shutdown();
        platform::Log::RemoveListener(handle);
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    std::vector<std::string> log;
    int handle = 0;
};

TEST_F(SceneFrameRates, TheStartMenuReportsItsFrameRateOnce) {
    Launch();
    ASSERT_NE(Pebblin::SceneFPSTracker::instance, nullptr) << "the start menu carries a tracker";
    Frames(static_cast<int>(16.0f / DT));
    EXPECT_TRUE(Logged("FPS tracked successfully for 'StartMenu'"));
    EXPECT_EQ(Pebblin::SavedData::GetInt("tracked FPS_StartMenu (Android)", 0), 1);
    Relaunch();
    // After the delay the tracker sees the menu was measured already.
    Frames(static_cast<int>(6.0f / DT));
    EXPECT_TRUE(Logged("FPS already tracked in 'StartMenu'"));
}

}  // namespace slidehaul_test
