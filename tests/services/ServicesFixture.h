// Two local services servers (the configuration's primary and secondary
// addresses) sharing one throw-away certificate that the HTTPS client
// trusts, a data directory, a content root with the shipped configuration,
// and the game's per-frame services step driven with frame time.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsRootPart.h"
#include "analytics/LedgerlyWrapper.h"
#include "platform/content/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Preferences.h"
#include "services/ABTesting.h"
#include "services/AppConfig.h"
#include "services/Outbox.h"
#include "services/SavedData.h"
#include "services/ServiceRandom.h"
#include "tests/store/TempDir.h"
#include "tools/services/SelfSignedCertificate.h"
#include "tools/services/ServicesServer.h"

namespace slidehaul_test {

// Binary mode keeps line ends as they are. A file that can't be opened gives an empty string, the
// same as an empty file.
inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ServicesFixture : public ::testing::Test {
protected:
    static constexpr const char* DOCUMENT_NAME = "com.pebblin.slidehaul.android.json";
    // Nothing listens on port 1 of the loopback: the connection is refused at once.
    static constexpr const char* REFUSED = "https://primary.localhost:1/";

    void SetUp() override {
        platform::Log::SetEcho(false);
        log_handle = platform::Log::AddListener([this](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
        std::filesystem::create_directories(content_dir());
        std::filesystem::create_directories(primary_root());
        std::filesystem::create_directories(secondary_root());
        std::string error;
        ASSERT_TRUE(services_server::WriteSelfSignedCertificate(
            root.File("cert.pem"), root.File("key.pem"),
            {"IP:127.0.0.1", "DNS:localhost", "DNS:primary.localhost", "DNS:secondary.localhost"}, &error))
            << error;
        platform::Settings::Clear();
        platform::Settings::Merge(nlohmann::json{{"bundle_id", "com.pebblin.slidehaul"},
                                                 {"app_version", "1.2.3"},
                                                 {"platform", "android"},
                                                 {"production_app_id", "42"},
                                                 {"http_ca_file", root.File("cert.pem")},
                                                 {"aes_default_password", "test-password-test-password-test-password-test-pa"},
                                                 {"aes_default_salt", "test-salt-test-salt-test-salt-test-salt-test-salt"},
                                                 {"aes_default_iv", "TestIv0123456789"}});
        platform::Device::ResetOverrides();
        platform::Device::SetLanguage(platform::SystemLanguage::German);
        platform::Resources::SetRoot(content_dir());
        platform::DataDirectory::SetOverride(root.File("data"));
        platform::Preferences::Close();
        platform::Preferences::DeleteAll();
        // As in the game: the analytics clients follow the configuration.
        Pebblin::AnalyticsRootPart::Join();
        Relaunch();
    }

    void TearDown() override {
        for (auto* server : {primary.get(), secondary.get()}) {
            if (server) server->Stop();
        }
        platform::Http::CancelAll();
        Pebblin::Outbox::Shared().Close();
        Pebblin::AppConfig::Reset();
        Pebblin::LedgerlyWrapper::Reset();
        Pebblin::ServiceRandom::SetSourceForTests(nullptr);
        platform::Device::ResetOverrides();
        platform::DataDirectory::SetOverride("");
        platform::Preferences::DeleteAll();
        platform::Settings::Clear();
        platform::Log::RemoveListener(log_handle);
    }

    std::string content_dir() const { return root.File("content"); }
    std::string primary_root() const { return root.File("primary"); }
    std::string secondary_root() const { return root.File("secondary"); }

    // What a restart of the game does to the services (the data directory stays).
    void Relaunch() {
        // Requests sent and forgotten by the last launch still reach the server.
        for (int i = 0; i < 400 && (platform::Http::PendingCount() > 0 || !Pebblin::Outbox::Shared().Idle()); ++i) {
            platform::Http::Wait(20);
            Pebblin::Outbox::Shared().Update(0.02);
        }
        platform::Http::CancelAll();
        Pebblin::Outbox::Shared().Close();
        Pebblin::AppConfig::Reset();
        Pebblin::LedgerlyWrapper::Reset();
        Pebblin::SavedData::pairs.reset();
        Pebblin::SavedData::initialized = false;
        Pebblin::SavedData::Init();
        log.clear();
    }

    // Uses EXPECT because ASSERT can't be used in a function that returns a value. A server that
    // failed to start is therefore still returned, with the failure recorded.
    std::unique_ptr<services_server::ServicesServer> StartServer(const std::string& document_root) {
        auto server = std::make_unique<services_server::ServicesServer>();
        services_server::Options options;
        options.root = document_root;
        options.certificate_file = root.File("cert.pem");
        options.key_file = root.File("key.pem");
        std::string error;
        EXPECT_TRUE(server->Start(options, &error)) << error;
        return server;
    }

    // Both servers up, each serving `document` (when given) from its root.
    void StartServers(const std::string& document = "") {
        // An empty text writes no document, so a test can also run servers whose roots lack one.
        if (!document.empty()) {
            WriteDocument(primary_root(), document);
            WriteDocument(secondary_root(), document);
        }
        primary = StartServer(primary_root());
        secondary = StartServer(secondary_root());
        // The addresses contain the ports, which are asked of the servers created just above.
        UseAddresses(PrimaryUrl(), SecondaryUrl());
    }
    // Dereferences the server, so it may be called only once primary is set.
    std::string PrimaryUrl() const { return "https://primary.localhost:" + std::to_string(primary->Port()) + "/"; }
    std::string SecondaryUrl() const { return "https://secondary.localhost:" + std::to_string(secondary->Port()) + "/"; }
    void UseAddresses(const std::string& primary_url, const std::string& secondary_url) {
        platform::Settings::SetString(Pebblin::AppConfig::SETTING_PRIMARY_URL, primary_url);
        platform::Settings::SetString(Pebblin::AppConfig::SETTING_SECONDARY_URL, secondary_url);
    }

    static void WriteDocument(const std::string& dir, const std::string& text) {
        // Opening the stream truncates an earlier document, and the temporary closes at the end of
        // the statement, so the full text is on disk on return.
        std::ofstream(dir + "/" + DOCUMENT_NAME, std::ios::binary) << text;
    }
    void ShipCopy(const std::string& text) {
        std::ofstream(content_dir() + "/" + Pebblin::AppConfig::CONFIG_FILE_NAME_ANDROID, std::ios::binary) << text;
    }

    // One frame of the services, as the runtime steps them.
    static void Frame(double dt) {
        Pebblin::SavedData::Update(dt);
        Pebblin::AppConfig::Update(dt);
        Pebblin::ABTesting::Update();
        platform::Http::Poll();
        Pebblin::Outbox::Shared().Update(dt);
    }
    // Frames of `dt` until `done`, waiting briefly on the sockets between
    // frames; false when the bound is reached first.
    static bool RunUntil(const std::function<bool()>& done, double dt = 0.0, int max_frames = 400) {
        for (int i = 0; i < max_frames; ++i) {
            Frame(dt);
            if (done()) return true;
            platform::Http::Wait(20);
        }
        return false;
    }
    static bool Settled() { return Pebblin::AppConfig::state != Pebblin::AppConfig::STATE_LOADING; }
    // Until every request in flight (the fire-and-forget ones too) has ended.
    static bool Drain() {
        return RunUntil([] { return platform::Http::PendingCount() == 0 && Pebblin::Outbox::Shared().Idle(); });
    }
    // A message's address as sent one by one: a hit of a batch as its own
    // "/collect" request, without the id the outbox gives every message.
    static std::string AsSentAlone(const services_server::Request& request) {
        std::string target = request.target;
        if (request.path == "/batch") target = "/collect" + target.substr(target.find('?'));
        const size_t id = target.find(std::string("&") + Pebblin::Outbox::EVENT_ID_KEY + "=");
        if (id != std::string::npos) target.erase(id, target.find('&', id + 1) - id);
        return target;
    }

    int Count(const std::string& part) const {
        int n = 0;
        // Adds 1 per matching line, however often the text occurs in it.
        for (const auto& line : log) n += line.find(part) != std::string::npos;
        return n;
    }
    bool LogHas(const std::string& part) const { return Count(part) > 0; }

    // Declared before the servers, so it is destroyed after them and their files outlast them.
    TempDir root;
    std::unique_ptr<services_server::ServicesServer> primary;
    std::unique_ptr<services_server::ServicesServer> secondary;
    std::vector<std::string> log;
    int log_handle = 0;
};

// A small valid document; `settings` is merged into its settings.
inline std::string Document(const nlohmann::json& settings = nlohmann::json::object(),
                            const std::string& production_app_id = "42", const std::string& country = "DE") {
    // The ad and the ad_networks entry share the id 17, which ties the two together; change both
    // or neither.
    nlohmann::json document = {
        {"info", {{"bundle_id", "com.pebblin.slidehaul"}, {"production_app_id", production_app_id}, {"country", country}}},
        {"ads", {{{"keyword", "between_scenes"}, {"location_id", 1},
                  {"ad", {{{"ad_network_id", 17}, {"type", "interstitial"}, {"key", "k"}, {"enabled", true}}}}}}},
        {"settings", {{"ads_enabled", true}, {"rewarded_ads_enabled", true}, {"singular_api_secret", "SECRET-attribution-7f3a"}}},
        {"ad_networks", {{{"ad_network_id", 17}, {"title", "Pebblin Ads"}, {"settings", {{"enabled", true}}}}}}};
    // Replaces top-level keys and keeps the rest: {"ads_enabled": false} changes that one setting
    // only. A nested object is replaced whole, and an argument that is no object is ignored, since
    // update would throw on it.
    if (settings.is_object()) document["settings"].update(settings);
    return document.dump(1);
}

}  // namespace slidehaul_test
