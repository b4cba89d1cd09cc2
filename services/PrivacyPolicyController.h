// Opens the privacy policy in the browser view: the configured page, or the
// account's default page, or, without a network, the page packed with the
// app. A page that fails because the network went away is replaced by the
// packed page, whichever way it was opened. Static, main thread only.
#pragma once

#include <string>

namespace platform {
struct BrowserOptions;
}

namespace Pebblin {

class PrivacyPolicyController {
public:
    static constexpr const char* OFFLINE_PAGE = "PrivacyPolicy/PrivacyPolicyNoWifi.html";
    static constexpr const char* ERROR_DISCONNECTED = "net::ERR_INTERNET_DISCONNECTED";
    // The try-again pop-up's object name.
    static constexpr const char* POPUP_NAME = "PrivacyPolicyPopup";
    // Settings with the built-in default pages: one per account, and the
    // publisher's own for any other.
    static constexpr const char* SETTING_ACCOUNT_PAGE_PREFIX = "privacy_policy_url_account_";
    static constexpr const char* SETTING_DEFAULT_PAGE = "privacy_policy_url_default";

    struct Padding {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    // The browser view's load-error event, taken on first use and kept.
    static inline bool bridge = false;
    // The last Show (or fallback) opened the packed page.
    static inline bool showing_offline_page = false;

    static void Show();
    static void OnBrowserFinishedLoadingWithError(const std::string& url, const std::string& error);
    static std::string GetPrivacyPolicyURL();
    static Padding GetWebViewPadding();
    static void Reset();

private:
    static platform::BrowserOptions Options();
    static void ListenForLoadErrors();
    static void OpenOfflinePage();
};

}  // namespace Pebblin
