// Keeps the own network's panel ad on screen while its scene is open, at
// the start panel's location: it asks every frame until a panel could be
// shown, then never again this visit, and hides the panel when it goes.
#pragma once

#include "platform/core/Component.h"

namespace Pebblin {

class PanelAdController : public platform::Component {
public:
    static constexpr int STATE_DISABLED = 0;
    static constexpr int STATE_WAITING = 1;
    static constexpr int STATE_SHOWING = 2;
    static constexpr const char* LOCATION = "start_panel";

    bool animationOnClose = false;
    bool autoShow = true;
    bool autoClose = true;
    int state = STATE_DISABLED;

    static void RegisterType();
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void Show();
    void Hide();
};

}  // namespace Pebblin
