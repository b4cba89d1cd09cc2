/*
 * Builds the level list as a grid of titles and buttons and picks the level that "play next"
 * starts. Both Start and Show load the star records and hand them to Init, which empties the
 * container, asks LevelLocks what is open and places one block per area. A running row counter
 * carries the vertical position from area to area and finally sets the container's height.
 * LoadNextLevel works the locks out again from saved progress, so it does not need Init to have
 * run.
 */
#include "levelflow/LevelSelectionScreen.h"

#include "levelflow/GameManager.h"
#include "levelflow/LevelLocks.h"
#include "levelflow/LevelSelectionButton.h"
#include "levelflow/LevelTitleGUI.h"
#include "levelflow/LevelsStarData.h"
#include "levelflow/StarsLockPopUp.h"
#include "levelflow/WorldHost.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiElement.h"

namespace levelflow {

using platform::Engine;

void LevelSelectionScreen::Start() {
    LevelsStarData records = LoadLevelsStarData();
    Init(&records);
}

// Rebuilds the whole list at each showing, so stars and unlocks gained since the last one appear.
void LevelSelectionScreen::Show() {
    PopUpWindow::Show();
    LevelsStarData records = LoadLevelsStarData();
    Init(&records);
}

LevelsStarData LevelSelectionScreen::LoadLevelsStarData() const { return LevelsStarData::Load(); }

void LevelSelectionScreen::EmptyCont() {
    // Cleared before the buttons go, since it points at one of them and LoadNextLevel would
    // otherwise follow a dangling pointer.
    last_level_button = nullptr;
    if (!buttons_cont) return;
    std::vector<platform::Transform*> children = buttons_cont->game_object->transform.Children();
    for (platform::Transform* child : children) {
        // Detaching first takes the old cells out of the container at once, so they do not mix
        // with the ones Init adds next.
        child->SetParent(nullptr);
        Engine::Destroy(child->game_object);
    }
}

// The old list is removed before the checks, so null records or a missing button template leave an
// empty list and not a stale one.
void LevelSelectionScreen::Init(LevelsStarData* records) {
    EmptyCont();
    if (!records || !buttons_cont || level_button.Empty()) return;
    built = true;

    platform::Transform* cont = &buttons_cont->game_object->transform;
    // Provisional button width, used for the first title until a real button has been created and
    // measured.
    float w = 170;
    float cont_width = buttons_cont->size.x;
    int total = platform::Preferences::GetInt("total_stars", 0);
    int row = 0;
    auto place = [](platform::GameObject* object, float x, float y) {
        if (auto* element = object->GetComponent<platform::UiElement>()) {
            element->anchor = {0, 1};
            element->pivot = {0.5f, 0.5f};
            element->offset = {x, y};
        }
    };

    bool width_known = false;
    for (const AreaLocks& area : LevelLocks::Build(level_lists, total, *records)) {
        platform::GameObject* title_object = level_title_gui.Empty() ? nullptr : Engine::Instantiate(level_title_gui.path, cont);
        // Equal gaps on both sides of every column. With a container 1000 wide and buttons of 170,
        // the gap is (1000 - 680) / 5 = 64, the first centre is at 149 and the next at 383.
        float gap = (cont_width - COLLUM_NUM * w) / (COLLUM_NUM + 1);
        float x0 = gap + w / 2;
        if (title_object) {
            place(title_object, cont_width / 2, w - CELL_SPACING_Y * (row + 1));
            if (auto* title = title_object->GetComponent<LevelTitleGUI>()) {
                if (title->title) title->title->text = area.list.area_name;
                if (title->stars_count) {
                    title->stars_count->text = std::to_string(total) + "/" + std::to_string(area.list.star_requirement);
                    title->stars_count->game_object->SetActive(!area.open);
                }
                if (title->star_image) title->star_image->game_object->SetActive(!area.open);
            }
        }
        // A title takes two rows of height: the first area's title sits at row 0 and its buttons
        // begin at row 2.
        row += 2;
        int column = 0;
        for (const LevelLock& lock : area.levels) {
            platform::GameObject* object = Engine::Instantiate(level_button.path, cont);
            if (!object) return;
            // Only the first button is measured; all later ones are assumed to share its width,
            // and the column positions are worked out again from it.
            if (!width_known) {
                if (auto* element = object->GetComponent<platform::UiElement>()) w = element->size.x;
                width_known = true;
                gap = (cont_width - COLLUM_NUM * w) / (COLLUM_NUM + 1);
                x0 = gap + w / 2;
            }
            place(object, x0 + (w + gap) * column, w - CELL_SPACING_Y * row);
            object->name = "LevelButton_" + std::to_string(lock.level_num);
            if (auto* button = object->GetComponent<LevelSelectionButton>()) {
                button->Init(lock.level_num, lock.stars, area.list.star_requirement, total,
                             [this](const std::string& message) { ShowNotEnoughtStars(message); }, lock.locked);
                // Overwritten by each later opening, so the last one in list order remains.
                if (lock.unplayed_opening) last_level_button = button;
            }
            if (++column == COLLUM_NUM) {
                column = 0;
                row += 1;
            }
        }
        // A part-filled last row still takes up a row. Eleven levels fill two rows and leave three
        // buttons, which this counts as the third; twelve end exactly on a row and add nothing.
        if (column != 0) row += 1;
    }
    // Height follows the rows used plus one spare. Six areas of two title rows and three button
    // rows give 30 rows, so 200 * 31 = 6200.
    buttons_cont->size.y = static_cast<float>(CELL_SPACING_Y * (row + 1));
}

void LevelSelectionScreen::ShowNotEnoughtStars(const std::string& message) {
    if (stars_popup) stars_popup->InitAndShow(message);
}

void LevelSelectionScreen::LoadNextLevel() {
    if (!GameManager::itself) return;
    // The list may never have been built in this scene: decide from the
    // saved progress, as the list would.
    LevelsStarData records = LoadLevelsStarData();
    int total = platform::Preferences::GetInt("total_stars", 0);
    int next = LevelLocks::NextLevel(LevelLocks::Build(level_lists, total, records));
    // The button is used only if it still stands for the level just worked out; a list built
    // before the latest progress may point at another level.
    if (last_level_button && last_level_button->level_num == next) {
        last_level_button->LoadLevel();
        return;
    }
    GameManager::itself->LoadLevel(next);
}

void LevelSelectionScreen::EnterGarage() {
    if (WorldHost::current) WorldHost::current->OpenGarage();
}

}  // namespace levelflow
