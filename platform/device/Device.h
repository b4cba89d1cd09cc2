// Facts about the device the game runs on. Each has a default (build
// settings "platform", "bundle_id", "app_version"; the culture from ICU's
// default locale; reachability from the network interfaces) and can be
// overridden, by the app from its command line or by tests.
#pragma once

#include <optional>
#include <string>

#include "platform/device/SystemLanguage.h"

namespace platform {

enum class NetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

class Device {
public:
    // Screen sides from the settings are clamped to 1..MAX_SCREEN_SIDE pixels.
    static constexpr int MAX_SCREEN_SIDE = 16384;
    static constexpr float DEFAULT_DPI = 420.0f;
    static constexpr float CSS_DPI = 96.0f;   // a browser's CSS pixel is 1/96 inch
    static constexpr float MIN_DPI = 50.0f;
    static constexpr float MAX_DPI = 1200.0f;
    static constexpr float MM_PER_INCH = 25.4f;

    static std::string Platform();
    static std::string BundleId();
    static std::string AppVersion();
    // An ICU locale name such as "en_US".
    static std::string Culture();
    static SystemLanguage Language();
    static NetworkReachability Reachability();
    static int ScreenWidth();
    static int ScreenHeight();
    // Pixels per inch of the drawn screen, so touch targets can be sized in
    // millimetres. An override first; in the browser 96 x the device pixel
    // ratio; on the desktop SDL's diagonal DPI of the first display; else the
    // setting "screen_dpi" (a phone's 420 dpi, as a headless 1080 px wide
    // picture stands for one).
    static float ScreenDpi();

    static void SetPlatform(std::optional<std::string> value);
    static void SetBundleId(std::optional<std::string> value);
    static void SetAppVersion(std::optional<std::string> value);
    static void SetCulture(std::optional<std::string> value);
    static void SetLanguage(std::optional<SystemLanguage> value);
    static void SetReachability(std::optional<NetworkReachability> value);
    // A size that overrides the device's; without one, the settings
    // "screen_width" and "screen_height", else the screen the game draws on.
    static void SetScreenSize(int width, int height);
    // Zero or less drops the override.
    static void SetScreenDpi(float dpi);
    static void ResetOverrides();
};

}  // namespace platform
