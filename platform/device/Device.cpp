/*
 * Answers questions about the device by trying a process-wide override first and then a fallback:
 * the build settings, the ICU culture, the network interfaces or the display. The setters write
 * one shared record and the getters read it again on each call, so a change shows at the next
 * query. Language builds on Culture, and the input layer asks for the density every frame to size
 * the on-screen stick.
 */
#include "platform/device/Device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <SDL.h>
#endif

#include "platform/core/Screen.h"
#include "platform/core/Settings.h"
#include "platform/device/Cultures.h"

namespace platform {

namespace {
// An empty optional means no override, so an empty string still counts as one. The three screen
// numbers use zero for "none" instead.
struct Overrides {
    std::optional<std::string> platform;
    std::optional<std::string> bundle_id;
    std::optional<std::string> app_version;
    std::optional<std::string> culture;
    std::optional<SystemLanguage> language;
    std::optional<NetworkReachability> reachability;
    int screen_width = 0;
    int screen_height = 0;
    float screen_dpi = 0;
};

Overrides& Current() {
    static Overrides overrides;
    return overrides;
}

// Looks only at local interface flags and sends nothing, so a network without internet access
// still counts. A failed query gives false, which Reachability reports as NotReachable.
bool HasUsableInterface() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        // An interface may be listed without an address, and reading its family would then
        // dereference null.
        if (!it->ifa_addr) continue;
        int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        if ((it->ifa_flags & IFF_UP) && (it->ifa_flags & IFF_RUNNING) && !(it->ifa_flags & IFF_LOOPBACK)) found = true;
    }
    ::freeifaddrs(list);
    return found;
}
// The density the system reports, or 0 when it knows none.
float SystemDpi() {
#ifdef __EMSCRIPTEN__
    double ratio = emscripten_get_device_pixel_ratio();
    return ratio > 0 ? static_cast<float>(Device::CSS_DPI * ratio) : 0.0f;
#else
    // Without SDL video, as in a headless run, there is no display to ask; 0 sends ScreenDpi on to
    // the setting.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
    float diagonal = 0;
    if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0) return 0;
    return diagonal;
#endif
}
}  // namespace

std::string Device::Platform() {
    return Current().platform.value_or(Settings::GetString("platform", "android"));
}

std::string Device::BundleId() { return Current().bundle_id.value_or(Settings::GetString("bundle_id")); }

std::string Device::AppVersion() { return Current().app_version.value_or(Settings::GetString("app_version")); }

std::string Device::Culture() {
    if (Current().culture) return *Current().culture;
    return Cultures::Default();
}

SystemLanguage Device::Language() {
    if (Current().language) return *Current().language;
    // Goes through Culture(), so overriding the culture to "de_DE" also changes the language
    // unless that has its own override.
    return LanguageOfCulture(Culture());
}

NetworkReachability Device::Reachability() {
    if (Current().reachability) return *Current().reachability;
    return HasUsableInterface() ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

// The screen the game draws on, unless a setting names another (testers
// reporting as a given phone).
int Device::ScreenWidth() {
    if (Current().screen_width > 0) return Current().screen_width;
    // The max keeps the default inside the allowed range while the drawn screen still has no size:
    // a width of 0 becomes 1.
    return static_cast<int>(Settings::GetInteger("screen_width", std::max(1, Screen::width), 1, MAX_SCREEN_SIDE));
}

int Device::ScreenHeight() {
    if (Current().screen_height > 0) return Current().screen_height;
    return static_cast<int>(Settings::GetInteger("screen_height", std::max(1, Screen::height), 1, MAX_SCREEN_SIDE));
}

float Device::ScreenDpi() {
    float dpi = Current().screen_dpi;
    // Written as a negated comparison so that NaN falls through to the next source along with zero
    // and negatives.
    if (!(dpi > 0)) dpi = SystemDpi();
    if (!(dpi > 0)) dpi = static_cast<float>(Settings::GetNumber("screen_dpi", DEFAULT_DPI));
    // A driver that reports nonsense (0.1 or 10000 dpi) must not make the stick vanish or fill the screen.
    return std::clamp(dpi, MIN_DPI, MAX_DPI);
}

void Device::SetScreenDpi(float dpi) { Current().screen_dpi = dpi; }

void Device::SetPlatform(std::optional<std::string> value) { Current().platform = std::move(value); }
void Device::SetBundleId(std::optional<std::string> value) { Current().bundle_id = std::move(value); }
void Device::SetAppVersion(std::optional<std::string> value) { Current().app_version = std::move(value); }
void Device::SetCulture(std::optional<std::string> value) { Current().culture = std::move(value); }
void Device::SetLanguage(std::optional<SystemLanguage> value) { Current().language = value; }
void Device::SetReachability(std::optional<NetworkReachability> value) { Current().reachability = value; }

// Each side is tested by itself when read: (1280, 0) overrides the width and leaves the height to
// the settings.
void Device::SetScreenSize(int width, int height) {
    Current().screen_width = width;
    Current().screen_height = height;
}

void Device::ResetOverrides() { Current() = Overrides{}; }

}  // namespace platform
