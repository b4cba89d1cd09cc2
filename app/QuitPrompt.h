// Escape on the desktop (the back key on a phone) asks before the game
// quits: a panel over a dimmed screen with "Quit" and "Keep playing".
// Escape again, or "Keep playing", goes back to the game; Return or "Quit"
// asks the frame loop to end. Nothing behind the panel takes presses.
#pragma once

#include "platform/core/Engine.h"

namespace app {

class QuitPrompt : public platform::EngineSystem {
public:
    static constexpr const char* OBJECT_NAME = "QuitPrompt";

    QuitPrompt();
    ~QuitPrompt() override;
    QuitPrompt(const QuitPrompt&) = delete;
    QuitPrompt& operator=(const QuitPrompt&) = delete;

    void AfterUpdate(float dt) override;

    void Open();
    void Close();
    bool IsOpen() const { return root != nullptr; }
    bool QuitRequested() const { return quit_requested; }

private:
    platform::GameObject* root = nullptr;
    bool quit_requested = false;
    int removed_listener = 0;
};

}  // namespace app
