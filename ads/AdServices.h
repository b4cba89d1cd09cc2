// The one place the game asks for an ad. The orchestration of ad networks
// is not part of this build yet: the orchestrator stays in STATE_DISABLED,
// so CanShowAd is false everywhere and ShowAd refuses, dropping the
// callback without calling it (the same answer as when no ad is loaded).
#pragma once

#include <functional>
#include <string>

namespace Pebblin {

using OnAdFinished = std::function<void(bool success)>;

class AdServices {
public:
    static constexpr int STATE_DISABLED = 0;
    static constexpr int STATE_LOADING_CONFIG = 1;
    static constexpr int STATE_WAITING_FOR_PRIVACY_SETTINGS = 2;
    static constexpr int STATE_ENABLED = 3;
    static constexpr int STATE_SHOWING_AD = 4;

    static inline int state = STATE_DISABLED;
    static inline bool ad_completed = false;
    static inline OnAdFinished m_onAdFinishedCallback;

    static bool CanShowAd(const std::string& location);
    // True when a show started; then the callback is called once when it ends.
    static bool ShowAd(const std::string& location, OnAdFinished callback);
};

}  // namespace Pebblin
