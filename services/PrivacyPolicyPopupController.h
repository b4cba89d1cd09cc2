// The small pop-up offered over the game while the privacy policy shows its
// offline page: a background and a close button that dismiss it, and a
// try-again button that opens the policy once more. It survives scene loads
// until dismissed.
#pragma once

#include "platform/core/Component.h"

namespace Pebblin {

class PrivacyPolicyPopupController : public platform::Component {
public:
    static constexpr const char* BACKGROUND = "PrivacyPolicyPopupBackground";
    static constexpr const char* MAIN = "PrivacyPolicyPopupMain";
    static constexpr const char* CLOSE_BUTTON = "PrivacyPolicyPopupBtnClose";
    static constexpr const char* TRY_AGAIN_BUTTON = "PrivacyPolicyPopupBtnTryAgain";

    static void RegisterType();
    void Awake() override;
    void DestroyPopup();
};

}  // namespace Pebblin
