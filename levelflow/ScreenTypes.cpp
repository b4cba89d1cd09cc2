/*
 * Pairs each screen class with a string name, and chosen fields and methods with names of their
 * own, in one chained TypeBuilder statement per class. The statements pass member pointers rather
 * than objects, so no screen is created here. Members left out, such as
 * PopUpWindow::wait_for_animation or SettingsPopUp::wired, are run-time state that starts from its
 * initializer in the header. Where a pop-up inherits a member from PopUpWindow, a cast restates it
 * as a member of the pop-up's own class.
 */
#include "levelflow/ScreenTypes.h"

#include "levelflow/BonusLevelGUI.h"
#include "levelflow/IntroScene.h"
#include "levelflow/IntroTruck.h"
#include "levelflow/LevelSelectionButton.h"
#include "levelflow/LevelSelectionScreen.h"
#include "levelflow/LevelTitleGUI.h"
#include "levelflow/PopUpWindow.h"
#include "levelflow/RewardScreenGUI.h"
#include "levelflow/SettingsPopUp.h"
#include "levelflow/SuitcaseAnimator.h"
#include "levelflow/SwitchLook.h"
#include "levelflow/StarsLockPopUp.h"
#include "levelflow/StartScreenGUI.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiElement.h"

namespace levelflow {

using platform::TypeBuilder;

// Each builder is a temporary that lives until its semicolon, so a new field or operation has to
// join the chain before it. The quoted name is separate from the C++ identifier: renaming a member
// in C++ leaves the registered name as it was.
void RegisterScreenTypes() {
    TypeBuilder<BonusLevelGUI>("BonusLevelGUI")
        .Field("m_hiddenLevel", &BonusLevelGUI::m_hiddenLevel)
        .Field("m_cont", &BonusLevelGUI::m_cont)
        .Field("m_levelText", &BonusLevelGUI::m_levelText)
        .Field("m_stars", &BonusLevelGUI::m_stars)
        .Field("m_starLocked", &BonusLevelGUI::m_starLocked)
        .Field("m_starUnlocked", &BonusLevelGUI::m_starUnlocked)
        .Field("m_player", &BonusLevelGUI::m_player)
        .Field("m_animator", &BonusLevelGUI::m_animator)
        .Operation("PlayLevel", &BonusLevelGUI::PlayLevel);
    // The animator is not registered: Start fetches it from the same object when it is null.
    // SetGUIIdle, ClaimReward, AdOpen and OpenAnotherUI get no operation name here either.
    TypeBuilder<RewardScreenGUI>("RewardScreenGUI")
        .Field("suitcase", &RewardScreenGUI::suitcase)
        .Operation("ExitScene", &RewardScreenGUI::ExitScene);
    TypeBuilder<SuitcaseAnimator>("SuitcaseAnimator")
        .Field("suitcase_animator", &SuitcaseAnimator::suitcase_animator)
        .Field("money_animators", &SuitcaseAnimator::money_animators)
        .Field("reward_screen_gui", &SuitcaseAnimator::reward_screen_gui)
        .Field("shine_particle", &SuitcaseAnimator::shine_particle)
        .Field("stars_particle", &SuitcaseAnimator::stars_particle)
        .Field("sparcle_particle", &SuitcaseAnimator::sparcle_particle)
        .Field("stars_flow_particle", &SuitcaseAnimator::stars_flow_particle)
        .Field("openAnotherButton", &SuitcaseAnimator::openAnotherButton)
        .Field("openAnotherButtonField", &SuitcaseAnimator::openAnotherButtonField)
        .Operation("OpenSuitcase", &SuitcaseAnimator::OpenSuitcase)
        .Operation("TriggerMoneyPop", &SuitcaseAnimator::TriggerMoneyPop)
        .Operation("SuitcaseIdle", &SuitcaseAnimator::SuitcaseIdle);
    TypeBuilder<IntroScene>("IntroScene").Field("audio_source", &IntroScene::audio_source);
    // UpdateTruck is also called directly, by StartScreenGUI::Update once the garage closes.
    TypeBuilder<IntroTruck>("IntroTruck").Field("trucks_skins", &IntroTruck::trucks_skins).Operation("UpdateTruck", &IntroTruck::UpdateTruck);
    // No casts are needed, as animator, Show and Hide are declared in PopUpWindow itself. Show and
    // Hide are virtual, so a pointer taken here still calls the override of the object it is used
    // on.
    TypeBuilder<PopUpWindow>("PopUpWindow")
        .Field("animator", &PopUpWindow::animator)
        .Operation("Show", &PopUpWindow::Show)
        .Operation("Hide", &PopUpWindow::Hide);
    // StarsLockPopUp declares none of animator, Show and Hide, so &StarsLockPopUp::Show has the
    // type void (PopUpWindow::*)(). The casts turn such pointers into StarsLockPopUp members,
    // matching the builder's class. InitAndShow, which takes a text, is not registered.
    TypeBuilder<StarsLockPopUp>("StarsLockPopUp")
        .Field("animator", static_cast<platform::Animator* StarsLockPopUp::*>(&StarsLockPopUp::animator))
        .Field("message", &StarsLockPopUp::message)
        .Operation("Show", static_cast<void (StarsLockPopUp::*)()>(&StarsLockPopUp::Show))
        .Operation("Hide", static_cast<void (StarsLockPopUp::*)()>(&StarsLockPopUp::Hide));
    // Here only animator and Hide are inherited; Show is overridden, so its cast changes nothing.
    // The setters get no operation, because Awake connects each toggle to its setter. The hand
    // icons are named by side instead of on and off: the right one is the look for on.
    TypeBuilder<SettingsPopUp>("SettingsPopUp")
        .Field("animator", static_cast<platform::Animator* SettingsPopUp::*>(&SettingsPopUp::animator))
        .Field("sound_toggle", &SettingsPopUp::sound_toggle)
        .Field("sound_on_icon", &SettingsPopUp::sound_on_icon)
        .Field("sound_off_icon", &SettingsPopUp::sound_off_icon)
        .Field("music_toggle", &SettingsPopUp::music_toggle)
        .Field("music_on_icon", &SettingsPopUp::music_on_icon)
        .Field("music_off_icon", &SettingsPopUp::music_off_icon)
        .Field("motion_toggle", &SettingsPopUp::motion_toggle)
        .Field("motion_on_icon", &SettingsPopUp::motion_on_icon)
        .Field("motion_off_icon", &SettingsPopUp::motion_off_icon)
        .Field("hand_toggle", &SettingsPopUp::hand_toggle)
        .Field("hand_left_icon", &SettingsPopUp::hand_left_icon)
        .Field("hand_right_icon", &SettingsPopUp::hand_right_icon)
        .Operation("Show", static_cast<void (SettingsPopUp::*)()>(&SettingsPopUp::Show))
        .Operation("Hide", static_cast<void (SettingsPopUp::*)()>(&SettingsPopUp::Hide));
    TypeBuilder<SwitchLook>("SwitchLook")
        .Field("toggle", &SwitchLook::toggle)
        .Field("on_look", &SwitchLook::on_look)
        .Field("off_look", &SwitchLook::off_look);
    TypeBuilder<LevelTitleGUI>("LevelTitleGUI")
        .Field("title", &LevelTitleGUI::title)
        .Field("stars_count", &LevelTitleGUI::stars_count)
        .Field("star_image", &LevelTitleGUI::star_image);
    TypeBuilder<LevelSelectionButton>("LevelSelectionButton")
        .Field("bg_image", &LevelSelectionButton::bg_image)
        .Field("star_images", &LevelSelectionButton::star_images)
        .Field("full_star_sprite", &LevelSelectionButton::full_star_sprite)
        .Field("empty_star_sprite", &LevelSelectionButton::empty_star_sprite)
        .Field("locked_bg_sprite", &LevelSelectionButton::locked_bg_sprite)
        .Field("stars_locked_bg_sprite", &LevelSelectionButton::stars_locked_bg_sprite)
        .Field("level_text", &LevelSelectionButton::level_text)
        .Field("button", &LevelSelectionButton::button)
        .Field("lock_obj", &LevelSelectionButton::lock_obj)
        .Field("missing_stars_text", &LevelSelectionButton::missing_stars_text)
        .Field("lock_button", &LevelSelectionButton::lock_button)
        .Operation("LoadLevel", &LevelSelectionButton::LoadLevel)
        .Operation("ShowNotEnoughtPopup", &LevelSelectionButton::ShowNotEnoughtPopup);
    // The casts give animator, Show and Hide the type of LevelSelectionScreen members whichever
    // class declares them, and would pick the versions without parameters among overloads.
    // LoadNextLevel and EnterGarage are also called directly from StartScreenGUI.
    TypeBuilder<LevelSelectionScreen>("LevelSelectionScreen")
        .Field("animator", static_cast<platform::Animator* LevelSelectionScreen::*>(&LevelSelectionScreen::animator))
        .Field("level_button", &LevelSelectionScreen::level_button)
        .Field("level_title_gui", &LevelSelectionScreen::level_title_gui)
        .Field("buttons_cont", &LevelSelectionScreen::buttons_cont)
        .Field("stars_popup", &LevelSelectionScreen::stars_popup)
        .Operation("Show", static_cast<void (LevelSelectionScreen::*)()>(&LevelSelectionScreen::Show))
        .Operation("Hide", static_cast<void (LevelSelectionScreen::*)()>(&LevelSelectionScreen::Hide))
        .Operation("LoadNextLevel", &LevelSelectionScreen::LoadNextLevel)
        .Operation("EnterGarage", &LevelSelectionScreen::EnterGarage);
    // fog_off and fog_was_on are left out, as EnterGarage and Update keep them between themselves.
    // The six menu objects may be null, since ShowUI skips a null one; level_selection_screen and
    // truck are checked before use as well.
    TypeBuilder<StartScreenGUI>("StartScreenGUI")
        .Field("start_btn", &StartScreenGUI::start_btn)
        .Field("garage_btn", &StartScreenGUI::garage_btn)
        .Field("level_btn", &StartScreenGUI::level_btn)
        .Field("logo", &StartScreenGUI::logo)
        .Field("settings_btn", &StartScreenGUI::settings_btn)
        .Field("workshop_btn", &StartScreenGUI::workshop_btn)
        .Field("level_selection_screen", &StartScreenGUI::level_selection_screen)
        .Field("truck", &StartScreenGUI::truck)
        .Operation("StartGame", &StartScreenGUI::StartGame)
        .Operation("EnterGarage", &StartScreenGUI::EnterGarage)
        .Operation("ShowLevels", &StartScreenGUI::ShowLevels);
}

}  // namespace levelflow
