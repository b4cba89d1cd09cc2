// The ad layer on its own: a fresh saved-data store, a configuration parsed
// from a JSON text and installed as loaded, the simulated networks without
// waiting, manual clocks and a scripted random draw. Frame() is one frame of
// the game loop as far as the ads see it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/AdClock.h"
#include "ads/AdReporting.h"
#include "ads/AdServiceRegistry.h"
#include "ads/AdServices.h"
#include "ads/SimulatedAdService.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/native/CallRecorder.h"
#include "platform/native/MainThreadQueue.h"
#include "platform/native/SimulatedAdNetwork.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Preferences.h"
#include "services/AppConfig.h"
#include "services/AppConfigData.h"
#include "services/SavedData.h"
#include "tests/store/TempDir.h"

namespace slidehaul_test {

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        log_handle = platform::Log::AddListener([this](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
        platform::DataDirectory::SetOverride(dir.Path() + "/data");
        platform::Preferences::Close();
        ASSERT_TRUE(platform::Preferences::Open(dir.Path() + "/prefs.sqlite"));
        Pebblin::SavedData::pairs.reset();
        Pebblin::SavedData::initialized = false;
        Pebblin::SavedData::Init();
        ResetAds();
        Pebblin::AdClock::real_clock = [this] { return wall; };
        Pebblin::AdClock::running_clock = [this] { return running; };
        Pebblin::AdServices::random_source = [this] {
            if (draws.empty()) return 0;
            int n = draws.front();
            draws.pop_front();
            return n;
        };
    }
    void TearDown() override {
        ResetAds();
        Pebblin::AdClock::real_clock = nullptr;
        Pebblin::AdClock::running_clock = nullptr;
        Pebblin::AdServices::random_source = nullptr;
        Pebblin::SavedData::pairs.reset();
        Pebblin::SavedData::initialized = false;
        platform::Preferences::Close();
        platform::DataDirectory::SetOverride("");
        platform::Log::RemoveListener(log_handle);
        platform::Audio::SetMasterVolume(1.0f);
    }
    static void ResetAds() {
        Pebblin::AdServices::Reset();
        Pebblin::AppConfig::Reset();
        platform::SimulatedAdNetwork::Reset();
        platform::SimulatedAdNetwork::SetWaitMode(false);
        platform::MainThreadQueue::Clear();
        platform::CallRecorder::Clear();
        Pebblin::AdReporting::ClearRecorded();
        Pebblin::AdServiceRegistry::Clear();
        Pebblin::SimulatedAdService::RegisterForMissingWrappers();
    }

    // A network entry with its settings.
    static nlohmann::json Network(int id, const std::string& title, nlohmann::json settings = nlohmann::json::object()) {
        nlohmann::json s = {{"enabled", true}, {"allow_no_comp", true}, {"key1", "app-" + std::to_string(id)}};
        s.update(settings);
        return {{"ad_network_id", id}, {"title", title}, {"settings", s}};
    }
    static nlohmann::json Ad(int network, const std::string& type, const std::string& key, int fill_rate = 100, int priority = 1,
                             bool enabled = true) {
        return {{"campaign_id", 5},        {"ad_id", 40 + network},    {"ad_network_id", network}, {"fill_rate", fill_rate},
                {"priority", priority},    {"enabled", enabled},       {"key", key},               {"key_no_comp", key + "_nc"},
                {"type", type}};
    }
    // The ads are taken as a list: a braced list of one entry would otherwise
    // be read by some compilers as that entry itself instead of a list of one.
    static nlohmann::json Location(const std::string& keyword, const std::vector<nlohmann::json>& ads, int id = 1) {
        return {{"keyword", keyword}, {"location_id", id}, {"ad", ads}};
    }
    // Two networks with rewarded videos at "double_coins" and an
    // interstitial between scenes; no first-ad delay.
    static nlohmann::json BaseDocument() {
        return {{"info", {{"bundle_id", "com.pebblin.slidehaul"}}},
                {"settings",
                 {{"ads_enabled", true},
                  {"interstitial_ads_enabled", true},
                  {"first_ad_delay", 0},
                  {"next_ad_delay", 90},
                  {"forced_video_ad_interval", 600},
                  {"ad_tracker_link", "https://tracker.invalid/ad"}}},
                {"ad_networks", {Network(7, "IronSource"), Network(17, "Pebblin")}},
                {"ads",
                 {Location("double_coins", {Ad(7, "video", "rv7"), Ad(17, "video", "rv17")}, 10),
                  Location("between_scenes", {Ad(7, "interstitial", "is7")}, 11)}}};
    }
    // Parses the document as the configuration does and installs it as loaded.
    static void Install(const nlohmann::json& document) {
        std::string error;
        auto data = Pebblin::AppConfigData::Parse(document.dump(), &error);
        ASSERT_TRUE(data) << error;
        Pebblin::AppConfig::info = data->info;
        Pebblin::AppConfig::ads = data->ads;
        Pebblin::AppConfig::settings = data->settings;
        Pebblin::AppConfig::ad_networks = data->ad_networks;
        Pebblin::AppConfig::state = Pebblin::AppConfig::STATE_LOADED;
    }

    void Frame(double dt = 0.1) {
        wall += dt;
        running += dt;
        platform::SimulatedAdNetwork::Update(dt);
        platform::MainThreadQueue::Drain();
        Pebblin::AdServices::Update(dt);
    }
    void Seconds(double s, double dt = 0.1) {
        for (int i = 0; i < static_cast<int>(s / dt + 0.5); ++i) Frame(dt);
    }
    // Init, then frames until the configuration is read and every unit loaded.
    void StartEnabled(const nlohmann::json& document = BaseDocument()) {
        Install(document);
        Pebblin::AdServices::Init();
        Frame();
        ASSERT_EQ(Pebblin::AdServices::state, Pebblin::AdServices::STATE_ENABLED);
        Frame();
        Frame();
    }
    std::vector<std::string> Calls(const std::string& call) const {
        std::vector<std::string> out;
        for (const auto& c : platform::CallRecorder::Calls())
            if (c.call == call) out.push_back(c.ToString());
        return out;
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    TempDir dir;
    double wall = 1000.0;
    double running = 0.0;
    std::deque<int> draws;
    std::vector<std::string> log;
    int log_handle = 0;
};

}  // namespace slidehaul_test
