/*
 * Remembers whether a page is open and its address, and hands the showing to a back end. Open and
 * Close record the state and then forward to the back end chosen at that moment; errors come the
 * other way, through ReportLoadError to the listeners. The state is file-wide, so there is one
 * view per process.
 */
#include "platform/ui/BrowserView.h"

#include <filesystem>

#include "platform/content/Resources.h"
#include "platform/core/Log.h"
#include "platform/ui/SystemBrowser.h"

namespace platform {

namespace {
// Borrowed, not owned: it must stay alive until SetBackend or Reset replaces it.
BrowserBackend* backend = nullptr;
bool open = false;
std::string current_url;
std::vector<BrowserView::LoadErrorListener>& Listeners() {
    static std::vector<BrowserView::LoadErrorListener> listeners;
    return listeners;
}
BrowserBackend& Backend() {
    static SystemBrowser system_browser;
    return backend ? *backend : system_browser;
}
}  // namespace

void BrowserView::Open(const std::string& url, const BrowserOptions& options) {
    open = true;
    current_url = url;
    Backend().Open(url, options);
}

void BrowserView::OpenLocal(const std::string& path, const BrowserOptions& options) { Open(LocalUrl(path), options); }

void BrowserView::Close() {
    if (!open) return;
    // Cleared first, so a back end that calls Close again returns at once.
    open = false;
    Backend().Close();
}

bool BrowserView::IsOpen() { return open; }
const std::string& BrowserView::CurrentUrl() { return current_url; }

void BrowserView::AddLoadErrorListener(LoadErrorListener listener) {
    if (listener) Listeners().push_back(std::move(listener));
}
void BrowserView::RemoveAllLoadErrorListeners() { Listeners().clear(); }
size_t BrowserView::LoadErrorListenerCount() { return Listeners().size(); }

void BrowserView::ReportLoadError(const std::string& url, const std::string& error) {
    Log::Info("Browser view: " + url + " failed with " + error);
    // Copied: a listener may replace the listeners.
    const std::vector<LoadErrorListener> listeners = Listeners();
    for (const auto& listener : listeners) listener(url, error);
}

std::string BrowserView::LocalUrl(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(Resources::Root() + "/" + path, ec);
    return "file://" + (ec ? Resources::Root() + "/" + path : full.lexically_normal().string());
}

void BrowserView::SetBackend(BrowserBackend* b) { backend = b; }

void BrowserView::Reset() {
    backend = nullptr;
    open = false;
    current_url.clear();
    Listeners().clear();
}

}  // namespace platform
