/*
 * Describes the reward components to the type system, one TypeBuilder chain per class, so content
 * can fill their fields and call their operations by name. Each chain pairs a text name with a
 * member pointer; the text is what content has to match, so a member can be renamed in code while
 * its text stays. Values that a component loads for itself, such as coin_number in ProgressCont,
 * have no entry.
 */
#include "levelflow/RewardTypes.h"

#include "board/HintMoves.h"
#include "board/MoveCounter.h"
#include "levelflow/AdMoreButton.h"
#include "levelflow/CoinFlying.h"
#include "levelflow/CompletedScreen.h"
#include "levelflow/CompletedStar.h"
#include "levelflow/HintButton.h"
#include "levelflow/ProgressCont.h"
#include "levelflow/ShopHintGUI.h"
#include "levelflow/TooglePersonalizedAds.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Button.h"

namespace levelflow {

using platform::TypeBuilder;

void RegisterRewardTypes() {
    // The compiler checks the member pointers but not the texts: a mistyped text still builds and
    // shows only when content uses the name.
    TypeBuilder<CompletedScreen>("CompletedScreen")
        .Field("stars_animators", &CompletedScreen::stars_animators)
        .Field("stars_animator", &CompletedScreen::stars_animator)
        .Field("coins_animator", &CompletedScreen::coins_animator)
        .Field("bonus_animator", &CompletedScreen::bonus_animator)
        .Field("move_counter", &CompletedScreen::move_counter)
        .Field("stars_count", &CompletedScreen::stars_count)
        .Field("coins_count", &CompletedScreen::coins_count)
        .Field("level_text", &CompletedScreen::level_text)
        .Field("pause_level_text", &CompletedScreen::pause_level_text)
        .Field("next_button", &CompletedScreen::next_button)
        .Field("restart_button", &CompletedScreen::restart_button)
        .Field("reward_button", &CompletedScreen::reward_button)
        .Field("no_thanks_button", &CompletedScreen::no_thanks_button)
        .Field("reward_starts_and_coins", &CompletedScreen::reward_starts_and_coins)
        .Field("reward_only_coins", &CompletedScreen::reward_only_coins)
        .Field("undo_button_obj", &CompletedScreen::undo_button_obj)
        .Field("home_button", &CompletedScreen::home_button)
        .Field("count_sound_object", &CompletedScreen::count_sound_object)
        .Field("hint_moves", &CompletedScreen::hint_moves)
        .Field("stars_bounce_step", &CompletedScreen::stars_bounce_step)
        .Field("star_sound", &CompletedScreen::star_sound)
        .Operation("GetReward", &CompletedScreen::GetReward)
        .Operation("NoThanks", &CompletedScreen::NoThanks)
        .Operation("BackToMap", &CompletedScreen::BackToMap)
        .Operation("BackToMapFromPause", &CompletedScreen::BackToMapFromPause)
        .Operation("RestartLevel", &CompletedScreen::RestartLevel)
        .Operation("Undo", &CompletedScreen::Undo)
        .Operation("LoadScene", &CompletedScreen::LoadScene);
    // The capital S in "empty_Star_sprite" is part of the registered name, so content has to spell
    // it the same way.
    TypeBuilder<CompletedStar>("CompletedStar")
        .Field("image", &CompletedStar::image)
        .Field("empty_Star_sprite", &CompletedStar::empty_Star_sprite)
        .Field("full_star_sprite", &CompletedStar::full_star_sprite)
        .Operation("Fill", &CompletedStar::Fill);
    // coin_text is registered under two names, "coin_text" and "coins_label", which write the same
    // pointer; if content gives both, the one applied last wins. audio_source and animator have no
    // entry: Start adds an audio source if none is set, and Awake looks the animator up on its own
    // object.
    TypeBuilder<ProgressCont>("ProgressCont")
        .Field("coin_text", &ProgressCont::coin_text)
        .Field("coins_label", &ProgressCont::coin_text)
        .Field("star_text", &ProgressCont::star_text)
        .Field("coin_animator", &ProgressCont::coin_animator)
        .Field("star_animator", &ProgressCont::star_animator)
        .Field("coin_icon_transform", &ProgressCont::coin_icon_transform)
        .Field("star_icon_transform", &ProgressCont::star_icon_transform)
        .Field("flying_coin", &ProgressCont::flying_coin)
        .Field("flying_star", &ProgressCont::flying_star)
        .Field("flying_coin_sound", &ProgressCont::flying_coin_sound)
        .Field("collect_coin_sound", &ProgressCont::collect_coin_sound);
    // "max_aplitude" follows the member's spelling; changing only the text would cut off content
    // that uses it.
    TypeBuilder<CoinFlying>("CoinFlying")
        .Field("target", &CoinFlying::target)
        .Field("is_star", &CoinFlying::is_star)
        .Field("fly_time", &CoinFlying::fly_time)
        .Field("max_aplitude", &CoinFlying::max_aplitude);
    TypeBuilder<HintButton>("HintButton")
        .Field("hint_icon_on", &HintButton::hint_icon_on)
        .Field("hint_icon_off", &HintButton::hint_icon_off)
        .Field("hint_icon_ad", &HintButton::hint_icon_ad)
        .Field("hint_count_text", &HintButton::hint_count_text)
        .Field("hint_moves", &HintButton::hint_moves)
        .Operation("ToggleHint", &HintButton::ToggleHint);
    // UpdateHint is offered as an operation because the component refreshes itself only in
    // OnEnable; a label that stays enabled needs a call from elsewhere once the stock has changed.
    TypeBuilder<ShopHintGUI>("ShopHintGUI")
        .Field("hint_count_text", &ShopHintGUI::hint_count_text)
        .Operation("UpdateHint", &ShopHintGUI::UpdateHint);
    // Callback is a UiEvent rather than a plain value, so it brings its own two functions: the
    // first parses it from JSON and passes on the result of Parse, the second runs Remap on it
    // with the given table.
    TypeBuilder<AdMoreButton>("AdMoreButton")
        .Field("reward_count", &AdMoreButton::reward_count)
        .Field("type", &AdMoreButton::type)
        .Field("button", &AdMoreButton::button)
        .CustomField(
            "Callback",
            [](AdMoreButton& b, const nlohmann::json& j, platform::FieldSetContext& ctx) { return platform::UiEvent::Parse(b.Callback, j, ctx); },
            [](AdMoreButton& b, const platform::fields::RemapTable& t) { b.Callback.Remap(t); })
        .Operation("GetReward", &AdMoreButton::GetReward);
    TypeBuilder<TooglePersonalizedAds>("TooglePersonalizedAds").Field("toggle_button", &TooglePersonalizedAds::toggle_button);
}

}  // namespace levelflow
