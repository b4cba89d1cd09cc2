// libcurl opened when the first request is made, not linked: a run that
// sends nothing (no service address set, tests, the tools) then loads
// neither it nor the thirty-odd libraries it needs (TLS, compression, name
// lookup). Desktop only; the web build fetches through the browser.
#pragma once

#include <curl/curl.h>

#include <string>

namespace platform {

#define SLIDEHAUL_CURL_CALLS(X)                                                                                       \
    X(curl_global_init) X(curl_multi_init) X(curl_multi_cleanup) X(curl_multi_add_handle) X(curl_multi_remove_handle) \
    X(curl_multi_perform) X(curl_multi_info_read) X(curl_multi_poll) X(curl_easy_init) X(curl_easy_cleanup)           \
    X(curl_easy_setopt) X(curl_easy_getinfo) X(curl_easy_strerror) X(curl_slist_append) X(curl_slist_free_all)

struct CurlLibrary {
    static constexpr const char* FILE_NAME = "libcurl.so.4";

#define SLIDEHAUL_CURL_FIELD(name) decltype(&::name) name = nullptr;
    SLIDEHAUL_CURL_CALLS(SLIDEHAUL_CURL_FIELD)
#undef SLIDEHAUL_CURL_FIELD

    // The library's calls, opened on the first use; null, with the reason
    // in `why`, when the library or one of its calls cannot be had.
    static const CurlLibrary* Open(std::string& why);
    // True once the library has been opened; opens nothing.
    static bool IsOpen();
};

}  // namespace platform
