/*
 * Gives five component classes their text names, and their fields and operations names tied to
 * member pointers. Data that refers to a component by text depends on these strings, while the C++
 * members behind them can be renamed freely.
 */
#include "levelflow/LevelflowTypes.h"

#include "board/HintMoves.h"
#include "board/MoveCounter.h"
#include "levelflow/CompletedScreen.h"
#include "levelflow/GameManager.h"
#include "levelflow/ProgressCont.h"
#include "levelflow/SceneLink.h"
#include "levelflow/TransitionCurtain.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace levelflow {

using platform::TypeBuilder;

// Has to run before anything looks these types up by name.
void RegisterLevelflowTypes() {
    TypeBuilder<SceneLink>("SceneLink").Field("scene", &SceneLink::scene).Operation("Open", &SceneLink::Open);
    // LevelSim finds the restart button by the operation name RestartLevel, so that string must
    // match the one it searches for.
    TypeBuilder<GameManager>("GameManager")
        .Field("current_map", &GameManager::current_map)
        .Field("transition_animator", &GameManager::transition_animator)
        .Field("finish_konfeti", &GameManager::finish_konfeti)
        .Field("complete_gui", &GameManager::complete_gui)
        .Field("slide_sound", &GameManager::slide_sound)
        .Field("truck_comes_sound", &GameManager::truck_comes_sound)
        .Field("truck_exit_sound", &GameManager::truck_exit_sound)
        .Field("bump_sound", &GameManager::bump_sound)
        .Field("land_sound", &GameManager::land_sound)
        .Field("click_sound", &GameManager::click_sound)
        .Field("win_sound", &GameManager::win_sound)
        .Field("moves_counter", &GameManager::moves_counter)
        .Field("level_label", &GameManager::level_label)
        .Field("home_made", &GameManager::home_made)
        .Field("home_scene", &GameManager::home_scene)
        .Operation("LoadScene", &GameManager::LoadScene)
        .Operation("RestartLevel", &GameManager::RestartLevel)
        .Operation("NextLevel", &GameManager::NextLevel)
        .Operation("BackToMap", &GameManager::BackToMap)
        .Operation("BackToStartMenu", &GameManager::BackToStartMenu)
        .Operation("Madeamove", &GameManager::Madeamove)
        .Operation("PlayClick", &GameManager::PlayClick);
    // The Undo name is shared with LevelSim too, which falls back to searching click actions for
    // it when no pause screen offers an undo button.
    TypeBuilder<CompletedScreen>("CompletedScreen")
        .Field("undo_button_obj", &CompletedScreen::undo_button_obj)
        .Field("home_button", &CompletedScreen::home_button)
        .Field("pause_level_text", &CompletedScreen::pause_level_text)
        .Field("hint_moves", &CompletedScreen::hint_moves)
        .Operation("Undo", &CompletedScreen::Undo);
    TypeBuilder<TransitionCurtain>("TransitionCurtain")
        .Field("animator", &TransitionCurtain::animator)
        .Field("curtain", &TransitionCurtain::curtain)
        .Field("fade_time", &TransitionCurtain::fade_time);
    // The registered name coins_label differs from the member coin_text; text data must use the
    // former.
    TypeBuilder<ProgressCont>("ProgressCont").Field("coins_label", &ProgressCont::coin_text);
}

}  // namespace levelflow
