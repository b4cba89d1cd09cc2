// The level's hint controller. On request it takes back the player's own
// moves through the undo stack until the board is where the authored
// solution continues, then shows an arrow over the object to move; while
// hints run only the shown move is accepted. It also records played moves
// as a new solution (an authoring aid).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/ScriptableMovesData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ContentRef.h"

namespace board {

class SlideObject;
class TruckPlatform;
class UndoMoves;

class HintMoves : public platform::Component {
public:
    static constexpr int STATE_DISABLED = 0;
    static constexpr int STATE_IDLE = STATE_DISABLED;
    static constexpr int STATE_HINT = 1;
    static constexpr int STATE_WAIT_FOR_USER = 2;
    static constexpr int STATE_WAIT_WHILE_MOVING = 3;
    static constexpr int STATE_UNDO = 4;

    int state = STATE_DISABLED;
    std::optional<ScriptableMovesData> moves_data;
    int hint_step = 0;
    SlideObject* current_slide_object = nullptr;
    platform::Vec3 current_direction;
    platform::TemplateRef hint_gui_template;
    platform::GameObject* hint_gui = nullptr;
    std::vector<SlideObject*> all_slide_objects;
    TruckPlatform* truck_platform = nullptr;
    UndoMoves* undo_system = nullptr;
    bool is_recording = false;
    std::vector<platform::Vec3> objects_pos;
    std::vector<platform::Vec2> directions;

    void Update(float dt) override;

    void Init(const std::vector<SlideObject*>& objects, TruckPlatform* platform, UndoMoves* undo);
    void LoadMovesData();
    void StartHints();
    bool CorrectMove(const SlideObject* obj, platform::Vec3 direction);
    void SetHint(SlideObject* obj, platform::Vec3 direction);
    SlideObject* GetSlideObjectAtPos(platform::Vec3 pos) const;
    void AddMove(platform::Vec3 position, float x, float z);
    void AddMove(platform::Vec3 position, platform::Vec2 direction) { AddMove(position, direction.x, direction.y); }
    // The recording as a solution asset.
    ScriptableMovesData Recording(const std::string& name) const;

private:
    void ShowArrow(bool on);
    int missing_step_logged = -1;   // the step whose missing piece was last reported
};

}  // namespace board
