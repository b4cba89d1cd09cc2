// The local services server set up for tests that run the game against it:
// the shipped configuration (as the test changes it) served as the app's
// configuration document, and the game's settings file pointing every
// service address at the server. Tests include this next to their own
// fixture; it starts and writes nothing until asked.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Runtime.h"
#include "platform/core/Settings.h"
#include "tools/services/ServicesServer.h"

namespace slidehaul_test {

// The configuration document shipped with the game.
inline nlohmann::json ShippedAppConfig() {
    return nlohmann::json::parse(std::ifstream(app::Runtime::DefaultContentDir() + "/app_config.android"));
}

// The shipped configuration with a web analytics property and every install
// sampled in, so each hit reaches the server.
inline nlohmann::json AppConfigWithWebAnalytics() {
    nlohmann::json document = ShippedAppConfig();
    document["settings"]["ga_id"] = "UA-LOCAL";
    document["settings"]["ga_track_amount"] = 1.0;
    return document;
}

// Serves `document` as the game's configuration from `dir`/docs and starts
// the server on 127.0.0.1 with its certificate in `dir`/cert.
inline bool StartLocalServices(services_server::ServicesServer& server, const std::filesystem::path& dir,
                               const nlohmann::json& document, bool fill_endpoints, std::string* error) {
    std::filesystem::create_directories(dir / "docs");
    std::ofstream(dir / "docs" / "com.pebblin.slidehaul.android.json") << document.dump();
    services_server::Options options;
    options.root = (dir / "docs").string();
    options.certificate_dir = (dir / "cert").string();
    options.fill_endpoints = fill_endpoints;
    return server.Start(options, error);
}

// Starts the server on 127.0.0.1 serving the files in `root`, with its
// certificate in `root`/cert, and makes that certificate the one the HTTP
// client trusts (the settings cleared first).
inline bool StartTrustedServer(services_server::ServicesServer& server, const std::filesystem::path& root, std::string* error) {
    services_server::Options options;
    options.root = root.string();
    options.certificate_dir = (root / "cert").string();
    if (!server.Start(options, error)) return false;
    platform::Settings::Clear();
    platform::Settings::SetString("http_ca_file", server.CertificatePath());
    return true;
}

// The game's settings for the running server: both configuration hosts, the
// server's certificate, and the event and web-analytics addresses unless
// `analytics` is false; `extra` adds or replaces keys.
inline void WriteLocalServicesSettings(const services_server::ServicesServer& server, const std::filesystem::path& file,
                                       bool analytics = true, const nlohmann::json& extra = nlohmann::json::object()) {
    const std::string port = std::to_string(server.Port());
    nlohmann::json settings = {{"app_config_primary_url", "https://primary.localhost:" + port + "/"},
                               {"app_config_secondary_url", "https://secondary.localhost:" + port + "/"},
                               {"http_ca_file", std::filesystem::absolute(server.CertificatePath()).string()}};
    if (analytics) {
        settings["events_base_url"] = server.BaseUrl();
        settings["ga_collect_url"] = server.BaseUrl() + "/collect";
    }
    settings.update(extra);
    std::ofstream(file) << settings.dump();
}

}  // namespace slidehaul_test
