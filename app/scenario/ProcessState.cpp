/*
 * Puts static fields of the game and its services back to fixed starting values, and sets the
 * switches that depend on the content and the settings. ScenarioContext::Start resets before the
 * runtime starts and applies the switches after it. The switches are applied again once setup
 * items or the intro may have changed what they rest on.
 */
#include "app/scenario/ProcessState.h"

#include "ads/AdServices.h"
#include "ads/AdsController.h"
#include "analytics/AnalyticsWrapper.h"
#include "app/Runtime.h"
#include "levelflow/DrivingGroup.h"
#include "levelflow/SettingsPopUp.h"
#include "levelflow/GameConfig.h"
#include "levelflow/GameManager.h"
#include "levelflow/Inputs.h"
#include "platform/content/Resources.h"
#include "platform/core/Settings.h"
#include "platform/native/DesktopAdOverlay.h"
#include "platform/native/FacebookAdSettingsKit.h"
#include "platform/native/SimulatedAdNetwork.h"
#include "services/AppConfig.h"

namespace app::scenario {

// Statics outlive a runtime that is stopped and started within one process, so a value left out
// here would carry over into the next launch.
void ResetProcessState() {
    levelflow::GameManager::in_transit = false;
    levelflow::GameManager::map_transit_from = 0;
    levelflow::GameConfig::driving_off = false;
    levelflow::Inputs::swiping_state = levelflow::Inputs::STATE_NOT_SWIPING;
    levelflow::Inputs::xPos_origin = levelflow::Inputs::xPos_current = 0;
    levelflow::Inputs::swiping_distance = levelflow::Inputs::swiping_treshold = 0;
    AdsController::scenes_count = 0;
    Pebblin::AdServices::Reset();
    Pebblin::AppConfig::Reset();
    platform::SimulatedAdNetwork::Reset();
    platform::DesktopAdOverlay::Reset();
    platform::FacebookAdSettingsKit::Reset();
    AnalyticsWrapper::Reset();
}

// Needs a started runtime, because the path of build index 2 comes from its content.
void ApplyContentSwitches() {
    // Without the area maps in the content the open world is off, so a won
    // level leads to the next one instead of to a missing map.
    levelflow::DrivingGroup::Decide(!platform::Resources::Exists(Runtime::Content().PathOfBuildIndex(2)) ||
                                    platform::Settings::GetString("test_driving", "on") == "off");
    levelflow::SettingsPopUp::ApplySavedSettings();
}

}  // namespace app::scenario
