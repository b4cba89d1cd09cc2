// The seams of the services layer to the tiers above it: the parts that
// join the services root, and the listeners of the configuration.
#include <gtest/gtest.h>

#include "services/AppConfig.h"
#include "services/Pebblin.h"

namespace {

using Pebblin::AppConfig;

// The joined parts and the configuration's listeners are static lists shared by the whole process,
// so each test starts with both empty and puts the earlier entries back afterwards.
class ServicesRootParts : public ::testing::Test {
protected:
    void SetUp() override {
        saved_parts = Pebblin::Pebblin::parts;
        saved_listeners = AppConfig::listeners;
        Pebblin::Pebblin::parts.clear();
        AppConfig::listeners.clear();
    }
    // Restoring also drops the callbacks the test added: they capture this fixture or locals of
    // the test body, and would dangle if they stayed in the static lists.
    void TearDown() override {
        Pebblin::Pebblin::parts = saved_parts;
        AppConfig::listeners = saved_listeners;
    }
    Pebblin::Pebblin::Part Part(const std::string& name, int order) {
        Pebblin::Pebblin::Part part;
        part.name = name;
        part.order = order;
        // The name is captured by value because the callback outlives this call; `heard` then
        // records the order in which the parts ran.
        part.pause = [this, name](bool paused) { heard.push_back(name + (paused ? " paused" : " resumed")); };
        return part;
    }

    std::vector<Pebblin::Pebblin::Part> saved_parts;
    std::vector<AppConfig::Listener> saved_listeners;
    std::vector<std::string> heard;
};

TEST_F(ServicesRootParts, PartsRunByTheirOrderWhateverOrderTheyJoinIn) {
    Pebblin::Pebblin::Join(Part("console", 30));
    Pebblin::Pebblin::Join(Part("ads", 10));
    Pebblin::Pebblin::Join(Part("analytics", 20));
    Pebblin::Pebblin::OnApplicationPause(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"ads paused", "analytics paused", "console paused"}));
}

TEST_F(ServicesRootParts, APartThatJoinsAgainReplacesItself) {
    Pebblin::Pebblin::Join(Part("ads", 10));
    Pebblin::Pebblin::Join(Part("analytics", 20));
    // Moving from 10 to 25 puts ads behind analytics at 20; a kept old entry would show up as an
    // extra "ads resumed" in front.
    Pebblin::Pebblin::Join(Part("ads", 25));
    Pebblin::Pebblin::OnApplicationPause(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"analytics resumed", "ads resumed"})) << "once, at its new place";
}

TEST_F(ServicesRootParts, TheConfigurationsListenersAreToldOfAResetAndStay) {
    int old_resets = 0, resets = 0;
    AppConfig::Listen({"analytics", nullptr, nullptr, [&] { ++old_resets; }});
    AppConfig::Listen({"analytics", nullptr, nullptr, [&] { ++resets; }});
    AppConfig::Reset();
    // The second reset proves the listener stays: had the first one dropped it, `resets` would
    // stop at 1.
    AppConfig::Reset();
    EXPECT_EQ(old_resets, 0) << "listening again under the same name replaces";
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(AppConfig::listeners.size(), 1u);
}

}  // namespace
