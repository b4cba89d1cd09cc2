/*
 * Runs the truck showroom: it fades the showroom picture in and out, lets the player swipe between
 * trucks, and unlocks, selects and stores them. SetActiveGarage sets a target state and colour,
 * and Update moves towards them frame by frame, showing the panel only once the fade has finished.
 * Entry i of truck_skins.trucks describes the object at all_trucks[i], and current_truck_index
 * points into both. Coins are read from the preference store each time, and purchases go through
 * CoinPurchase::Make.
 */
#include "town/Garage.h"

#include <algorithm>
#include <cmath>

#include "analytics/AnalyticsWrapper.h"
#include "levelflow/GameManager.h"
#include "levelflow/Inputs.h"
#include "levelflow/ProgressCont.h"
#include "platform/content/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Motion.h"
#include "platform/core/Screen.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/SavedData.h"
#include "town/CoinPurchase.h"
#include "town/Truck.h"
#include "world/CharacterControl.h"

namespace town {

using world::CharacterControl;

namespace {
// Without a GameManager the area is -1.
int CurrentArea() { return levelflow::GameManager::itself ? levelflow::GameManager::itself->current_map : -1; }
int StoredCoins() { return platform::Preferences::GetInt(levelflow::ProgressCont::TOTAL_COINS_KEY, 0); }
}  // namespace

void Garage::Awake() { itself = this; }

void Garage::OnEnable() { world::GarageLink::showroom = this; }

// The shared pointers are cleared only if they still point here, so a showroom that has already
// taken over keeps its place.
void Garage::OnDisable() {
    if (world::GarageLink::showroom == this) world::GarageLink::showroom = nullptr;
    if (itself == this) {
        itself = nullptr;
        state = GARAGE_STATE_OFF;
        is_open_by_button = false;
    }
}

// Empty slots and objects without a Truck still get a default entry, which keeps the positions in
// line with all_trucks.
std::vector<TruckData> Garage::SceneTrucks() const {
    std::vector<TruckData> out;
    for (platform::GameObject* t : all_trucks) {
        const Truck* truck = t ? t->GetComponent<Truck>() : nullptr;
        out.push_back(truck ? truck->truck_data : TruckData{});
    }
    return out;
}

int Garage::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < all_trucks.size(); ++i)
        if (all_trucks[i] && all_trucks[i]->name == name) return static_cast<int>(i);
    return -1;
}

// Runs on the first SetActiveGarage and again whenever itself no longer points here, as after
// OnDisable. It therefore has to bear repeating: the render target is made anew only when its size
// is wrong, and the buttons are connected once.
void Garage::Init() {
    itself = this;
    game_object->SetActive(true);
    color_target = {1, 1, 1, 0};
    if (renderer_result) renderer_result->color = color_target;
    // The showroom camera draws at the screen's size, so its picture is not stretched.
    if (scene_renderer && !scene_renderer->target_texture.empty()) {
        platform::Texture* target = platform::Texture::Find(scene_renderer->target_texture);
        if (!target || !target->render_target || target->width != platform::Screen::width || target->height != platform::Screen::height)
            platform::Texture::CreateRenderTarget(scene_renderer->target_texture, platform::Screen::width, platform::Screen::height);
    }
    // ...and its picture fills the whole screen, a tall phone's too, so no strip of the map shows above or below.
    if (renderer_result) {
        float scale = platform::Canvas::Scale();
        // Screen pixels are divided by the canvas scale to get canvas units: 1080 by 2400 pixels
        // at scale 2 gives 540 by 1200.
        renderer_result->size = {static_cast<float>(platform::Screen::width) / scale, static_cast<float>(platform::Screen::height) / scale};
    }
    std::vector<TruckData> scene = SceneTrucks();
    auto stored = TruckSkins::Parse(Pebblin::SavedData::GetJSON(TruckSkins::TRUCKS_UNLOCKED_KEY, ""));
    if (!stored) {
        truck_skins = TruckSkins(scene);
        // Only the list was missing: a selection stored before is kept.
        current_truck_selected = Pebblin::SavedData::GetString(CURRENT_TRUCK_KEY, "");
        SaveGarageData();
    } else {
        // Starting from the scene's trucks and merging the stored list in lets both sources count.
        truck_skins = TruckSkins::Merge(scene, *stored);
    }
    // A second listener on the same button would run BuyTruck or SelectTruck twice for one tap.
    if (!listeners_added) {
        if (select_button) select_button->on_click.AddListener([this] { SelectTruck(); });
        if (unlock_button) unlock_button->on_click.AddListener([this] { BuyTruck(); });
        listeners_added = true;
    }
    initialized = true;
}

// Sets the targets only; the visible change happens in Update. Closing with open_by_button true
// also puts the truck in the garage state, so a caller that closes must set the truck's next state
// afterwards.
void Garage::SetActiveGarage(bool active, float timer, bool open_by_button) {
    is_open_by_button = open_by_button;
    CharacterControl* truck = CharacterControl::Live();
    if (open_by_button && truck) truck->state = CharacterControl::STATE_IN_GARAGE;
    if (!initialized || itself != this) Init();
    if (active) {
        state = GARAGE_STATE_ON;
        if (renderer_result) renderer_result->SetEnabled(true);
        if (scene_renderer) scene_renderer->SetEnabled(true);
        color_target = {1, 1, 1, 1};
        current_truck_selected = Pebblin::SavedData::GetString(CURRENT_TRUCK_KEY, TruckSkins::DEFAULT_TRUCK);
        if (IndexOf(current_truck_selected) < 0) current_truck_selected = TruckSkins::DEFAULT_TRUCK;
        // This comes before the truck is shown because it may replace current_truck_selected with
        // a truck unlocked just now.
        CheckForMapUnlocks();
        SelectTruckByNameUI(current_truck_selected);
    } else {
        state = GARAGE_STATE_OFF;
        color_target = {1, 1, 1, 0};
    }
    // Only the size of the timer counts, so -0.5 waits half a second like 0.5. Zero leaves a wait
    // already under way untouched.
    if (timer != 0) change_state_timer = std::fabs(timer);
}

// While the timer runs, nothing else happens: no fade, no coin display and no swipes. On closing,
// the panel, the picture and the showroom camera stay on until the fade has finished.
void Garage::Update(float dt) {
    if (change_state_timer > 0) {
        change_state_timer -= dt;
        return;
    }
    bool finished = CheckTransitionIsFinished();
    // The step is capped at 1, so a long frame lands on the target colour instead of overshooting
    // it.
    if (!finished && renderer_result)
        renderer_result->color = platform::Color::Lerp(renderer_result->color, color_target, std::min(FADE_ANIMATION_SPEED * dt, 1.0f));
    if (state == GARAGE_STATE_ON) {
        ShowCoins();
        if (finished && garage_ui && !garage_ui->ActiveSelf()) garage_ui->SetActive(true);
        levelflow::Inputs::SWIPE_SIDE swipe = levelflow::Inputs::CheckForSwiping();
        if (swipe == levelflow::Inputs::RIGHT) SelectNextTruck(+1);
        if (swipe == levelflow::Inputs::LEFT) SelectNextTruck(-1);
    } else if (finished && garage_ui && garage_ui->ActiveSelf()) {
        if (renderer_result) renderer_result->SetEnabled(false);
        if (scene_renderer) scene_renderer->SetEnabled(false);
        garage_ui->SetActive(false);
    }
}

void Garage::ShowCoins() {
    int coins = StoredCoins();
    // The text is rebuilt only when the number differs from the one shown last.
    if (!coins_text || coins == coins_shown) return;
    coins_shown = coins;
    coins_text->text = std::to_string(coins);
}

bool Garage::CheckTransitionIsFinished() {
    if (!renderer_result) return true;
    float a = renderer_result->color.a * 255.0f;
    float t = color_target.a * 255.0f;
    // Alpha is compared on a 0 to 255 scale with some slack, because a fade that covers a share of
    // the rest each frame only creeps up on its target. Fading in is finished from 249 upwards and
    // fading out from 4 downwards; the colour then snaps to the exact target.
    if (std::fabs(a - t + 1.0f) > 5.0f) return false;
    renderer_result->color = color_target;
    return true;
}

// Ordinary trucks can be browsed even while locked, so that they can be bought. A truck tied to a
// map appears only in its own area and only once unlocked.
bool Garage::Browsable(int i) const {
    const TruckData& d = truck_skins.trucks[i];
    return !d.unlocked_with_map || (d.map_constraint == CurrentArea() && d.is_unlocked);
}

// Gives at most one truck per call, the first locked one tied to the current area. Further ones
// wait for the next opening.
void Garage::CheckForMapUnlocks() {
    for (size_t i = 0; i < truck_skins.trucks.size() && i < all_trucks.size(); ++i) {
        TruckData& d = truck_skins.trucks[i];
        if (!d.unlocked_with_map || d.map_constraint != CurrentArea() || d.is_unlocked) continue;
        current_truck_index = static_cast<int>(i);
        // The selection is changed before UnlockTruck, whose save writes the selected name along
        // with the list.
        current_truck_selected = all_trucks[i]->name;
        if (!UnlockTruck(d)) return;
        if (truck_unlock_ui_animator) truck_unlock_ui_animator->SetTrigger("TruckUnlocked");
        return;
    }
}

// Shows the named truck and hides the others. An empty or unknown name is replaced by the default
// truck, and that correction is saved at once.
void Garage::SelectTruckByNameUI(const std::string& wanted) {
    std::string name = wanted;
    const bool known = std::any_of(all_trucks.begin(), all_trucks.end(),
                                   [&name](const platform::GameObject* t) { return t && t->name == name; });
    // A saved name that no showroom truck has is a missing one.
    if (name.empty() || !known) {
        name = TruckSkins::DEFAULT_TRUCK;
        current_truck_selected = name;
        SaveGarageData();
    }
    for (size_t i = 0; i < all_trucks.size(); ++i) {
        platform::GameObject* t = all_trucks[i];
        if (!t) continue;
        bool shown = t->name == name;
        t->SetActive(shown);
        if (!shown) continue;
        if (auto* animator = t->GetComponent<platform::Animator>()) animator->SetTrigger("Select");
        // This offers the select button whatever the truck's lock says, so SelectNextTruck has to
        // call TruckStatusButton again afterwards with the real lock and price.
        TruckStatusButton(true, 0);
        current_truck_index = static_cast<int>(i);
    }
}

// Steps in the swipe's direction and wraps at both ends: with 4 trucks, going on from index 3
// leads to 0 and going back from 0 leads to 3. The last try comes round to the starting truck
// itself.
void Garage::SelectNextTruck(int step) {
    int n = static_cast<int>(std::min(truck_skins.trucks.size(), all_trucks.size()));
    if (n == 0) return;
    int index = current_truck_index;
    // Each truck is tried once, so a showroom where none qualifies stays put.
    for (int tries = 0; tries < n; ++tries) {
        index += step;
        if (index >= n) index = 0;
        if (index < 0) index = n - 1;
        if (Browsable(index)) break;
        if (tries == n - 1) return;
    }
    current_truck_index = index;
    current_truck_selected = all_trucks[index]->name;
    SelectTruckByNameUI(current_truck_selected);
    const TruckData& d = truck_skins.trucks[index];
    TruckStatusButton(d.is_unlocked, d.truck_cost);
}

// Leaves one of the three buttons showing: select for an unlocked truck, otherwise unlock or not
// enough. A price equal to the coins counts as affordable, so 500 coins buy a truck for 500.
void Garage::TruckStatusButton(bool unlocked, int price) {
    auto show = [](platform::Button* b, bool on) {
        if (b) b->game_object->SetActive(on);
    };
    if (unlocked) {
        show(select_button, true);
        show(unlock_button, false);
        show(not_enough_button, false);
        return;
    }
    show(select_button, false);
    bool affordable = StoredCoins() >= price;
    if (affordable) {
        if (unlock_cost) unlock_cost->text = std::to_string(price);
    } else if (not_enough_cost) {
        not_enough_cost->text = std::to_string(price);
    }
    show(unlock_button, affordable);
    show(not_enough_button, !affordable);
}

void Garage::BuyTruck() {
    if (current_truck_index < 0 || current_truck_index >= static_cast<int>(truck_skins.trucks.size())) return;
    TruckData& d = truck_skins.trucks[current_truck_index];
    // Trucks tied to a map are never sold. As the truck is known to be locked from here on,
    // setting is_unlocked to false restores its earlier state if the purchase fails.
    if (d.is_unlocked || d.unlocked_with_map || StoredCoins() < d.truck_cost) return;
    // d refers to the entry inside truck_skins, so RecordGarageData writes out the changed lock.
    // The callbacks only record; the save belongs to CoinPurchase::Make, which writes truck and
    // price together.
    const bool bought = CoinPurchase::Make(
        d.truck_cost,
        [&] {
            d.SetUnlocked();
            RecordGarageData();
        },
        [&] {
            d.is_unlocked = false;
            RecordGarageData();
        });
    if (!bought) {
        platform::Log::Error("Garage: the truck could not be saved; it stays locked");
        return;
    }
    ShowUnlocking();
    // Showing the same truck again swaps the unlock button for the select button.
    SelectTruckByNameUI(current_truck_selected);
}

// Unlocks without payment and saves by itself. The argument has to be an entry of
// truck_skins.trucks, or the saved list would not contain the change.
bool Garage::UnlockTruck(TruckData& data) {
    data.SetUnlocked();
    if (!SaveGarageData()) {
        // The stored list (also its copy in the preference store, which wins
        // at the next launch) must not keep a truck that was not given.
        data.is_unlocked = false;
        SaveGarageData();
        platform::Log::Error("Garage: the truck could not be saved; it stays locked");
        return false;
    }
    ShowUnlocking();
    return true;
}

void Garage::ShowUnlocking() {
    // The particle burst is left out when reduced motion is on; the platform's own animation still
    // plays.
    if (unlock_particle && !platform::Motion::Reduced()) unlock_particle->Play();
    if (truck_placeholder_platform) truck_placeholder_platform->SetTrigger("TruckUnlock");
}

// Puts the selection and the truck list into the saved data without saving, so a caller can join
// other changes to the same save.
void Garage::RecordGarageData() {
    Pebblin::SavedData::SetString(CURRENT_TRUCK_KEY, current_truck_selected);
    Pebblin::SavedData::SetJSON(TruckSkins::TRUCKS_UNLOCKED_KEY, truck_skins.ToJson());
}

bool Garage::SaveGarageData() {
    RecordGarageData();
    // Save() answers true also when the file was not written; that shows in save_failed.
    return Pebblin::SavedData::Save() && !Pebblin::SavedData::save_failed;
}

void Garage::LeaveShowroom() {
    // SetActiveGarage overwrites is_open_by_button, so the current value is passed back in; the
    // lines below still depend on it.
    SetActiveGarage(false, 0, is_open_by_button);
    CharacterControl* truck = CharacterControl::Live();
    // Opened by button, the truck stays where it is and so does the camera.
    if (!is_open_by_button) world::GarageLink::SetPlayerTarget(false);
    // This has to follow SetActiveGarage, which would otherwise put a truck opened by button back
    // into the garage state.
    if (truck) truck->state = is_open_by_button ? CharacterControl::STATE_STOP : CharacterControl::STATE_MOVING_OUT_GARAGE;
}

void Garage::SelectTruck() {
    const int index = current_truck_index;
    // The lock is checked here again because a visible select button does not prove that the truck
    // is unlocked.
    if (index >= 0 && index < static_cast<int>(truck_skins.trucks.size()) && !truck_skins.trucks[index].is_unlocked) return;
    LeaveShowroom();
    if (CharacterControl* truck = CharacterControl::Live())
        world::GarageLink::SelectTruckByNameFromArray(current_truck_selected, truck->trucks_skins);
    SaveGarageData();
    AnalyticsWrapper::TrackTruckSelected(current_truck_selected);
}

// Leaves without changing the truck's skin or saving the choice. A truck that was only browsed is
// forgotten, since the next opening reads the stored name again.
void Garage::ExitGarage() { LeaveShowroom(); }

}  // namespace town
