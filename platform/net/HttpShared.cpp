// What every HTTPS client shares: the limits from the settings, query
// escaping, base addresses, the scheme check and finishing a request.
#include <algorithm>

#include "platform/core/Settings.h"
#include "platform/net/Http.h"
#include "platform/net/HttpShared.h"

namespace platform {

bool IsHttpsAddress(const std::string& url) {
    if (url.size() < 8) return false;
    std::string scheme = url.substr(0, 8);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return scheme == "https://";
}

// `done` is what callers watch, so `status` and `text` must be filled in before this is called.
void FinishRequest(HttpRequest& request, HttpError error, std::string message) {
    request.error = error;
    request.error_message = std::move(message);
    request.done = true;
}

std::shared_ptr<HttpRequest> NewRequest(const std::string& url) {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    // Both StartTransfer versions return at once when `done` is already set, so a refused address
    // reaches the caller as a finished request without any Poll.
    if (!IsHttpsAddress(url)) FinishRequest(*request, HttpError::Protocol, "only https addresses are fetched");
    return request;
}

// The lower bound of 1 matters: libcurl takes a CURLOPT_TIMEOUT_MS of 0 as no time limit. A
// timeout of 0 becomes 1, and 700000 becomes 600000.
Http::Limits ClampLimits(const Http::Limits& limits) {
    return {std::clamp(limits.timeout_ms, 1L, Http::MAX_TIMEOUT_MS), std::clamp(limits.connect_timeout_ms, 1L, Http::MAX_TIMEOUT_MS),
            std::clamp(limits.max_response_bytes, 1L, Http::MAX_RESPONSE_BYTES_LIMIT)};
}

Http::Limits Http::CurrentLimits() {
    return {Settings::GetInteger("http_timeout_ms", 30000, 1, MAX_TIMEOUT_MS),
            Settings::GetInteger("http_connect_timeout_ms", 10000, 1, MAX_TIMEOUT_MS),
            Settings::GetInteger("http_max_response_bytes", DEFAULT_MAX_RESPONSE_BYTES, 1, MAX_RESPONSE_BYTES_LIMIT)};
}

std::string Http::EscapeQueryValue(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    // The byte must be unsigned, or one above 127 would give a negative index into `hex`. A space
    // (0x20) becomes "%20": 0x20 >> 4 is 2 and 0x20 & 15 is 0. A two-byte UTF-8 character gives
    // two such groups.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string Http::BaseAddress(std::string_view setting_key) {
    std::string base = Settings::GetString(setting_key);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url) { return StartTransfer(url, nullptr, "", CurrentLimits()); }

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const Limits& limits) {
    return StartTransfer(url, nullptr, "", ClampLimits(limits));
}

std::shared_ptr<HttpRequest> Http::Post(const std::string& url, const std::string& body, const std::string& content_type) {
    // Only a pointer to `body` is passed on; both versions of StartTransfer copy the bytes before
    // they return.
    return StartTransfer(url, &body, content_type, CurrentLimits());
}

}  // namespace platform
