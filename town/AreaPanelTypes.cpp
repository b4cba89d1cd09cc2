/*
 * Ties text names to members of AreaUI, AreaSelectionUI and MapUIButtons, so that content can fill
 * their fields and call their operations by name. A string does not follow a rename of its C++
 * member, so the two have to be changed with care for content that uses the name.
 */
#include "town/AreaPanelTypes.h"

#include "levelflow/StarsLockPopUp.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "town/AreaSelectionUI.h"
#include "town/AreaUI.h"
#include "town/MapUIButtons.h"

namespace town {

using platform::TypeBuilder;

void RegisterAreaPanelTypes() {
    // The star counts are left out because RefreshInfo works them out anew on each call.
    TypeBuilder<AreaUI>("AreaUI")
        .Field("mapType", &AreaUI::mapType)
        .Field("enterButton", &AreaUI::enterButton)
        .Field("playButton", &AreaUI::playButton)
        .Field("lockedButton", &AreaUI::lockedButton)
        .Field("locationIcon", &AreaUI::locationIcon)
        .Field("starIcon", &AreaUI::starIcon)
        .Field("mapProgress", &AreaUI::mapProgress)
        .Field("not_enough_stars_popup", &AreaUI::not_enough_stars_popup)
        .Operation("RefreshInfo", &AreaUI::RefreshInfo)
        .Operation("ShowNotEnoughtStars", &AreaUI::ShowNotEnoughtStars);
    // The animator is not listed: LookUp takes it from the panel's own object.
    TypeBuilder<AreaSelectionUI>("AreaSelectionUI")
        .Field("garageButtonUI", &AreaSelectionUI::garageButtonUI)
        .Field("levelsButtonUI", &AreaSelectionUI::levelsButtonUI)
        .Field("backButtonUI", &AreaSelectionUI::backButtonUI)
        .Field("areas", &AreaSelectionUI::areas)
        .Operation("Close", &AreaSelectionUI::Close);
    TypeBuilder<MapUIButtons>("MapUIButtons")
        .Field("buttons_to_hide_cont", &MapUIButtons::buttons_to_hide_cont)
        .Field("hand_pointer_buildMap", &MapUIButtons::hand_pointer_buildMap)
        .Operation("EnterGarage", &MapUIButtons::EnterGarage)
        .Operation("GoToMapBuilder", &MapUIButtons::GoToMapBuilder)
        .Operation("OpenMapSelect", &MapUIButtons::OpenMapSelect);
}

}  // namespace town
