// One HTTPS GET in flight or finished. Filled in by Http::Poll() on the main
// thread; callers check `done` each frame or simply drop the request.
#pragma once

#include <string>

namespace platform {

enum class HttpError {
    None = 0,
    Connection = 1,  // no connection, TLS or certificate failure, refused address
    Protocol = 2,    // an HTTP status of 400 or more, a scheme other than https, a bad redirect
    Timeout = 3,
};

class HttpRequest {
public:
    std::string url;
    bool done = false;
    HttpError error = HttpError::None;
    // Why it failed, for the log; empty on success.
    std::string error_message;
    long status = 0;
    std::string text;
};

}  // namespace platform
