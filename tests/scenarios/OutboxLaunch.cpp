// Test helper: one launch of the game from the intro against a services
// server, as a process of its own. Usage: outbox_launch DATA_DIR SETTINGS MODE
//   answer: agrees to the terms, refuses the consent, plays on until the
//           outbox holds messages, prints "recorded N" and plays on until
//           it is killed;
//   resume: plays until the outbox has sent everything (at most 20 game
//           seconds), prints "sent N pending M" and quits;
//   grant:  agrees to the terms, refuses the consent, plays three seconds,
//           then a parent turns personalised ads on in the settings window
//           (answering the parental question), plays three more and quits.
#include <cstdio>
#include <string>

#include "app/Runtime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "services/ParentalGate.h"
#include "services/Outbox.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

bool Shown(const std::string& path) {
    platform::GameObject* g = platform::Engine::Find(path, true);
    return g && g->ActiveInHierarchy();
}

template <typename Done>
bool RunUntil(Done done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / DT); ++i) {
        if (done()) return true;
        app::Runtime::Step(DT);
        platform::Http::Wait(2);
    }
    return done();
}

bool PressWhenShown(const std::string& path) {
    if (!RunUntil([&] { return Shown(path); }, 10.0f)) {
        std::fprintf(stderr, "outbox_launch: %s never showed\n", path.c_str());
        return false;
    }
    platform::Engine::Find(path, true)->GetComponent<platform::Button>()->Click();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DATA_DIR SETTINGS answer|resume\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[3];
    platform::Log::SetEcho(false);
    app::RuntimeOptions options;
    options.data_dir = argv[1];
    options.settings_file = argv[2];
    options.first_scene = "0";
    if (!app::Runtime::Start(options) || !app::Runtime::LoadFirstScene("0")) return 1;
    Pebblin::Outbox& outbox = Pebblin::Outbox::Shared();
    if (mode == "answer") {
        if (!PressWhenShown("PrivacyPopups/TermsPopup/Panel/AgreeButton")) return 1;
        if (!PressWhenShown("PrivacyPopups/ConsentPopup/Panel/NoButton")) return 1;
        if (!RunUntil([&] { return outbox.Pending() >= 3; }, 20.0f)) return 1;
        // A few frames more, so that some of them have been tried and failed.
        RunUntil([] { return false; }, 0.5f);
        std::printf("recorded %zu\n", outbox.Pending());
        std::fflush(stdout);
        for (;;) RunUntil([] { return false; }, 1.0f);
    }
    if (mode == "grant") {
        if (!PressWhenShown("PrivacyPopups/TermsPopup/Panel/AgreeButton")) return 1;
        if (!PressWhenShown("PrivacyPopups/ConsentPopup/Panel/NoButton")) return 1;
        RunUntil([] { return false; }, 3.0f);
        if (!PressWhenShown("Canvas/SettingsButton")) return 1;
        RunUntil([] { return Shown("Settings/Panel/ConsentToggle"); }, 3.0f);
        platform::Engine::Find("Settings/Panel/ConsentToggle", true)->GetComponent<platform::Toggle>()->PointerUp(true);
        RunUntil([] { return false; }, 0.5f);
        ParentalGate* gate = ParentalGate::instance;
        if (!gate || !gate->Showing()) return 1;
        for (platform::Button* answer : gate->answersObj)
            if (answer->game_object->GetComponentInChildren<platform::Label>(true)->text == std::to_string(gate->result)) {
                answer->Click();
                break;
            }
        RunUntil([] { return false; }, 3.0f);
        std::printf("granted pending %zu\n", outbox.Pending());
        std::fflush(stdout);
        app::Runtime::Shutdown();
        return 0;
    }
    RunUntil([&] { return outbox.Pending() == 0; }, 20.0f);
    std::printf("sent %llu pending %zu\n", static_cast<unsigned long long>(outbox.Sent()), outbox.Pending());
    std::fflush(stdout);
    app::Runtime::Shutdown();
    return 0;
}
