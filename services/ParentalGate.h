// The question before an action meant for adults: a sum of two numbers with
// several answer buttons; only the right sum lets the guarded action run.
// One try per opening: any answer, or the close button, shuts the dialog,
// and the next opening asks a new question, never the one just asked. The
// numbers come from the device's entropy (pinned only in scenario runs), so
// no two installs ask the same questions in the same order. The gate lives
// on the services root and stands before every way out of the game: the
// privacy link, ad click-throughs and the consent switch.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

class ParentalGateButtonLock;
namespace platform {
class Button;
class GameObject;
class Label;
}

class ParentalGate : public platform::Component {
public:
    bool parentalGateOn = true;
    std::string questionText = "What is";
    platform::Label* questionObj = nullptr;
    platform::GameObject* childrenObj = nullptr;
    std::vector<platform::Button*> answersObj;
    platform::Button* closeButton = nullptr;

    static inline ParentalGate* instance = nullptr;
    ParentalGateButtonLock* lockObj = nullptr;
    std::vector<int> answers;
    int min = 1;
    int max = 9;
    int val1 = 0;
    int val2 = 0;
    int result = 0;
    float scale = 0.0f;
    float velocity = 0.0f;
    float smoothTime = 0.1f;

    // An integer in [low, high); null: the services' random source.
    std::function<int(int low, int high)> random_source;

    static void RegisterType();
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void Show(ParentalGateButtonLock* lock);
    // Asks the question; only the right answer runs `on_correct`.
    void Ask(std::function<void()> on_correct);
    // The question before `on_correct`, on the live gate. Without a gate the
    // action is refused (said in the log): nothing meant for adults runs
    // unasked. True when the question is up (or the gate is switched off).
    static bool Guard(std::function<void()> on_correct);
    bool Showing() const;
    // Puts the question before every address the game opens in the browser.
    static void GuardTheBrowser();
    void SubmitAnswer(platform::Button* button);
    void Close();
    void Hide();
    void CorrectAnswer();
    void WrongAnswer();
    void GenerateQuestion();
    void GenerateAnswerValues();
    int GetWrongInt();
    void AssignAnswerValues();
    void ResetScale();

    // How many different sums the range allows: at most this many buttons
    // can show distinct values.
    int DistinctSums() const;

private:
    // Answer buttons set after the set-up are wired at the next Show.
    void WireAnswerButtons();
    int Draw();
    void ApplyScale();
    void Open();
    std::function<void()> on_correct_;
    bool asked_before = false;
    int last_val1 = 0, last_val2 = 0;
    size_t wired = 0;
};
