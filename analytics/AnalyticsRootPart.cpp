/*
 * Wires the analytics clients to their two drivers and does no tracking at the time of joining. A
 * listener on the configuration starts, reports to and resets the clients that depend on it, while
 * a part of the services root starts the others and steps them.
 */
#include "analytics/AnalyticsRootPart.h"

#include "analytics/AnalyticsConsent.h"
#include "analytics/FPSTracker.h"
#include "analytics/GoogleAnalytics.h"
#include "analytics/LedgerlyWrapper.h"
#include "analytics/SingularWrapper.h"
#include "services/AppConfig.h"
#include "services/Pebblin.h"

namespace Pebblin {

void AnalyticsRootPart::Join() {
    AppConfig::Listener config;
    config.name = "analytics";
    config.installed = [] {
        LedgerlyWrapper::Init();
        // The keys are read when the callback runs, not when Join does, so they come from the
        // installed settings.
        SingularWrapper::Init(AppConfig::settings.singular_api_key, AppConfig::settings.singular_api_secret);
    };
    config.loaded = [](const std::string& source) {
        LedgerlyWrapper::Log(LedgerlyWrapper::LOG_CATEGORY_APP_CONFIG, LedgerlyWrapper::LOG_OBJECT_NONE,
                             LedgerlyWrapper::LOG_TYPE_CONFIG_LOADED, "source " + source, AppConfig::load_time);
        GoogleAnalytics::TrackEvent("Config Loaded", source, std::nullopt, GoogleAnalytics::NO_VALUE);
    };
    config.reset = [] {
        LedgerlyWrapper::Reset();
        SingularWrapper::Reset();
    };
    AppConfig::Listen(std::move(config));

    Pebblin::Part part;
    part.name = "analytics";
    part.order = 20;
    part.init = [] {
        // Init goes before the page view, since a hit made outside the initializing and enabled
        // states is dropped.
        GoogleAnalytics::Init();
        FPSTracker::Init();
        GoogleAnalytics::TrackPageview("Loader");
    };
    part.step = [](double dt) {
        GoogleAnalytics::Update(dt);
        // What waited for the privacy answers goes once they are stored.
        AnalyticsConsent::Update();
        FPSTracker::Update(dt);
        SingularWrapper::Update(dt);
    };
    part.release = [] {
        // Released by the privacy answers, or by the configuration, this very frame.
        AnalyticsConsent::Update();
        // Zero time: this extra pass can release held hits without ageing them or the silence
        // timer a second time.
        GoogleAnalytics::Update(0.0);
    };
    Pebblin::Join(std::move(part));
}

}  // namespace Pebblin
