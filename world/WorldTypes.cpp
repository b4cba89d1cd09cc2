/*
 * Sets up the open world in one call: it installs the level flow's host, then registers the truck,
 * camera, cargo, mission and level map components by name. Each chain lists the members that are
 * open to data, and Operation does the same for methods that can be called by name. Several public
 * members are not listed, so a new member that data should set has to be added to its chain here
 * as well as to its class.
 */
#include "world/WorldTypes.h"

#include "board/TutorialButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "world/CameraDamp.h"
#include "world/CargoBox.h"
#include "world/CargoManager.h"
#include "world/MissionManager.h"
#include "world/MissionPanel.h"
#include "world/MissionTarget.h"
#include "world/CharacterControl.h"
#include "world/LevelButtonGUI.h"
#include "world/LevelEntry.h"
#include "world/LevelMap.h"
#include "world/MaskableObject.h"
#include "world/OpenWorldHost.h"
#include "world/AreaSelection.h"

namespace world {

using platform::TypeBuilder;

void RegisterWorldTypes() {
    // Gives this function an effect beyond the type names, as it sets the host that the level flow
    // calls. Calling it again stores the same object.
    OpenWorldHost::Install();
    // This is also the type OpenWorldHost looks for in the scene when the truck's singleton is not
    // set. The quoted names mix several spellings and must stay as they are to match data that
    // uses them.
    TypeBuilder<CharacterControl>("CharacterControl")
        .Field("trucks_skins", &CharacterControl::trucks_skins)
        .Field("isInputEnabled", &CharacterControl::isInputEnabled)
        .Field("boat_swimming_animator", &CharacterControl::boat_swimming_animator)
        .Field("look_transform", &CharacterControl::look_transform)
        .Field("arrow_transform", &CharacterControl::arrow_transform)
        .Field("target_transform", &CharacterControl::target_transform)
        .Field("crops_destruction_particle", &CharacterControl::crops_destruction_particle)
        .Field("teselation_mask", &CharacterControl::teselation_mask)
        .Field("waterRipple", &CharacterControl::waterRipple)
        .Field("truck_idle_sound", &CharacterControl::truck_idle_sound)
        .Field("truck_drive_sound", &CharacterControl::truck_drive_sound)
        .Field("truck_stop_sound", &CharacterControl::truck_stop_sound);
    TypeBuilder<CameraDamp>("CameraDamp")
        .Field("maskCamera", &CameraDamp::maskCamera)
        .Field("layer_mask", &CameraDamp::layer_mask)
        .Field("target", &CameraDamp::target)
        .Field("curve", &CameraDamp::curve)
        .Field("walls_texture", &CameraDamp::walls_texture);
    // MissionPanel counts a box as loaded while its state is CargoBox::STATE_EQUIPED, so a state
    // set through this field also decides how many icons are filled.
    TypeBuilder<CargoBox>("CargoBox")
        .Field("state", &CargoBox::state)
        .Field("meshes", &CargoBox::meshes)
        .Field("linematerial", &CargoBox::linematerial);
    TypeBuilder<CargoManager>("CargoManager")
        .Field("base_transform", &CargoManager::base_transform)
        .Field("pick_up_sound", &CargoManager::pick_up_sound)
        .Operation("DeliverCargo", &CargoManager::DeliverCargo)
        .Operation("DropCargo", &CargoManager::DropCargo);
    // The order of box_icons is the order in which they fill, starting at index 0. A null entry is
    // skipped when drawing but still counts as an icon, so it leaves a gap in the row. The manager
    // is not a field: the panel takes it from its own object in Start, so both components must sit
    // on the same one.
    TypeBuilder<MissionPanel>("MissionPanel")
        .Field("box_icons", &MissionPanel::box_icons)
        .Field("box_full_sprite", &MissionPanel::box_full_sprite)
        .Field("box_empty_sprite", &MissionPanel::box_empty_sprite);
    // Besides the references and sounds, this opens the progress of the orders to data: state,
    // deliver_timer, mission_num and cargo_num. The state is a plain number from the STATE_
    // constants, 0 to 4, and MissionPanel takes any value but 0 as a running order. The list of
    // boxes, the current target and the coin count are not registered. The class itself starts
    // cargo_num at 3, cargo_spacing at 1.6 and deliver_distance at 5.
    TypeBuilder<MissionManager>("MissionManager")
        .Field("timer_text", &MissionManager::timer_text)
        .Field("cargo_count", &MissionManager::cargo_count)
        .Field("coin_text", &MissionManager::coin_text)
        .Field("coin_animator", &MissionManager::coin_animator)
        .Field("coin_icon_transform", &MissionManager::coin_icon_transform)
        .Field("flying_coin", &MissionManager::flying_coin)
        .Field("flying_coin_sound", &MissionManager::flying_coin_sound)
        .Field("collect_coin_sound", &MissionManager::collect_coin_sound)
        .Field("bell_sound", &MissionManager::bell_sound)
        .Field("mission_targets", &MissionManager::mission_targets)
        .Field("mission_start_target", &MissionManager::mission_start_target)
        .Field("cargo_template", &MissionManager::cargo_template)
        .Field("cargo_spacing", &MissionManager::cargo_spacing)
        .Field("deliver_distance", &MissionManager::deliver_distance)
        .Field("state", &MissionManager::state)
        .Field("deliver_timer", &MissionManager::deliver_timer)
        .Field("mission_num", &MissionManager::mission_num)
        .Field("cargo_num", &MissionManager::cargo_num)
        .Operation("CargoDelivered", &MissionManager::CargoDelivered)
        .Operation("DeliveryFailed", &MissionManager::DeliveryFailed);
    // Only the look is open to data; char_transform and player_transform are public as well but
    // have no registered name.
    TypeBuilder<MissionTarget>("MissionTarget")
        .Field("char_animator", &MissionTarget::char_animator)
        .Field("mesh_renderer", &MissionTarget::mesh_renderer)
        .Field("materials", &MissionTarget::materials);
    // Registered by name alone, with no fields or operations.
    TypeBuilder<MaskableObject>("MaskableObject");
    TypeBuilder<LevelEntry>("LevelEntry")
        .Field("leave_point", &LevelEntry::leave_point)
        .Field("entry_point", &LevelEntry::entry_point)
        .Field("areaSelection", &LevelEntry::areaSelection);
    TypeBuilder<LevelButtonGUI>("LevelButtonGUI")
        .Field("level_text", &LevelButtonGUI::level_text)
        .Field("stars_images", &LevelButtonGUI::stars_images)
        .Field("active_star", &LevelButtonGUI::active_star)
        .Field("inactive_star", &LevelButtonGUI::inactive_star)
        .Field("button_animator", &LevelButtonGUI::button_animator)
        .Field("tutorial", &LevelButtonGUI::tutorial)
        .Field("play_text_obj", &LevelButtonGUI::play_text_obj)
        .Field("play_again_text_obj", &LevelButtonGUI::play_again_text_obj)
        .Field("play_button", &LevelButtonGUI::play_button)
        .Field("body", &LevelButtonGUI::body)
        .Operation("PlayLevel", &LevelButtonGUI::PlayLevel);
    // SaveMapData can be reached in two ways: by name through this operation, and directly from
    // OpenWorldHost::SaveMap, which does nothing when no LevelMap is set as the current one. A
    // change to what it saves or when it may run affects both.
    TypeBuilder<LevelMap>("LevelMap")
        .Field("garage", &LevelMap::garage)
        .Field("truck_transform", &LevelMap::truck_transform)
        .Field("cam_transform", &LevelMap::cam_transform)
        .Field("house_konfeti", &LevelMap::house_konfeti)
        .Field("level_targets", &LevelMap::level_targets)
        .Field("drive_tutorial_con", &LevelMap::drive_tutorial_con)
        .Field("level_button_canvas_cont", &LevelMap::level_button_canvas_cont)
        .Field("level_button_template", &LevelMap::level_button_template)
        .Field("next_area", &LevelMap::next_area)
        .Field("first_plot", &LevelMap::first_plot)
        .Operation("ShowLevelTarget", &LevelMap::ShowLevelTarget)
        .Operation("SaveMapData", &LevelMap::SaveMapData);
}

}  // namespace world
