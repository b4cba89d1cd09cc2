// HTTPS GET and POST over libcurl's multi interface, driven by Poll() once per frame
// on the main thread; no thread of its own. Only https:// addresses are
// fetched, redirects may only lead to https://, and peer certificate and
// host name checks are always on.
//
// Settings: "http_ca_file" (a CA bundle to trust instead of the system's,
// for tests), "http_timeout_ms" (whole request, default 30000),
// "http_connect_timeout_ms" (default 10000), "http_max_response_bytes" (a
// larger body fails the request, default 8 MiB); each clamped to its range.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/net/HttpRequest.h"

namespace platform {

class Http {
public:
    static constexpr long MAX_TIMEOUT_MS = 600000;
    static constexpr long MAX_RESPONSE_BYTES_LIMIT = 1L << 30;
    static constexpr long DEFAULT_MAX_RESPONSE_BYTES = 8L << 20;

    struct Limits {
        long timeout_ms;
        long connect_timeout_ms;
        long max_response_bytes;
    };
    // The limits of a new request, from the settings.
    static Limits CurrentLimits();

    static std::shared_ptr<HttpRequest> Get(const std::string& url);
    // With limits of its own instead of the settings' (each clamped to its range).
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const Limits& limits);
    // Sends `body` (copied) with the given content type.
    static std::shared_ptr<HttpRequest> Post(const std::string& url, const std::string& body,
                                             const std::string& content_type);
    // Advances every request without blocking and fills in finished ones.
    static void Poll();
    // Waits up to timeout_ms for network activity, then polls. For tools and
    // tests that have no frame loop.
    static void Wait(int timeout_ms);
    // Whether Wait can see requests finish. In the browser they advance only
    // between frames, so a wait inside a frame would only stall the page.
    static bool CanWait();
    static int PendingCount();
    // Abandons every request in flight (at quit and between tests).
    static void CancelAll();

    // Percent-encodes a query value (everything but A-Z a-z 0-9 - . _ ~).
    static std::string EscapeQueryValue(std::string_view value);
    // A base address from the settings, without a trailing slash; empty when
    // the setting is missing.
    static std::string BaseAddress(std::string_view setting_key);
};

}  // namespace platform
