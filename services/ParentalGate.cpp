/*
 * Asks a sum before an action for adults and runs the action only after the right answer, or at
 * once when the gate is switched off. Show and Ask both lead to Open, which shows the dialog,
 * draws the question and fills the answer buttons. A press then reaches SubmitAnswer, and the
 * outcome goes to the lock's events or the stored action. Show and Ask each clear the other's
 * target, so a leftover from an earlier opening is not triggered.
 */
#include "services/ParentalGate.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/TypeBuilder.h"
#include "platform/native/BrowserOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "services/ParentalGateButtonLock.h"
#include "services/ServiceRandom.h"

namespace {
platform::Label* LabelOf(platform::Button* button) {
    if (!button) return nullptr;
    if (auto* own = button->game_object->GetComponent<platform::Label>()) return own;
    return button->game_object->GetComponentInChildren<platform::Label>(true);
}
}  // namespace

void ParentalGate::RegisterType() {
    platform::TypeBuilder<ParentalGate>("ParentalGate")
        .Field("parentalGateOn", &ParentalGate::parentalGateOn)
        .Field("questionText", &ParentalGate::questionText)
        .Field("questionObj", &ParentalGate::questionObj)
        .Field("childrenObj", &ParentalGate::childrenObj)
        .Field("answersObj", &ParentalGate::answersObj)
        .Field("closeButton", &ParentalGate::closeButton)
        .Field("min", &ParentalGate::min)
        .Field("max", &ParentalGate::max)
        .Field("smoothTime", &ParentalGate::smoothTime)
        .Operation("Close", &ParentalGate::Close);
}

void ParentalGate::Awake() {
    // The first gate serves; a second root's copy, removed at its start, never does.
    if (!instance) instance = this;
    WireAnswerButtons();
    if (closeButton) closeButton->on_click.AddListener([this] { Close(); });
}

// `wired` keeps its place between calls, so a button gets one listener however often the gate
// opens; a second one would submit the same press twice.
void ParentalGate::WireAnswerButtons() {
    // Each answer button hands itself in; content binds no arguments.
    for (; wired < answersObj.size(); ++wired)
        if (platform::Button* button = answersObj[wired]) button->on_click.AddListener([this, button] { SubmitAnswer(button); });
}

void ParentalGate::Start() { Hide(); }

void ParentalGate::OnDestroy() {
    // A duplicate gate being destroyed must leave the serving one registered.
    if (instance == this) instance = nullptr;
}

void ParentalGate::Show(ParentalGateButtonLock* lock) {
    lockObj = lock;
    on_correct_ = nullptr;
    Open();
}

void ParentalGate::Ask(std::function<void()> on_correct) {
    lockObj = nullptr;
    on_correct_ = std::move(on_correct);
    Open();
}

// True does not mean the answer was right: the action may still be waiting for it, or have run
// already with the gate off.
bool ParentalGate::Guard(std::function<void()> on_correct) {
    if (!instance) {
        platform::Log::Warning("Parental gate: no gate to ask; the action for adults is not run");
        return false;
    }
    instance->Ask(std::move(on_correct));
    return true;
}

void ParentalGate::GuardTheBrowser() {
    // The gate is looked up when an address is opened, not here, so this may be called before one
    // exists.
    platform::BrowserOpener::SetGuard([](std::function<void()> open) { Guard(std::move(open)); });
}

bool ParentalGate::Showing() const { return childrenObj && childrenObj->ActiveSelf(); }

void ParentalGate::Open() {
    if (!parentalGateOn) {
        CorrectAnswer();
        return;
    }
    WireAnswerButtons();
    // The size goes to zero before the dialog is shown, so it grows from nothing instead of
    // appearing at its last size.
    ResetScale();
    if (childrenObj) childrenObj->SetActive(true);
    GenerateQuestion();
}

int ParentalGate::Draw() { return random_source ? random_source(min, max) : Pebblin::ServiceRandom::Range(min, max); }

// With min 1 and max 9 the draws are 1 to 8 and the sums 2 to 16, which makes 2 * 8 - 1 = 15.
int ParentalGate::DistinctSums() const { return max > min ? 2 * (max - min) - 1 : 1; }

void ParentalGate::GenerateQuestion() {
    // Never the question just asked, where the range has another one.
    const bool another_exists = max - min > 1;
    do {
        val1 = Draw();
        val2 = Draw();
    } while (another_exists && asked_before && val1 == last_val1 && val2 == last_val2);
    asked_before = true;
    last_val1 = val1;
    last_val2 = val2;
    result = val1 + val2;
    if (questionObj)
        questionObj->text = questionText + " " + std::to_string(val1) + " + " + std::to_string(val2) + " = ?";
    GenerateAnswerValues();
    AssignAnswerValues();
}

void ParentalGate::GenerateAnswerValues() {
    // The right sum goes in first, so GetWrongInt's search for duplicates covers it too.
    answers.assign(1, result);
    // More buttons than distinct sums would search for ever: the rest stay blank.
    const int wrong = std::min(static_cast<int>(answersObj.size()), DistinctSums()) - 1;
    if (static_cast<int>(answersObj.size()) > DistinctSums())
        platform::Log::Warning("Parental gate: more answer buttons than different sums; some stay empty");
    for (int i = 0; i < wrong; ++i) answers.push_back(GetWrongInt());
    // Sorting moves the right sum from the front to its place by value, so its position does not
    // give it away.
    std::sort(answers.begin(), answers.end());
}

// Wrong sums are drawn like the right one and so lie in the same range. The loop ends only while
// an unused sum is left, which the caller's limit on `wrong` ensures.
int ParentalGate::GetWrongInt() {
    for (;;) {
        const int sum = Draw() + Draw();
        if (sum != result && std::find(answers.begin(), answers.end(), sum) == answers.end()) return sum;
    }
}

void ParentalGate::AssignAnswerValues() {
    for (size_t i = 0; i < answersObj.size(); ++i) {
        platform::Button* button = answersObj[i];
        if (!button) continue;
        if (platform::Label* label = LabelOf(button)) label->text = i < answers.size() ? std::to_string(answers[i]) : "";
        // Set both ways, so a button hidden for lack of a value returns when a later question has
        // one for it.
        button->game_object->SetActive(i < answers.size());
    }
}

void ParentalGate::SubmitAnswer(platform::Button* button) {
    // The shown text is what counts, so a button without a label is a wrong answer.
    platform::Label* label = LabelOf(button);
    if (label && label->text == std::to_string(result))
        CorrectAnswer();
    else
        WrongAnswer();
}

void ParentalGate::Close() {
    on_correct_ = nullptr;
    if (lockObj) lockObj->onClose.Invoke();
    Hide();
}

void ParentalGate::Hide() {
    if (childrenObj) childrenObj->SetActive(false);
}

void ParentalGate::CorrectAnswer() {
    // Taken first: the action may ask again.
    std::function<void()> action = std::move(on_correct_);
    // A moved-from function has no defined content, so it is emptied explicitly.
    on_correct_ = nullptr;
    // Hiding comes before the callbacks, so a question opened by one of them stays up.
    Hide();
    if (lockObj) lockObj->onCorrectAnswer.Invoke();
    if (action) action();
}

void ParentalGate::WrongAnswer() {
    on_correct_ = nullptr;
    Hide();
    if (lockObj) lockObj->onWrongAnswer.Invoke();
}

void ParentalGate::ResetScale() {
    scale = 0.0f;
    // Speed left from the last opening would otherwise carry into the new animation.
    velocity = 0.0f;
    ApplyScale();
}

void ParentalGate::Update(float dt) {
    if (!childrenObj || !childrenObj->ActiveSelf()) return;
    // SmoothDamp keeps its speed in `velocity` between frames, easing the scale towards 1.
    scale = platform::Mathf::SmoothDamp(scale, 1.0f, velocity, smoothTime, dt);
    ApplyScale();
}

void ParentalGate::ApplyScale() {
    if (childrenObj) childrenObj->transform.local_scale = {scale, scale, scale};
}
