// The desktop's browser view: the page opens in the system's web browser
// when the game runs in a window; a run without a display only logs it.
// Only web and local file addresses are handed on, so an address from
// outside cannot start some other program through its scheme.
#pragma once

#include "platform/ui/BrowserView.h"

namespace platform {

class SystemBrowser : public BrowserBackend {
public:
    void Open(const std::string& url, const BrowserOptions& options) override;
    void Close() override {}
    // http, https and file addresses.
    static bool Openable(const std::string& url);
};

}  // namespace platform
