// The privacy policy page through a recording browser view: online, offline,
// the fallback to the packed page and the page chosen by the configuration.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/device/Device.h"
#include "platform/ui/BrowserView.h"
#include "platform/ui/SystemBrowser.h"
#include "services/AppConfig.h"
#include "services/PrivacyPolicyController.h"

namespace {

using Pebblin::AppConfig;
using Pebblin::PrivacyPolicyController;

// Each call is kept as one line of text in the order made, so a test can compare a whole sequence
// with a single vector equality. That also catches a call too many, such as an online attempt
// before the packed page.
class RecordingBrowser : public platform::BrowserBackend {
public:
    std::vector<std::string> calls;
    // Holds the options of the latest Open only. Close leaves them as they were.
    platform::BrowserOptions last_options;
    void Open(const std::string& url, const platform::BrowserOptions& options) override {
        calls.push_back("open " + url);
        last_options = options;
    }
    void Close() override { calls.push_back("close"); }
};

class PrivacyPolicy : public ::testing::Test {
protected:
    // The platform classes and the controller keep static state, so everything a test may change
    // is set again here. The configuration starts as loaded with a link, which makes that link the
    // page shown online until a test changes it.
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
        platform::Settings::Clear();
        platform::Settings::LoadFile(std::string(SLIDEHAUL_CONTENT_DIR) + "/settings.json");
        platform::BrowserView::Reset();
        platform::BrowserView::SetBackend(&browser);
        PrivacyPolicyController::Reset();
        AppConfig::state = AppConfig::STATE_LOADED;
        AppConfig::settings.privacy_policy_link = "https://policies.example/app";
        AppConfig::account = AppConfig::ACCOUNT_PEBBLIN;
    }
    // The view was handed a pointer to the browser member, which dies with the fixture, so the
    // view is reset while that member still exists.
    void TearDown() override {
        platform::BrowserView::Reset();
        platform::Device::ResetOverrides();
        AppConfig::Reset();
        platform::Settings::Clear();
    }
    // Gives the text RecordingBrowser records when the packed page is opened. The "open " prefix
    // has to match the one in RecordingBrowser::Open or no comparison holds.
    static std::string Offline() { return "open " + platform::BrowserView::LocalUrl(PrivacyPolicyController::OFFLINE_PAGE); }
    RecordingBrowser browser;
};

TEST_F(PrivacyPolicy, OfflineOpensThePackedPageWithoutTryingTheNetwork) {
    platform::Device::SetReachability(platform::NetworkReachability::NotReachable);
    PrivacyPolicyController::Show();
    // Equality with a one-element vector proves both that the packed page was opened and that
    // nothing was tried before or after it.
    EXPECT_EQ(browser.calls, (std::vector<std::string>{Offline()}));
    EXPECT_TRUE(PrivacyPolicyController::showing_offline_page);
    EXPECT_FALSE(browser.last_options.history_buttons);
    EXPECT_EQ(browser.last_options.padding_left + browser.last_options.padding_top + browser.last_options.padding_right +
                  browser.last_options.padding_bottom,
              0);
    // The packed page is there to be opened.
    EXPECT_TRUE(platform::Resources::Exists(PrivacyPolicyController::OFFLINE_PAGE));
}

TEST_F(PrivacyPolicy, APageThatLosesTheNetworkFallsBackOnlineAndOffline) {
    struct Case {
        platform::NetworkReachability reach;
        std::string first_open;
    };
    // The same steps run once online and once offline. Nothing resets the view or the controller
    // in between, so the second round starts from the fallback page the first one left open.
    for (const Case& c : {Case{platform::NetworkReachability::ViaLocalAreaNetwork, "open https://policies.example/app"},
                          Case{platform::NetworkReachability::NotReachable, Offline()}}) {
        browser.calls.clear();
        platform::Device::SetReachability(c.reach);
        PrivacyPolicyController::Show();
        // Showing again never stacks the listener.
        PrivacyPolicyController::Show();
        // By the second round Show has run four times, and the count must still be 1. With a
        // second listener, one load error would be answered twice.
        EXPECT_EQ(platform::BrowserView::LoadErrorListenerCount(), 1u);
        // Drops what the two Show calls recorded, so the checks below see only the reaction to the
        // load error.
        browser.calls.clear();
        // The error is reported for the page now showing: the configured link in the first round,
        // the packed page's local address in the second.
        platform::BrowserView::ReportLoadError(platform::BrowserView::CurrentUrl(), "net::ERR_INTERNET_DISCONNECTED");
        if (c.first_open == Offline()) {
            // The packed page itself failing is not answered with itself again.
            EXPECT_TRUE(browser.calls.empty());
        } else {
            // The order counts: the failed page is closed before the packed one is opened.
            EXPECT_EQ(browser.calls, (std::vector<std::string>{"close", Offline()}));
            EXPECT_TRUE(PrivacyPolicyController::showing_offline_page);
        }
    }
}

TEST_F(PrivacyPolicy, OtherLoadErrorsLeaveThePageAlone) {
    PrivacyPolicyController::Show();
    browser.calls.clear();
    // Same page as shown, but an error code other than the disconnected one, so no close and no
    // open may follow.
    platform::BrowserView::ReportLoadError("https://policies.example/app", "net::ERR_NAME_NOT_RESOLVED");
    EXPECT_TRUE(browser.calls.empty());
}

// The link counts only in the loaded state and when it is not empty. Otherwise the account number
// picks the default page. In the third row the link is set but the state is still loading, so
// account 2's page is expected. Accounts 0 and 9 both end at the general default.
TEST_F(PrivacyPolicy, ThePageComesFromTheConfigurationElseTheAccountsDefault) {
    struct Case {
        int state;
        std::string link;
        int account;
        std::string expected;
    };
    // Read while settings.json is still loaded, because the end of the test clears the settings.
    const std::string own = platform::Settings::GetString(PrivacyPolicyController::SETTING_DEFAULT_PAGE);
    ASSERT_FALSE(own.empty());
    const Case cases[] = {
        {AppConfig::STATE_LOADED, "https://policies.example/app", 2, "https://policies.example/app"},
        {AppConfig::STATE_LOADED, "", 1, platform::Settings::GetString("privacy_policy_url_account_1")},
        {AppConfig::STATE_LOADING, "https://policies.example/app", 2, platform::Settings::GetString("privacy_policy_url_account_2")},
        {AppConfig::STATE_FAILED, "", 3, platform::Settings::GetString("privacy_policy_url_account_3")},
        {AppConfig::STATE_LOADED, "", 0, own},
        {AppConfig::STATE_LOADED, "", 9, own},
    };
    for (const Case& c : cases) {
        AppConfig::state = c.state;
        AppConfig::settings.privacy_policy_link = c.link;
        AppConfig::account = c.account;
        // A page setting missing from settings.json would make the expected value empty, so each
        // row is checked for that first.
        EXPECT_FALSE(c.expected.empty());
        EXPECT_EQ(PrivacyPolicyController::GetPrivacyPolicyURL(), c.expected) << "account " << c.account;
    }
    // Without any default page set, the packed page stands in.
    platform::Settings::Clear();
    // The last row's values still stand here: loaded, no link, account 9. With the settings
    // cleared, no default is found either.
    EXPECT_EQ(PrivacyPolicyController::GetPrivacyPolicyURL(), platform::BrowserView::LocalUrl(PrivacyPolicyController::OFFLINE_PAGE));
}

TEST(SystemBrowser, OnlyWebAndFileAddressesAreHandedOn) {
    struct Case {
        const char* url;
        bool openable;
    };
    for (const Case c : {Case{"https://policies.example/app", true}, Case{"http://policies.example", true},
                         Case{"file:///data/page.html", true}, Case{"javascript:alert(1)", false},
                         Case{"intent://settings", false}, Case{"https://", false}, Case{"", false}}) {
        EXPECT_EQ(platform::SystemBrowser::Openable(c.url), c.openable) << c.url;
    }
}

}  // namespace
