// The configuration's fetch and fallback chain against local servers over
// HTTPS: primary, secondary, cache, shipped copy, retry, time-outs by frame
// time, and answers that must not be installed or cached.
#include "tests/services/ServicesFixture.h"

namespace slidehaul_test {

using Pebblin::AppConfig;

// Drives the static AppConfig loader through whole launches. Each case prepares a shipped copy, a
// cache file or server behaviour, calls Init, pumps frames with RunUntil until the load settles or
// the refresh ends, then reads the outcome from AppConfig's static fields, the log and the
// requests the servers recorded. With no usable cache the chain goes primary, secondary, shipped
// copy. With one, the cached document is installed inside Init and the servers only renew the file
// for a later launch. As the state is static, a second launch within one case needs Relaunch
// before the next Init.
class AppConfigChain : public ServicesFixture {
protected:
    // Forwards to AppConfig so that the tests look at the very file the loader writes, whatever
    // folder the fixture has set up.
    std::string CachePath() const { return AppConfig::CachePath(); }

    // A launch that loads `document` from the primary server, leaving it cached.
    void LoadOnceFromServer(const std::string& document) {
        StartServers(document);
        AppConfig::Init();
        // ASSERT macros return from the function they stand in, so a failure here ends this helper
        // but not the calling case.
        ASSERT_TRUE(RunUntil(Settled));
        ASSERT_EQ(AppConfig::loaded_source, "primary");
        // Both servers go down before the relaunch, so what the next launch shows without new
        // servers can only come from disk. Relaunch leaves the cache file in place.
        primary->Stop();
        secondary->Stop();
        Relaunch();
    }
};

TEST_F(AppConfigChain, PrimaryServedIsInstalledAndCached) {
    // The shipped copy differs from the served one in app id and country. Had the chain fallen
    // through to it, the checks below would not find DE and the served id.
    ShipCopy(Document({}, "7", "XX"));
    // The app id holds a less-than sign, a greater-than sign, an ampersand and quotes, so it also
    // exercises the escaping in the side file checked further down.
    StartServers(Document({{"first_ad_delay", 45}}, "1<2>&\"3\""));
    AppConfig::Init();
    // Without a cache Init only starts the download and returns. The result is installed later,
    // while RunUntil pumps frames.
    EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADING);
    ASSERT_TRUE(RunUntil(Settled));

    EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
    EXPECT_EQ(AppConfig::loaded_source, "primary");
    EXPECT_FALSE(AppConfig::using_embeded_config);
    EXPECT_EQ(AppConfig::info.country, "DE");
    EXPECT_EQ(AppConfig::settings.first_ad_delay, 45);
    EXPECT_EQ(AppConfig::production_app_id, "1<2>&\"3\"");
    ASSERT_NE(AppConfig::FindLocation("between_scenes"), nullptr);
    EXPECT_EQ(AppConfig::FindLocation("start"), nullptr);
    ASSERT_NE(AppConfig::FindAdNetwork(17), nullptr);
    EXPECT_EQ(AppConfig::FindAdNetwork(17)->title, "Pebblin Ads");

    auto requests = primary->RequestsOfKind("config");
    ASSERT_EQ(requests.size(), 1u);
    // The id in the query is not the one in the served document: it is sent before any document
    // has arrived, and comes from the SETTING_PRODUCTION_APP_ID setting.
    EXPECT_EQ(requests[0].target, "/com.pebblin.slidehaul.android.json?lang=de&production_app_id=42");
    // The secondary is a fallback, not a parallel request: as long as the primary answers well it
    // is not contacted.
    EXPECT_TRUE(secondary->Requests().empty());
    EXPECT_TRUE(LogHas("Loading config: " + PrimaryUrl() + "com.pebblin.slidehaul.android.json?lang=de&production_app_id=42"));
    EXPECT_TRUE(LogHas("Config loaded from: " + PrimaryUrl()));
    EXPECT_TRUE(LogHas("Config loaded: com.pebblin.slidehaul"));
    EXPECT_TRUE(LogHas("App config rewarded_ads_enabled: True"));
    EXPECT_TRUE(LogHas("App config interstitial_ads_enabled: False"));

    // The cache holds the document, but not in the clear; the side file
    // carries the escaped production app id.
    const std::string cached = ReadWholeFile(CachePath());
    EXPECT_FALSE(cached.empty());
    EXPECT_EQ(cached.find("SECRET-attribution"), std::string::npos);
    EXPECT_EQ(cached.find("between_scenes"), std::string::npos);
    // OpenCache must give back the served text exactly, character for character, since a later
    // launch parses this text in place of a download.
    EXPECT_EQ(AppConfig::OpenCache(cached), Document({{"first_ad_delay", 45}}, "1<2>&\"3\""));
    // The whole file is compared, so a stray space or line break would fail too. Each special
    // character is escaped once. Escaping the ampersand after the others would garble the escapes
    // already written.
    EXPECT_EQ(ReadWholeFile(AppConfig::XmlPath()),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><settings><production_app_id>1&lt;2&gt;&amp;&quot;3&quot;"
              "</production_app_id></settings></data>");
    // The attribution secret must stay out of the log as well as out of the cache, so each
    // collected line is searched, and the offending one is printed on failure.
    for (const auto& line : log) EXPECT_EQ(line.find("SECRET-attribution"), std::string::npos) << line;
}

TEST_F(AppConfigChain, BuildWithoutProductionAppIdAsksWithLanguageOnly) {
    // The text 0 counts as no id at all: the parameter is left out of the query instead of being
    // sent as production_app_id=0.
    platform::Settings::SetString(AppConfig::SETTING_PRODUCTION_APP_ID, "0");
    StartServers(Document());
    AppConfig::Init();
    ASSERT_TRUE(RunUntil(Settled));
    ASSERT_EQ(primary->Requests().size(), 1u);
    EXPECT_EQ(primary->Requests()[0].target, "/com.pebblin.slidehaul.android.json?lang=de");
}

TEST_F(AppConfigChain, PrimaryRefusedThenSecondary) {
    StartServers(Document());
    // Only the primary address is replaced. The secondary still points at a running server, so the
    // chain has to move exactly one step.
    UseAddresses(REFUSED, SecondaryUrl());
    AppConfig::Init();
    ASSERT_TRUE(RunUntil(Settled));
    EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
    EXPECT_EQ(AppConfig::loaded_source, "secondary");
    // One failed try gives one line. A second would mean that the secondary failed too, or that
    // the same failure was reported twice.
    EXPECT_EQ(Count("Config failed to load"), 1);
    EXPECT_TRUE(LogHas("Config loaded from: " + SecondaryUrl()));
    EXPECT_EQ(secondary->RequestsOfKind("config").size(), 1u);
}

TEST_F(AppConfigChain, AGoodCacheServesAtOnceAndAFailedRefreshKeepsIt) {
    ShipCopy(Document({}, "7", "XX"));
    // The value 77 marks the cached document, so reading it back later proves that the settings
    // came from the cache and not from the shipped copy.
    LoadOnceFromServer(Document({{"next_ad_delay", 77}}));
    // Both addresses now lead to port 1 on a local name, where no test server listens, so the
    // refresh fails at the primary and then at the secondary.
    UseAddresses(REFUSED, "https://secondary.localhost:1/");
    AppConfig::Init();
    // Before a single frame: no wait on the service.
    EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
    EXPECT_EQ(AppConfig::loaded_source, "cached");
    EXPECT_EQ(AppConfig::settings.next_ad_delay, 77);
    EXPECT_EQ(AppConfig::info.country, "DE");
    EXPECT_FALSE(AppConfig::using_embeded_config);
    // Settled would be true already, because the cache was installed inside Init. The background
    // refresh has its own flag, and that is what has to be awaited here.
    ASSERT_TRUE(RunUntil([] { return !AppConfig::refreshing; }));
    EXPECT_EQ(AppConfig::loaded_source, "cached");
    EXPECT_EQ(Count("Config loaded from: cached"), 1);
    // Each failure says why, once.
    EXPECT_EQ(Count("AppConfig: refresh from https://primary.localhost:1/"), 1);
    EXPECT_EQ(Count("AppConfig: refresh from https://secondary.localhost:1/"), 1);
    // This message belongs to a launch that has nothing to show yet. A failed refresh behind a
    // good cache uses its own wording and must not look like a failed load.
    EXPECT_EQ(Count("Config failed to load"), 0);
}

TEST_F(AppConfigChain, ARefreshBehindTheCacheIsUsedFromTheNextLaunch) {
    ShipCopy(Document({}, "7", "XX"));
    LoadOnceFromServer(Document({{"next_ad_delay", 77}}));
    const std::string old_cache = ReadWholeFile(CachePath());
    // The new servers offer 12 while the cache holds 77, so the two numbers tell which document is
    // in use at each point.
    StartServers(Document({{"next_ad_delay", 12}}));
    AppConfig::Init();
    EXPECT_EQ(AppConfig::loaded_source, "cached");
    ASSERT_TRUE(RunUntil([] { return !AppConfig::refreshing; }));
    EXPECT_EQ(AppConfig::settings.next_ad_delay, 77) << "the copy in use stays for the launch";
    // The sealed bytes are compared only for a change. That the new content is the right one is
    // proved by the last launch, which reads 12 from it.
    EXPECT_NE(ReadWholeFile(CachePath()), old_cache);
    EXPECT_EQ(Count("Config refreshed from: "), 1);
    // With the servers stopped and both addresses refused, the 12 expected below can only come
    // from the cache file that the refresh wrote.
    primary->Stop();
    secondary->Stop();
    Relaunch();
    UseAddresses(REFUSED, "https://secondary.localhost:1/");
    AppConfig::Init();
    EXPECT_EQ(AppConfig::settings.next_ad_delay, 12);
}

TEST_F(AppConfigChain, ServersThatHoldTheConnectionGiveWayWithinTheTimeLimit) {
    ShipCopy(Document({}, "7", "XX"));
    StartServers(Document());
    // A held server takes the request but keeps its answer back, so there is no error to react to
    // and only a time limit can move the chain on.
    for (auto* server : {primary.get(), secondary.get()})
        server->SetBehaviour({services_server::Behaviour::Body::Document, 0, 0, /*hold=*/true});
    // The 400 ms cover the whole chain and not each address, so a held secondary does not add a
    // second full wait for the player.
    platform::Settings::Merge({{AppConfig::SETTING_TIMEOUT_MS, 400}});
    AppConfig::Init();
    // Frames of no game time: only the wall-clock limit can end the wait.
    ASSERT_TRUE(RunUntil(Settled, 0.0, 2000));
    EXPECT_EQ(AppConfig::loaded_source, "embedded");
    EXPECT_EQ(Count("timed out"), 2) << "both tries share the limit and say why";
    for (auto* server : {primary.get(), secondary.get()}) server->Release();
}

TEST_F(AppConfigChain, AHeldConnectionGivesTheCachedCopyAtOnceAndTheRefreshGivesUpWithinTheLimit) {
    ShipCopy(Document({}, "7", "XX"));
    LoadOnceFromServer(Document({{"next_ad_delay", 77}}));
    StartServers(Document({{"next_ad_delay", 12}}));
    for (auto* server : {primary.get(), secondary.get()})
        server->SetBehaviour({services_server::Behaviour::Body::Document, 0, 0, /*hold=*/true});
    // Set after the helper has run, so the short limit applies to the held refresh and not to the
    // launch that fills the cache.
    platform::Settings::Merge({{AppConfig::SETTING_TIMEOUT_MS, 400}});
    AppConfig::Init();
    EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED) << "no frame, no wait";
    EXPECT_EQ(AppConfig::loaded_source, "cached");
    EXPECT_EQ(AppConfig::settings.next_ad_delay, 77);
    // Frames of no game time: the wall-clock limit ends the refresh.
    ASSERT_TRUE(RunUntil([] { return !AppConfig::refreshing; }, 0.0, 2000));
    // One line for each address. Giving up on a refresh leaves the installed settings alone, which
    // is why 77 is still read below and not the 12 the servers hold back.
    EXPECT_EQ(Count("the cached copy stays"), 2);
    EXPECT_EQ(AppConfig::settings.next_ad_delay, 77);
    for (auto* server : {primary.get(), secondary.get()}) server->Release();
}

TEST_F(AppConfigChain, AnEmptyOrHtmlAnswerSaysWhyOnce) {
    ShipCopy(Document({}, "7", "XX"));
    StartServers(Document());
    // Both answers carry status 200, so the status check lets them through and the body alone has
    // to give them away, each with its own reason in the log.
    primary->SetBehaviour({services_server::Behaviour::Body::Empty, 200});
    secondary->SetBehaviour({services_server::Behaviour::Body::Html, 200});
    AppConfig::Init();
    ASSERT_TRUE(RunUntil(Settled));
    EXPECT_EQ(AppConfig::loaded_source, "embedded");
    // The searched text stops before the port, so the match does not depend on which port the
    // server is listening on.
    EXPECT_EQ(Count("AppConfig: the answer from https://primary.localhost"), 1);
    EXPECT_EQ(Count("is not a configuration document: the text is empty"), 1);
    EXPECT_EQ(Count("is not a configuration document: the text does not start with {"), 1);
}

TEST_F(AppConfigChain, NoAddressAtAllSaysSoOnceAndUsesTheShippedCopy) {
    ShipCopy(Document({}, "7", "XX"));
    UseAddresses("", "");
    AppConfig::Init();
    // Read without pumping a frame: with no download to wait for, the shipped copy is installed
    // inside Init itself.
    EXPECT_EQ(AppConfig::loaded_source, "embedded");
    EXPECT_EQ(Count("no configuration address is set"), 1);
    EXPECT_EQ(Count("only https addresses"), 0);
    EXPECT_EQ(Count("download"), 0);
}

TEST_F(AppConfigChain, OnlyTheShippedCopyGivesEmbeddedWithCountryXX) {
    // The shipped document says FR on purpose. The loader replaces the country with XX when it
    // installs the shipped copy, while the app id 7 and the delay 5 are taken over as they stand.
    ShipCopy(Document({{"next_ad_delay", 5}}, "7", "FR"));
    UseAddresses(REFUSED, "https://secondary.localhost:1/");
    AppConfig::Init();
    ASSERT_TRUE(RunUntil(Settled));
    EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
    EXPECT_EQ(AppConfig::loaded_source, "embedded");
    EXPECT_EQ(AppConfig::info.country, "XX");
    EXPECT_TRUE(AppConfig::using_embeded_config);
    EXPECT_EQ(AppConfig::settings.next_ad_delay, 5);
    EXPECT_EQ(AppConfig::production_app_id, "7");
    EXPECT_EQ(Count("Config loaded from: embedded"), 1);
    // The shipped copy is not a download: nothing is cached from it.
    EXPECT_FALSE(std::filesystem::exists(CachePath()));
}

TEST_F(AppConfigChain, TheRealShippedCopyInstalls) {
    // Uses the file from the content folder instead of a made-up document, so an edit that makes
    // that file unparsable or removes the double_coins location fails here.
    ShipCopy(ReadWholeFile(std::string(SLIDEHAUL_CONTENT_DIR) + "/app_config.android"));
    UseAddresses(REFUSED, "https://secondary.localhost:1/");
    AppConfig::Init();
    ASSERT_TRUE(RunUntil(Settled));
    EXPECT_EQ(AppConfig::loaded_source, "embedded");
    // A document with empty settings leaves ads_enabled false, so true shows that the value was
    // really read from the file.
    EXPECT_TRUE(AppConfig::settings.ads_enabled);
    EXPECT_NE(AppConfig::FindLocation("double_coins"), nullptr);
}

TEST_F(AppConfigChain, ABrokenCacheFallsToTheShippedCopyInstalledOnce) {
    ShipCopy(Document({}, "7", "FR"));
    // An ofstream does not create missing folders. Without this line the broken cache would never
    // be written and the case would test a launch with no cache.
    std::filesystem::create_directories(root.File("data"));
    // Three ways to break a cache: JSON cut short and not sealed, JSON cut short but properly
    // sealed, so that it opens and then fails to parse, and text in the sealed form that does not
    // give a document. Each must be passed over without installing any part of it.
    for (const std::string& broken : {std::string("{\"info\": {"), AppConfig::SealCache("{\"info\": {\"bundle"),
                                      std::string("sealed-v1:AAAAAAAAAAAAAAAA:bm90IGNpcGhlcg==")}) {
        std::ofstream(CachePath(), std::ios::binary) << broken;
        Relaunch();
        UseAddresses(REFUSED, "https://secondary.localhost:1/");
        AppConfig::Init();
        ASSERT_TRUE(RunUntil(Settled));
        EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
        EXPECT_EQ(AppConfig::loaded_source, "embedded");
        EXPECT_EQ(Count("Config loaded from: embedded"), 1);
        // The shorter text does not match the lines that begin with Config loaded from, so this
        // counts installations alone. Two would mean that the shipped copy went in twice, or that
        // the broken cache went in first.
        EXPECT_EQ(Count("Config loaded: "), 1);
        // One line for the primary and one for the secondary. Reading the cache and the shipped
        // copy does not log this text.
        EXPECT_EQ(Count("Loading config: "), 2);
    }
}

TEST_F(AppConfigChain, NothingAtAllFailsAndRetriesThePrimaryAfterThirtySecondsOfFrames) {
    StartServers(Document());
    // The body is a good document, so it is the status 503 alone that makes each answer unusable.
    // No copy is shipped in this case, which leaves the chain with nothing to fall back on.
    primary->SetBehaviour({services_server::Behaviour::Body::Document, 503});
    secondary->SetBehaviour({services_server::Behaviour::Body::Document, 503});
    AppConfig::Init();
    ASSERT_TRUE(RunUntil(Settled));
    EXPECT_EQ(AppConfig::state, AppConfig::STATE_FAILED);
    // The index is already back at the primary while the loader waits, so the retry runs the chain
    // from its start and not from the address that failed last.
    EXPECT_EQ(AppConfig::url_index, 0);
    EXPECT_DOUBLE_EQ(AppConfig::retry_timeout, 30.0);
    EXPECT_FALSE(std::filesystem::exists(CachePath()));

    primary->SetBehaviour({});
    // Frame time counts the wait down: 30 less 29 frames of one second leaves 1, so nothing may be
    // sent yet. The next frame reaches zero and starts the load within that same frame.
    for (int i = 0; i < 29; ++i) Frame(1.0);
    EXPECT_EQ(AppConfig::state, AppConfig::STATE_FAILED);
    EXPECT_EQ(primary->RequestsOfKind("config").size(), 1u);
    Frame(1.0);
    EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADING);
    EXPECT_EQ(AppConfig::url_index, 0);
    ASSERT_TRUE(RunUntil(Settled));
    EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
    EXPECT_EQ(AppConfig::loaded_source, "primary");
    EXPECT_EQ(primary->RequestsOfKind("config").size(), 2u);
}

TEST_F(AppConfigChain, ASlowServerTimesOutAfterThirtySecondsOfFramesWhileFramesRun) {
    StartServers(Document());
    primary->SetBehaviour({services_server::Behaviour::Body::Document, 0, 0, /*hold=*/true});
    AppConfig::Init();
    // The time-out is to be tested on a request that is really under way, so the case waits until
    // the primary has received it before counting frames.
    ASSERT_TRUE(RunUntil([&] { return primary->Requests().size() == 1; }));
    for (int i = 0; i < 29; ++i) Frame(1.0);
    EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADING);
    EXPECT_EQ(AppConfig::url_index, 0);
    // Reads 29 after twenty-nine frames of one second, so the frames spent waiting for the request
    // to arrive have added nothing.
    EXPECT_NEAR(AppConfig::load_time, 29.0, 1e-9);
    // The thirtieth second reaches the limit: the primary is given up and the index moves to the
    // secondary in this frame.
    Frame(1.0);
    EXPECT_EQ(AppConfig::url_index, 1);
    ASSERT_TRUE(RunUntil(Settled));
    EXPECT_EQ(AppConfig::loaded_source, "secondary");
    // The held answer arriving late changes nothing.
    primary->Release();
    // The late answer is given time to come through before the check. Otherwise the case could
    // pass merely because it had not arrived yet.
    Drain();
    EXPECT_EQ(AppConfig::loaded_source, "secondary");
}

TEST_F(AppConfigChain, AnswersThatAreNotADocumentAreNeitherInstalledNorCached) {
    using Body = services_server::Behaviour::Body;
    struct Case {
        const char* name;
        services_server::Behaviour behaviour;
    };
    // The 500 and 302 cases send a good document under a bad status, the empty, truncated and
    // second HTML cases send a bad body under 200, and the 404 is bad in both. Neither check can
    // therefore stand in for the other.
    const Case cases[] = {
        {"HTML 404", {Body::Html, 404}},
        {"500 with a JSON body", {Body::Document, 500}},
        {"302 with a JSON body", {Body::Document, 302}},
        {"empty body", {Body::Empty, 200}},
        {"truncated JSON", {Body::Truncated, 200}},
        {"HTML with 200", {Body::Html, 200}},
    };
    ShipCopy(Document({}, "7", "FR"));
    LoadOnceFromServer(Document({{"next_ad_delay", 77}}));
    // Kept as raw bytes. Each case compares the file with it, so even a cache rewritten with other
    // sealed bytes would be noticed.
    const std::string good_cache = ReadWholeFile(CachePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a fresh launch with the good cache still on disk. The expected
        // count of two refresh lines also relies on the log not carrying over from the case
        // before.
        Relaunch();
        // The values 1 and 2 differ from the cached 77, so a refused answer that was installed
        // after all would show, and would show which server it came from.
        WriteDocument(primary_root(), Document({{"next_ad_delay", 1}}));
        WriteDocument(secondary_root(), Document({{"next_ad_delay", 2}}));
        primary = StartServer(primary_root());
        secondary = StartServer(secondary_root());
        UseAddresses(PrimaryUrl(), SecondaryUrl());
        // Set before Init, because the refresh sends its first request from there and has to meet
        // the faulty answer.
        primary->SetBehaviour(c.behaviour);
        secondary->SetBehaviour(c.behaviour);
        AppConfig::Init();
        ASSERT_TRUE(RunUntil([] { return !AppConfig::refreshing; }));
        EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
        EXPECT_EQ(AppConfig::loaded_source, "cached");
        EXPECT_EQ(AppConfig::settings.next_ad_delay, 77);
        EXPECT_EQ(Count("AppConfig: refresh from "), 2) << "each refused answer says why";
        EXPECT_EQ(ReadWholeFile(CachePath()), good_cache);
        // One request to each server: a refused answer sends the refresh on to the next address,
        // not back to the same one.
        EXPECT_EQ(primary->RequestsOfKind("config").size(), 1u);
        EXPECT_EQ(secondary->RequestsOfKind("config").size(), 1u);
        primary->Stop();
        secondary->Stop();
    }
}

TEST_F(AppConfigChain, ADocumentWithoutInfoOrSettingsMovesTheChainOn) {
    StartServers();
    // Well-formed JSON with one of the two required parts missing on each server, so both
    // documents parse and are turned down only when they are installed.
    WriteDocument(primary_root(), R"({"settings": {"ads_enabled": true}})");
    WriteDocument(secondary_root(), R"({"info": {"country": "DE"}})");
    // Empty settings are enough. What counts is that info and settings are present, not what they
    // contain.
    ShipCopy(R"({"info": {"country": "FR"}, "settings": {}})");
    AppConfig::Init();
    ASSERT_TRUE(RunUntil(Settled));
    EXPECT_EQ(AppConfig::loaded_source, "embedded");
    EXPECT_EQ(Count("AppConfig: Failed to initialize AppConfig with error: the document has no info"), 1);
    EXPECT_EQ(Count("AppConfig: Failed to initialize AppConfig with error: the document has no settings"), 1);
    // Absent lists are empty; readers find nothing instead of failing.
    EXPECT_TRUE(AppConfig::ads.empty());
    EXPECT_TRUE(AppConfig::ad_networks.empty());
    EXPECT_EQ(AppConfig::FindLocation("between_scenes"), nullptr);
    // The refused primary document had ads_enabled set to true. False here shows that nothing from
    // a turned-down document leaks into the one finally installed.
    EXPECT_FALSE(AppConfig::settings.ads_enabled);
}

TEST_F(AppConfigChain, MissingKeysOfAServedDocumentKeepTheirDefaults) {
    // Holds the bare minimum the loader accepts, plus one ad network with nothing but its id, so
    // that defaults are tested in nested entries too.
    StartServers(R"({"info": {}, "settings": {}, "ad_networks": [{"ad_network_id": 7}]})");
    AppConfig::Init();
    ASSERT_TRUE(RunUntil(Settled));
    ASSERT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
    EXPECT_DOUBLE_EQ(AppConfig::settings.ga_track_amount, 1.0);
    EXPECT_FLOAT_EQ(AppConfig::settings.ad_reward_time, 10.0f);
    // The network entry has no settings of its own, yet its settings can be read and give the
    // default of -1.
    EXPECT_EQ(AppConfig::FindAdNetwork(7)->settings.max_rewarded_video_attempts, -1);
    EXPECT_EQ(AppConfig::production_app_id, "");
}

TEST_F(AppConfigChain, WithoutCipherMaterialNothingIsCachedInTheClear) {
    platform::Settings::SetString("aes_default_password", "");
    StartServers(Document());
    AppConfig::Init();
    ASSERT_TRUE(RunUntil(Settled));
    EXPECT_EQ(AppConfig::loaded_source, "primary");
    // Losing the cache does not cost the launch its configuration, which is installed from the
    // primary all the same. Only the file is left unwritten, with a log line to say so.
    EXPECT_FALSE(std::filesystem::exists(CachePath()));
    EXPECT_TRUE(LogHas("AppConfig: the configuration is not cached"));
}

TEST(AppConfigSubdomain, FirstHostLabel) {
    struct Case {
        const char* url;
        const char* label;
    };
    const Case cases[] = {
        {"https://primary.localhost:8443/x.json", "primary"},
        {"https://config2.example.com/", "config2"},
        {"https://127.0.0.1:8443/", "127"},
        {"https://localhost:8443/", "undefined"},
        {"https://Config.example.com/", "undefined"},
        {"https://host/", "host"},
        {"cached", "undefined"},
        {"", "undefined"},
    };
    for (const Case& c : cases) EXPECT_EQ(AppConfig::GetURLSubdomain(c.url), c.label) << c.url;
}

TEST(AppConfigXml, BrokenDocumentGivesAnEmptyFileAndALogLine) {
    std::vector<std::string> lines;
    platform::Log::SetEcho(false);
    // The listener holds a reference to the local vector, so it must be removed before the
    // function ends. No ASSERT may stand between adding and removing it, as an early return would
    // leave the listener behind.
    int handle = platform::Log::AddListener([&](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(AppConfig::GenerateAppConfigXML("{\"info\": "), "");
    platform::Log::RemoveListener(handle);
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this is a
    // starts-with test. The rest of the line, the reason for the error, is left open.
    EXPECT_EQ(lines[0].rfind("AppConfig: Failed to generate AppConfig with error: ", 0), 0u);
}

}  // namespace slidehaul_test
