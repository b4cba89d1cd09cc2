/*
 * Keeps one component as `instance` and marks the simulated kit as initialized, from Awake or by a
 * direct Init. The kit's own flag decides whether Init has work, so a start made elsewhere leads
 * only to a warning.
 */
#include "analytics/FacebookWrapper.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/native/analytics/SimulatedAnalyticsKits.h"

namespace Pebblin {

void FacebookWrapper::RegisterType() {
    platform::TypeBuilder<FacebookWrapper>("FacebookWrapper")
        .Field("init_on_awake", &FacebookWrapper::init_on_awake)
        .Field("app_id", &FacebookWrapper::app_id);
}

void FacebookWrapper::Awake() {
    // A second component leaves before it touches `instance` or starts the kit.
    if (instance && instance != this) {
        platform::Engine::Destroy(this);
        return;
    }
    instance = this;
    if (init_on_awake) Init();
}

void FacebookWrapper::OnDestroy() {
    // A duplicate's destruction must not clear the live component's pointer.
    if (instance == this) instance = nullptr;
}

void FacebookWrapper::Init() {
    if (platform::SimulatedFacebookKit::IsInitialized()) {
        platform::Log::Warning("Facebook is already initialized!");
        return;
    }
    platform::Log::Info("Initializing facebook with id: " + app_id);
    // The desktop stand-in is up as soon as it is asked to start.
    platform::SimulatedFacebookKit::SetInitialized(true);
}

}  // namespace Pebblin
