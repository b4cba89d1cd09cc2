/*
 * Opens the policy page and swaps in the packed one when there is no network at the start or it is
 * lost during loading. Show installs the error listener first, then opens either page; the
 * listener closes the browser and reopens it on the packed page.
 */
#include "services/PrivacyPolicyController.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/device/Device.h"
#include "platform/ui/BrowserView.h"
#include "services/AppConfig.h"

namespace Pebblin {

platform::BrowserOptions PrivacyPolicyController::Options() {
    const Padding padding = GetWebViewPadding();
    platform::BrowserOptions options;
    options.padding_left = padding.left;
    options.padding_top = padding.top;
    options.padding_right = padding.right;
    options.padding_bottom = padding.bottom;
    options.history_buttons = false;
    return options;
}

PrivacyPolicyController::Padding PrivacyPolicyController::GetWebViewPadding() { return {}; }

void PrivacyPolicyController::ListenForLoadErrors() {
    bridge = true;
    // Clearing first leaves exactly one handler however often Show runs. It also drops load-error
    // listeners added by other code.
    platform::BrowserView::RemoveAllLoadErrorListeners();
    platform::BrowserView::AddLoadErrorListener(OnBrowserFinishedLoadingWithError);
}

void PrivacyPolicyController::OpenOfflinePage() {
    showing_offline_page = true;
    platform::BrowserView::OpenLocal(OFFLINE_PAGE, Options());
}

void PrivacyPolicyController::Show() {
    // Online too: a page whose network goes away while it loads falls back
    // to the packed page as well.
    ListenForLoadErrors();
    if (platform::Device::Reachability() == platform::NetworkReachability::NotReachable) {
        OpenOfflinePage();
        return;
    }
    showing_offline_page = false;
    platform::BrowserView::Open(GetPrivacyPolicyURL(), Options());
}

void PrivacyPolicyController::OnBrowserFinishedLoadingWithError(const std::string& url, const std::string& error) {
    // Other load errors leave the browser as it is.
    if (error != ERROR_DISCONNECTED) return;
    // The packed page itself cannot lose a network; never reopen it in a loop.
    if (url == platform::BrowserView::LocalUrl(OFFLINE_PAGE)) return;
    platform::BrowserView::Close();
    OpenOfflinePage();
}

std::string PrivacyPolicyController::GetPrivacyPolicyURL() {
    // The configured link counts only once the settings are loaded; until then, or when it is
    // empty, the account decides.
    if (AppConfig::state == AppConfig::STATE_LOADED && !AppConfig::settings.privacy_policy_link.empty())
        return AppConfig::settings.privacy_policy_link;
    const int account = AppConfig::account;
    std::string page;
    // Both ends belong to the range. An account inside it whose setting is empty gets the packed
    // page, not the default one.
    if (account >= AppConfig::ACCOUNT_WRENFIELDKIDS && account <= AppConfig::ACCOUNT_FERNBROOK)
        page = platform::Settings::GetString(SETTING_ACCOUNT_PAGE_PREFIX + std::to_string(account));
    else
        page = platform::Settings::GetString(SETTING_DEFAULT_PAGE);
    if (page.empty()) {
        platform::Log::Warning("No privacy policy page set for account " + std::to_string(account) + "; the packed page is shown");
        return platform::BrowserView::LocalUrl(OFFLINE_PAGE);
    }
    return page;
}

// Clears the two flags only; the listener stays registered with the browser view.
void PrivacyPolicyController::Reset() {
    bridge = false;
    showing_offline_page = false;
}

}  // namespace Pebblin
