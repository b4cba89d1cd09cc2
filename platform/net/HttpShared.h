// What the HTTPS clients share: the scheme check and finishing a request.
#pragma once

#include <memory>
#include <string>

#include "platform/net/Http.h"
#include "platform/net/HttpRequest.h"

namespace platform {

// True for an address that starts with https:// (any case).
bool IsHttpsAddress(const std::string& url);
// Marks the request done with its error (None on success) and reason.
void FinishRequest(HttpRequest& request, HttpError error, std::string message);
// Each limit within its range.
Http::Limits ClampLimits(const Http::Limits& limits);
// A request for the address; already finished with a protocol error unless
// the address is https.
std::shared_ptr<HttpRequest> NewRequest(const std::string& url);
// Starts the request on this build's client (libcurl on the desktop, the
// browser's fetch on the web): a POST with `body`, a GET without.
std::shared_ptr<HttpRequest> StartTransfer(const std::string& url, const std::string* body, const std::string& content_type,
                                           const Http::Limits& limits);

}  // namespace platform
