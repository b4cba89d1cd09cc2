// A web page shown over the game: a remote address or a page packed with the
// app. The view itself is a back end (the system browser on the desktop, a
// recording one in tests); this facade keeps the event of a page that
// finished loading with an error, which back ends report through it.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct BrowserOptions {
    // Insets of the view from the screen's edges, in pixels.
    int padding_left = 0, padding_top = 0, padding_right = 0, padding_bottom = 0;
    bool history_buttons = true;
};

class BrowserBackend {
public:
    virtual ~BrowserBackend() = default;
    virtual void Open(const std::string& url, const BrowserOptions& options) = 0;
    virtual void Close() = 0;
};

class BrowserView {
public:
    using LoadErrorListener = std::function<void(const std::string& url, const std::string& error)>;

    static void Open(const std::string& url, const BrowserOptions& options);
    // A page packed with the app, by its path under the content root.
    static void OpenLocal(const std::string& path, const BrowserOptions& options);
    static void Close();
    static bool IsOpen();
    static const std::string& CurrentUrl();

    static void AddLoadErrorListener(LoadErrorListener listener);
    static void RemoveAllLoadErrorListeners();
    static size_t LoadErrorListenerCount();
    // A back end's report: the page at `url` failed with `error` ("net::ERR_…").
    static void ReportLoadError(const std::string& url, const std::string& error);

    // The address OpenLocal gives a packed page ("file://" + its absolute path).
    static std::string LocalUrl(const std::string& path);
    // Null: the desktop one (the system browser, or the log without a display).
    static void SetBackend(BrowserBackend* backend);
    static void Reset();
};

}  // namespace platform
