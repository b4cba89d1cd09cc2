#include "analytics/AnalyticsConsent.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "services/SavedData.h"

namespace Pebblin {

void AnalyticsConsent::WaitForAnswers() {
    waiting = true;
    answered = false;
}

bool AnalyticsConsent::Allowed() {
    if (!waiting || answered) return true;
    // Built once: the per-frame check allocates nothing.
    static const std::string collected_key = PRIVACY_SETTINGS_COLLECTED;
    static const std::string popup_key = SHOW_PRIVACY_POPUP;
    // The answers are never taken back: once stored, the wait is over for the launch.
    answered = SavedData::GetInt(collected_key, 0) > 0 ||
               (SavedData::HasKey(popup_key) && SavedData::GetInt(popup_key, 1) == 0);
    return answered;
}

void AnalyticsConsent::Deliver(std::function<void()> send) {
    if (Allowed()) {
        Flush();
        send();
        return;
    }
    if (held.size() >= MAX_HELD) {
        if (dropped == 0) {
            platform::Log::Warning("Analytics: more than " + std::to_string(MAX_HELD) +
                                   " events wait for the privacy answers; the oldest are dropped");
        }
        held.pop_front();
        ++dropped;
    }
    held.push_back(std::move(send));
}

void AnalyticsConsent::Update() {
    if (!held.empty() && Allowed()) Flush();
}

void AnalyticsConsent::Flush() {
    // A released call may make new ones; they queue behind and go in turn.
    while (!held.empty()) {
        std::function<void()> send = std::move(held.front());
        held.pop_front();
        send();
    }
}

void AnalyticsConsent::Reset() {
    waiting = false;
    answered = false;
    dropped = 0;
    held.clear();
}

}  // namespace Pebblin
