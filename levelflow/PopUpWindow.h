// A window over the screen that opens with Show and closes with Hide. With
// an animation controller the close fires "out" and the window goes once the
// controller reaches "popup_disabled"; a second close meanwhile is ignored.
// Showing it again, or deactivating it, forgets a pending close, so a window
// is never left unclosable nor hidden right after it was shown. While up it
// covers the driving view (the on-screen stick hides). With calm motion its
// opening and closing play faster.
#pragma once

#include "services/ConsentWindow.h"

namespace platform {
class Animator;
}

namespace levelflow {

class PopUpWindow : public Pebblin::ConsentWindow {
public:
    static constexpr const char* DISABLED_STATE = "popup_disabled";

    platform::Animator* animator = nullptr;
    bool wait_for_animation = false;

    void Awake() override;
    void OnEnable() override;
    void Update(float dt) override;
    void OnDisable() override;

    void Show() override;
    void Hide() override;

private:
    // The animator's own speed as authored, before calm motion scales it.
    float authored_speed = 1.0f;
    void PaceAnimation();
};

}  // namespace levelflow
