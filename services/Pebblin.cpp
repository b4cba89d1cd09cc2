#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Device.h"
#include "platform/native/MainThreadQueue.h"
#include "platform/native/PebblinHostBridge.h"
#include "platform/native/SimulatedAdNetwork.h"
#include "platform/net/Http.h"
#include "platform/store/DataDirectory.h"
#include "services/ABTesting.h"
#include "services/AppConfig.h"
#include "services/Outbox.h"
#include "services/ParentalGate.h"
#include "services/SDKDebug.h"
#include "services/SavedData.h"
#include "services/SystemUtils.h"
// Last: the class shares the namespace's name.
#include "services/Pebblin.h"

namespace Pebblin {

void Pebblin::RegisterType() { platform::TypeBuilder<Pebblin>("Pebblin"); }

void Pebblin::Join(Part part) {
    auto same = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.name == part.name; });
    if (same != parts.end()) parts.erase(same);
    auto after = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.order > part.order; });
    parts.insert(after, std::move(part));
}

void Pebblin::Awake() {
    if (instance) {
        // Removed at its start: freeing an object inside its own set-up
        // would pull it from under the engine.
        duplicate = true;
        return;
    }
    adOverlay = nullptr;
    for (platform::Transform* child : game_object->transform.Children())
        if (child->game_object->name == AD_OVERLAY_NAME) adOverlay = child->game_object;
    SetOverlay(false);
    instance = this;
    platform::Engine::DontDestroyOnLoad(game_object);
    Init();
    // The testers' console lives on the root, after the services it shows.
    for (const Part& part : parts)
        if (part.attach) part.attach(*game_object);
}

void Pebblin::Start() {
    if (duplicate) platform::Engine::Destroy(game_object);
}

void Pebblin::LateUpdate(float dt) {
    if (instance != this) return;
    Step(dt);
}

void Pebblin::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    adOverlay = nullptr;
}

std::string Pebblin::StartLine() {
    return "Bundle ID: " + SystemUtils::GetBundleID() + ", platform: " + platform::Device::Platform() +
           ", package version: " + PACKAGE_VERSION;
}

void Pebblin::Init() {
    platform::Log::Info(StartLine());
    // First: what an earlier launch left starts on its way, and the store's
    // own error reports have somewhere to wait.
    Outbox::Shared().Open(platform::DataDirectory::File(Outbox::FILE_NAME));
    // No address leaves the game before a grown-up answered the question.
    ParentalGate::GuardTheBrowser();
    SavedData::Init();
    AppConfig::Init();
    ABTesting::Init();
    // The ad services, then the analytics clients.
    for (const Part& part : parts)
        if (part.init) part.init();
    Utils::Debug::SDKDebug::InitDebugService(Utils::Debug::ServiceName::StatsTracker);
}

void Pebblin::Step(double dt) {
    SavedData::Update(dt);
    // Finished transfers reach the configuration and the analytics clients.
    platform::Http::Poll();
    AppConfig::Update(dt);
    // Answers to what was sent, and the messages whose back-off ran out.
    Outbox::Shared().Update(platform::Time::unscaled_delta_time);
    ABTesting::Update();
    // Native callbacks reach the game before the ad layer looks at its services.
    platform::SimulatedAdNetwork::Update(platform::Time::unscaled_delta_time);
    platform::PebblinHostBridge::Update(platform::Time::unscaled_delta_time);
    platform::MainThreadQueue::Drain();
    // The ad services, then the analytics clients (what waited for the
    // privacy answers goes once they are stored).
    for (const Part& part : parts)
        if (part.step) part.step(dt);
    SetOverlay(std::any_of(parts.begin(), parts.end(), [](const Part& p) { return p.covers_screen && p.covers_screen(); }));
}

void Pebblin::SetOverlay(bool active) {
    if (adOverlay && adOverlay->ActiveSelf() != active) adOverlay->SetActive(active);
}

void Pebblin::Reset() {
    instance = nullptr;
    adOverlay = nullptr;
}

void Pebblin::OnApplicationQuit() {
    SavedData::Save();
    SendWhatWaits();
}

void Pebblin::OnApplicationPause(bool paused) {
    for (const Part& part : parts)
        if (part.pause) part.pause(paused);
    // A paused app may never come back.
    if (paused) SendWhatWaits();
}

void Pebblin::SendWhatWaits() {
    if (!instance) return;
    // What the parts still hold that may go now reaches the outbox first.
    for (const Part& part : parts)
        if (part.release) part.release();
    const long ms = platform::Settings::GetInteger("outbox_flush_ms", Outbox::DEFAULT_FLUSH_MS, 0, 10000);
    Outbox::Shared().Flush(ms / 1000.0);
}

}  // namespace Pebblin
