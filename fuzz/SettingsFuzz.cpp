// Settings files: whatever object they hold, every number the engine reads
// from them comes back inside the range its reader asks for.
#include "fuzz/FuzzTargets.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"

namespace slidehaul_fuzz {

int FuzzSettings(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    // Settings outlive a single call, so they are emptied first to keep one input's values from
    // affecting the next.
    platform::Settings::Clear();
    platform::Settings::Merge(doc);
    // A document that is not an object has no keys to walk, but still goes on to the limit checks
    // below.
    if (doc.is_object())
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const double any = platform::Settings::GetNumber(it.key(), 0.0);
            (void)any;
            // The fallback 7 lies inside -100 to 100, so the check holds for keys without a usable
            // number too.
            const long ranged = platform::Settings::GetInteger(it.key(), 7, -100, 100);
            if (ranged < -100 || ranged > 100) FuzzFail("a ranged setting came back out of its range");
            (void)platform::Settings::GetString(it.key());
            (void)platform::Settings::GetBool(it.key());
        }
    // Read after the merge, so the limits reflect whatever the input put in the settings. Zero
    // counts as broken, since each limit must be positive.
    const platform::Http::Limits limits = platform::Http::CurrentLimits();
    if (limits.timeout_ms <= 0 || limits.connect_timeout_ms <= 0 || limits.max_response_bytes <= 0)
        FuzzFail("an HTTPS limit came out of the settings unbounded");
    (void)platform::Device::ScreenWidth();
    (void)platform::Device::ScreenHeight();
    platform::Settings::Clear();
    return 0;
}

}  // namespace slidehaul_fuzz
