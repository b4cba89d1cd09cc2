/*
 * Registers the component under its type name and, when it awakes, makes one static call, keeping
 * no state.
 */
#include "ads/WaitForPrivacySettingsCaller.h"

#include "ads/AdServices.h"
#include "platform/core/TypeBuilder.h"

void WaitForPrivacySettingsCaller::RegisterType() {
    platform::TypeBuilder<WaitForPrivacySettingsCaller>("WaitForPrivacySettingsCaller");
}

void WaitForPrivacySettingsCaller::Awake() {
    Pebblin::AdServices::WaitForPrivacySettings(false);
}
