/*
 * Ties the string names used by content to members of five build map components, one TypeBuilder
 * chain per type. Fields are given as member pointers and operations as method pointers, so a
 * member can be renamed in C++ without touching content as long as its string stays the same. No
 * component is created here.
 */
#include "town/BuildMapTypes.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "town/BuildButton.h"
#include "town/BuildingCard.h"
#include "town/BuildingMapUI.h"
#include "town/BuildingPlaceholder.h"
#include "town/CinematicOrbit.h"

namespace town {

using platform::TypeBuilder;

void RegisterBuildMapTypes() {
    // Members that the code fills in at run time, such as buildingPlaceholders, m_levelMap and
    // canvas, are left out because Start looks them up itself.
    TypeBuilder<BuildingMapUI>("BuildingMapUI")
        .Field("saturationOffSprite", &BuildingMapUI::saturationOffSprite)
        .Field("saturationOnSprite", &BuildingMapUI::saturationOnSprite)
        .Field("selectionUI", &BuildingMapUI::selectionUI)
        .Field("closeButton", &BuildingMapUI::closeButton)
        .Field("buildParticle", &BuildingMapUI::buildParticle)
        .Field("cinematicCamera", &BuildingMapUI::cinematicCamera)
        .Field("buildingIcon", &BuildingMapUI::buildingIcon)
        .Operation("CloseSelection", &BuildingMapUI::CloseSelection);
    TypeBuilder<BuildingPlaceholder>("BuildingPlaceholder")
        .Operation("OnPlaceholderEnter", &BuildingPlaceholder::OnPlaceholderEnter);
    TypeBuilder<BuildButton>("BuildButton")
        .Field("buildingToBuild", &BuildButton::buildingToBuild)
        .Field("buildingCost", &BuildButton::buildingCost)
        .Field("costPlaceholderImage", &BuildButton::costPlaceholderImage)
        .Field("not_enought_coins_popup", &BuildButton::not_enought_coins_popup)
        .Field("coinsText", &BuildButton::coinsText)
        .Operation("Build", &BuildButton::Build);
    // The card's button pointer has no field here: BuildingCard::Collect takes the BuildButton
    // from the card's own object when the pointer is null.
    TypeBuilder<BuildingCard>("BuildingCard")
        .Field("picture", &BuildingCard::picture)
        .Field("lock_icon", &BuildingCard::lock_icon)
        .Field("built_tick", &BuildingCard::built_tick)
        .Field("background", &BuildingCard::background)
        .Field("price_label", &BuildingCard::price_label);
    TypeBuilder<CinematicOrbit>("CinematicOrbit").Field("degrees_per_second", &CinematicOrbit::degrees_per_second);
}

}  // namespace town
