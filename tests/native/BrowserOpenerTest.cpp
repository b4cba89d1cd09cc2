// Click-through addresses: only web addresses reach the browser, as one
// argument to the opener, and each is recorded.
#include "platform/native/BrowserOpener.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/native/CallRecorder.h"

using platform::BrowserOpener;

namespace {

TEST(BrowserOpener, OnlyWebAddressesAreOpened) {
    platform::Log::SetEcho(false);
    platform::CallRecorder::Clear();
    std::vector<std::string> opened;
    BrowserOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        std::string url;
        bool web;
    };
    // The scheme may be in capitals and a port, query and fragment are fine. Spaces, line breaks,
    // user names, a missing host, a host starting with a hyphen and an overlong address are
    // refused.
    const Case cases[] = {
        {"https://www.example.com/games/truck-town", true},
        {"HTTP://www.example.com", true},
        {"http://127.0.0.1:8080/a?b=c#d", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"market://details?id=x", false},
        {"https:///path", false},
        {"https://www.example.com/a b", false},
        {"https://www.example.com/\n--help", false},
        {"https://user:pw@www.example.com/", false},
        {"https://-flag.example.com/", false},
        {"https://www.example.com/" + std::string(BrowserOpener::MAX_ADDRESS_LENGTH, 'a'), false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BrowserOpener::IsWebAddress(c.url), c.web) << c.url;
        EXPECT_EQ(BrowserOpener::Open(c.url), c.web) << c.url;
    }
    // Three rows are marked as web addresses, so both the opener and the recorder must have
    // exactly three entries.
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(platform::CallRecorder::Count("browser", "Open"), 3u);
    // The opener refers to the local list, so it must be removed before the list goes out of
    // scope.
    BrowserOpener::SetOpener(nullptr);
}

TEST(BrowserOpener, WithoutAWindowNothingIsOpened) {
    platform::Log::SetEcho(false);
    BrowserOpener::SetOpener(nullptr);
    // The address is a good one, so the refusal can only come from the missing opener.
    EXPECT_FALSE(BrowserOpener::Open("https://www.example.com/"));
}

}  // namespace
