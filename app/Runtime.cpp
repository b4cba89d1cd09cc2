/*
 * Brings one run of the game up, advances its frames and takes it down again, through static
 * functions that share process-wide state. Start sets that state up in dependency order, from
 * content root and settings through preferences, ad wrappers and component types to the first
 * engine objects. LoadFirstScene follows a successful Start, because it resolves scene names
 * through the content's build order. The caller then drives frames with Step, in headless runs
 * with WaitForNetwork before each one. Shutdown comes last and closes the preference store and the
 * trace.
 */
#include "app/Runtime.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "ads/AdServices.h"
#include "ads/IronSourceWrapper.h"
#include "ads/KidozWrapper.h"
#include "ads/PebblinAds.h"
#include "ads/PebblinWrapper.h"
#include "ads/SimulatedAdService.h"
#include "levelflow/BuildOrder.h"
#include "levelflow/GameManager.h"
#include "levelflow/SaveFailureNotice.h"
#include "levelflow/StoredCounters.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/native/MainThreadQueue.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/PebblinHostBridge.h"
#include "platform/native/ToolsHostBridge.h"
#include "platform/native/SimulatedAdNetwork.h"
#include "platform/net/Http.h"
#include "platform/physics/Physics.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Preferences.h"
#include "platform/ui/BrowserView.h"
#include "platform/ui/UiSystem.h"
#include "platform/native/SimulatedSocialKit.h"
#include "platform/native/analytics/SimulatedAnalyticsKits.h"
#include "services/PrivacyPolicyController.h"
#include "analytics/FPSTracker.h"
#include "analytics/FacebookWrapper.h"
#include "analytics/PerformanceMonitor.h"
#include "analytics/FirebaseWrapper.h"
#include "analytics/GoogleAnalytics.h"
#include "analytics/SingularWrapper.h"
#include "services/ABTesting.h"
#include "services/AppConfig.h"
#include "services/PebblinTools.h"
#include "services/SavedData.h"
#include "services/Outbox.h"
#include "services/ServiceRandom.h"
#include "services/Pebblin.h"

#ifndef SLIDEHAUL_CONTENT_DIR
#define SLIDEHAUL_CONTENT_DIR "content"
#endif

namespace app {

namespace {
constexpr const char* SERVICES_ROOT_TEMPLATE = "Templates/Services/Pebblin";
platform::ContentLoader loader;
platform::ScriptedInput script;
bool scripted = false;
// Zero means that no listener is attached; Shutdown tests for it before removing one.
int log_listener = 0;


}  // namespace

platform::ContentLoader& Runtime::Content() { return loader; }

// The compiled-in directory is used only if it exists at run time. The fallback is a relative
// path, so it depends on the working directory of the process.
std::string Runtime::DefaultContentDir() {
    // Next to the executable's source tree when built from it, else ./content.
    if (std::filesystem::is_directory(SLIDEHAUL_CONTENT_DIR)) return SLIDEHAUL_CONTENT_DIR;
    return "content";
}

bool Runtime::Start(const RuntimeOptions& options) {
    // The root has to be set first, because the path of settings.json on the lines below is built
    // from it.
    platform::Resources::SetRoot(options.content_dir.empty() ? DefaultContentDir() : options.content_dir);
    platform::Settings::Clear();
    // The result is ignored here, so content without a settings.json still starts. A settings file
    // named in the options is different: if it cannot be loaded, Start fails.
    platform::Settings::LoadFile(platform::Resources::Root() + "/settings.json");
    if (!options.settings_file.empty() && !platform::Settings::LoadFile(options.settings_file)) {
        std::fprintf(stderr, "slidehaul: cannot read settings file %s\n", options.settings_file.c_str());
        return false;
    }
    if (!options.trace_file.empty()) {
        if (!platform::Trace::Open(options.trace_file)) {
            std::fprintf(stderr, "slidehaul: cannot write trace file %s\n", options.trace_file.c_str());
            return false;
        }
        platform::Trace::SetLifecycle(options.trace_lifecycle);
        // Copies log lines into the trace as "log" events, and is attached only when a trace is
        // open. The level is used as an index into names, so the array must keep the order of the
        // LogLevel values, and a new level needs an entry here.
        log_listener = platform::Log::AddListener([](platform::LogLevel level, std::string_view line) {
            static const char* names[] = {"info", "warning", "error"};
            platform::Trace::Write({{"event", "log"}, {"level", names[static_cast<int>(level)]}, {"line", std::string(line)}});
        });
    }
    if (!options.data_dir.empty()) platform::DataDirectory::SetOverride(options.data_dir);
    // The override above must already be in place, since Path() decides here which directory the
    // store is opened in.
    platform::Preferences::Open(platform::DataDirectory::Path() + "/preferences.sqlite");
    Pebblin::SavedData::mirrored_preferences = levelflow::STORED_COUNTERS;
    Pebblin::FirebaseWrapper::SetUp();
    // The own network's desktop library behind its bridge class; networks
    // whose wrapper this build lacks run on the simulated ad kit.
    platform::PebblinHostBridge::Install();
    Pebblin::PebblinWrapper::Register();
    Pebblin::KidozWrapper::Register();
    Pebblin::IronSourceWrapper::Register();
    // Has to follow the Register calls above, because it fills in for the wrappers that did not
    // register.
    Pebblin::SimulatedAdService::RegisterForMissingWrappers();
    platform::Random::Seed(options.seed);
    // Unpin matters when a process starts more than one run: without it, a seed pinned by an
    // earlier run could carry over into one that asked for none.
    if (options.service_seed) Pebblin::ServiceRandom::Pin(*options.service_seed);
    else Pebblin::ServiceRandom::Unpin();
    platform::Time::Reset();

    RegisterAllTypes();
    platform::UiSystem::Install();
    // Presses reach objects through a ray cast against their colliders.
    platform::Physics::InstallPicker();
    platform::Engine::SetSceneSource(&loader);
    // IsIntro below compares against the path of build index 0, which the loader can give only
    // once the build order is read.
    if (!loader.LoadBuildOrder()) return false;
    // A first scene that is unknown or not given resolves to an empty path, which IsIntro rejects,
    // so the services start here in that case too.
    if (!IsIntro(ScenePathOf(options.first_scene))) {
        StartServices();
        // The intro also starts the social kit.
        platform::GameObject* social = platform::Engine::CreateObject("FacebookWrapper");
        social->AddComponent<Pebblin::FacebookWrapper>();
        platform::Engine::Destroy(social);
    }
    // A tester's switch: the frame-time graph and frame-rate label over every scene.
    if (platform::Settings::GetBool("performance_monitor")) {
        platform::GameObject* monitor = platform::Engine::CreateObject("PerformanceMonitor");
        // The first scene is loaded after Start returns, so the monitor has to be marked to
        // survive scene loads or it would go with the first one.
        platform::Engine::DontDestroyOnLoad(monitor);
        monitor->AddComponent<PerformanceMonitor>();
    }
    if (!options.input_file.empty()) {
        std::string error;
        if (!script.LoadFile(options.input_file, error)) {
            std::fprintf(stderr, "slidehaul: input script: %s\n", error.c_str());
            return false;
        }
        scripted = true;
    }
    // The callback captures nothing, since script lives at namespace scope and so stays valid for
    // as long as input may call it. Without a script, a null function is passed.
    platform::Input::Install(scripted ? std::function<void()>([] { script.Feed(); }) : nullptr);
    // The object the native libraries call back; it outlives scene loads.
    platform::ToolsHostBridge::Install();
    platform::GameObject* natives = platform::Engine::CreateObject(Pebblin::Ads::Utils::PEBBLIN_ADS_OBJECT_NAME);
    natives->AddComponent<PebblinAds>();
    natives->AddComponent<Pebblin::PebblinTools>();
    levelflow::SaveFailureNotice::Install();
    return true;
}

std::string Runtime::ScenePathOf(const std::string& scene) { return levelflow::BuildOrder::Content().Resolve(scene); }

bool Runtime::LoadFirstScene(const std::string& scene) {
    const std::string path = ScenePathOf(scene);
    if (path.empty()) {
        std::fprintf(stderr, "slidehaul: scene %s is not in the content\n", scene.c_str());
        return false;
    }
    // The scene loads before StartServices so that an intro can bring its own root, which turns
    // the call below into a no-op. In the reverse order a root would be made before the intro had
    // its chance.
    platform::Engine::LoadScene(path);
    // Content that lost the intro's root still runs its services.
    StartServices();
    return true;
}

// The empty check keeps an unresolved scene from matching when the loader has no path for index 0
// either.
bool Runtime::IsIntro(const std::string& path) { return !path.empty() && path == loader.PathOfBuildIndex(0); }

// The first instance check makes repeated calls harmless, as Start and LoadFirstScene may both get
// here. The second tells whether the template really produced a root, since the result of
// Instantiate is not looked at.
void Runtime::StartServices() {
    if (Pebblin::Pebblin::instance) return;
    platform::Engine::Instantiate(SERVICES_ROOT_TEMPLATE);
    if (Pebblin::Pebblin::instance) return;
    // Without its template (damaged content) the root still starts, bare.
    std::string line = "Services root template missing: ";
    line += SERVICES_ROOT_TEMPLATE;
    platform::Log::Error(line);
    platform::Engine::CreateObject("Pebblin")->AddComponent<Pebblin::Pebblin>();
}

// With two failed saves, a status of 0 becomes 1 and a status of 2 stays 2; with none, the status
// passes through unchanged. Call it after Shutdown, so that saves made while quitting are counted
// as well.
int Runtime::WithSaveStatus(int status) {
    if (Pebblin::SavedData::failed_saves == 0) return status;
    std::fprintf(stderr, "slidehaul: progress could not be saved (%d saves failed; see the log)\n",
                 static_cast<int>(Pebblin::SavedData::failed_saves));
    return status == 0 ? 1 : status;
}

void Runtime::Step(float dt) { platform::Engine::Step(dt); }

void Runtime::WaitForNetwork() {
    // Kept across calls: set when a wait runs out, cleared by a call that finds nothing in flight.
    // Without it, a server that never answers would cost the full bound on every frame.
    static bool gave_up = false;
    if (!platform::Http::CanWait() || platform::Http::PendingCount() == 0) {
        gave_up = false;
        return;
    }
    if (gave_up) return;
    using Clock = std::chrono::steady_clock;
    // A bound of 0 gives up on the first pass through the loop, before any waiting.
    const long bound_ms = platform::Settings::GetInteger("headless_network_wait_ms", 10000, 0, 600000);
    // One deadline covers the whole call, so requests sent while waiting share the same budget.
    // The steady clock keeps changes to the system time from stretching or cutting it.
    const auto deadline = Clock::now() + std::chrono::milliseconds(bound_ms);
    while (platform::Http::PendingCount() > 0) {
        // The cast drops fractions, so less than one millisecond left counts as 0 and ends the
        // wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            gave_up = true;
            platform::Log::Warning("Headless run: " + std::to_string(platform::Http::PendingCount()) +
                                   " requests still unanswered after " + std::to_string(bound_ms) + " ms; frames go on");
            return;
        }
        // Waits in slices of at most 50 ms, so the pending count and the deadline are checked
        // again in between. With 120 ms left and no answer, full slices would be 50, 50 and 20 ms.
        platform::Http::Wait(static_cast<int>(std::min<long long>(left, 50)));
    }
}

void Runtime::ApplicationPause(bool paused) { Pebblin::Pebblin::OnApplicationPause(paused); }

void Runtime::Shutdown() {
    // The quit notice goes out first, while the engine objects, services and preference store it
    // may need are still there.
    Pebblin::Pebblin::OnApplicationQuit();
    Pebblin::Outbox::Shared().Close();
    platform::Engine::Reset();
    Pebblin::Pebblin::Reset();
    Pebblin::PrivacyPolicyController::Reset();
    platform::BrowserView::Reset();
    platform::SimulatedSocialKit::Reset();
    platform::SimulatedFacebookKit::SetInitialized(false);
    Pebblin::AdServices::Reset();
    PebblinAds::Reset();
    Pebblin::PebblinTools::Reset();
    platform::NativeBridge::Reset();
    platform::SimulatedAdNetwork::Reset();
    platform::MainThreadQueue::Clear();
    Pebblin::AppConfig::Reset();
    Pebblin::GoogleAnalytics::Reset();
    Pebblin::SingularWrapper::Reset();
    Pebblin::FirebaseWrapper::Reset();
    // Closed only after the services above are reset, so the store stays open while they let go of
    // their state.
    platform::Preferences::Close();
    // The listener writes to the trace, so it is removed before the trace closes.
    if (log_listener) platform::Log::RemoveListener(log_listener);
    log_listener = 0;
    platform::Trace::Close();
}

}  // namespace app
