#include "world/WorldTypes.h"

#include "board/TutorialButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "world/CameraDamp.h"
#include "world/CharacterControl.h"
#include "world/LevelButtonGUI.h"
#include "world/LevelEntry.h"
#include "world/LevelMap.h"
#include "world/MaskableObject.h"
#include "world/AreaSelection.h"

namespace world {

using platform::TypeBuilder;

void RegisterWorldTypes() {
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
