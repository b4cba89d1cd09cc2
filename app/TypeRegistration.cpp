/*
 * Registers the component types of the engine layer and the game in one place, and joins the ad,
 * analytics and console parts to the services root.
 */
#include "app/Commands.h"
#include "app/Runtime.h"

#include "ads/AdsRootPart.h"
#include "ads/PanelAdController.h"
#include "ads/PebblinAds.h"
#include "services/Pebblin.h"
#include "analytics/AnalyticsRootPart.h"
#include "analytics/FacebookWrapper.h"
#include "analytics/PerformanceMonitor.h"
#include "analytics/SceneFPSTracker.h"
#include "app/demo/DemoComponents.h"
#include "console/ConsoleRootPart.h"
#include "console/DebugConsole.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Animator.h"
#include "platform/core/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiSystem.h"
#include "services/PebblinTools.h"
#include "services/ParentalGate.h"
#include "services/ParentalGateButtonLock.h"
#include "services/PrivacyAndConsentController.h"
#include "services/PrivacyPolicyCallbacks.h"
#include "services/PrivacyPolicyPopupController.h"
#include "ads/WaitForPrivacySettingsCaller.h"
#include "town/BuildMapTypes.h"
#include "town/GarageTypes.h"
#include "world/SceneryTypes.h"
#include "world/LifeTypes.h"
#include "workshop/WorkshopTypes.h"

namespace app {

// Start calls this before StartServices or a scene load builds objects from content. A new
// component type needs its registration added here or in one of the group functions. No record of
// earlier calls is kept, so a second Start in the same process repeats them all.
void RegisterAllTypes() {
    platform::Camera::RegisterType();
    platform::Animator::RegisterType();
    platform::AudioSource::RegisterType();
    platform::RegisterUiTypes();
    platform::RegisterPhysicsTypes();
    // The demonstration types are registered in every run, so the demo scene can be opened like
    // any other, without a switch.
    RegisterDemoTypes();
    RegisterRenderTypes();
    RegisterGameTypes();
    PebblinAds::RegisterType();
    Pebblin::PanelAdController::RegisterType();
    Pebblin::PebblinTools::RegisterType();
    Pebblin::SceneFPSTracker::RegisterType();
    Pebblin::FacebookWrapper::RegisterType();
    PerformanceMonitor::RegisterType();
    town::RegisterBuildMapTypes();
    town::RegisterGarageTypes();
    workshop::RegisterWorkshopTypes();
    world::RegisterSceneryTypes();
    world::RegisterLifeTypes();
    // The tiers above the services root join it, in the order it runs them.
    Pebblin::AdsRootPart::Join();
    // Keep the order of these calls when adding a tier, since it sets the order in which the root
    // runs its parts. They are in place before StartServices can make a root, as that happens only
    // after this function returns.
    Pebblin::AnalyticsRootPart::Join();
    Pebblin::ConsoleRootPart::Join();
    Pebblin::Pebblin::RegisterType();
    Pebblin::Utils::Debug::Console::DebugConsole::RegisterType();
    WaitForPrivacySettingsCaller::RegisterType();
    PrivacyAndConsentController::RegisterType();
    Pebblin::PrivacyPolicyCallbacks::RegisterType();
    Pebblin::PrivacyPolicyPopupController::RegisterType();
    ParentalGate::RegisterType();
    ParentalGateButtonLock::RegisterType();
}

}  // namespace app
