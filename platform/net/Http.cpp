#include "platform/net/Http.h"

#include <algorithm>
#include <map>

#include <curl/curl.h>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpShared.h"

namespace platform {

namespace {

struct Transfer {
    std::shared_ptr<HttpRequest> request;
    curl_slist* headers = nullptr;
    char error_buffer[CURL_ERROR_SIZE] = {};
    size_t max_bytes = 0;
    bool too_large = false;
};

void Cleanup(CURL* easy, Transfer& transfer) {
    curl_easy_cleanup(easy);
    curl_slist_free_all(transfer.headers);
    transfer.headers = nullptr;
}

struct Client {
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    Client() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~Client() {
        for (auto& [easy, transfer] : transfers) {
            curl_multi_remove_handle(multi, easy);
            Cleanup(easy, *transfer);
        }
        curl_multi_cleanup(multi);
    }
};

Client& TheClient() {
    static Client client;
    return client;
}

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Returning less than given stops the transfer.
    if (transfer->request->text.size() + bytes > transfer->max_bytes) {
        transfer->too_large = true;
        return 0;
    }
    transfer->request->text.append(data, bytes);
    return bytes;
}

void Complete(CURL* easy, CURLcode result) {
    Client& client = TheClient();
    auto it = client.transfers.find(easy);
    if (it == client.transfers.end()) return;
    HttpRequest& request = *it->second->request;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request.status);
    std::string detail = it->second->error_buffer[0] ? it->second->error_buffer : curl_easy_strerror(result);
    if (it->second->too_large || result == CURLE_FILESIZE_EXCEEDED) {
        result = CURLE_FILESIZE_EXCEEDED;
        request.text.clear();
        detail = "response larger than " + std::to_string(it->second->max_bytes) + " bytes";
    }
    switch (result) {
        case CURLE_OK:
            if (request.status >= 400) FinishRequest(request, HttpError::Protocol, "HTTP status " + std::to_string(request.status));
            else FinishRequest(request, HttpError::None, "");
            break;
        case CURLE_OPERATION_TIMEDOUT:
            FinishRequest(request, HttpError::Timeout, detail);
            break;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP2:
        case CURLE_FILESIZE_EXCEEDED:
            FinishRequest(request, HttpError::Protocol, detail);
            break;
        default:
            FinishRequest(request, HttpError::Connection, detail);
            break;
    }
    curl_multi_remove_handle(client.multi, easy);
    Cleanup(easy, *it->second);
    client.transfers.erase(it);
}

void Drain() {
    Client& client = TheClient();
    int running = 0;
    curl_multi_perform(client.multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(client.multi, &left)) {
        if (message->msg == CURLMSG_DONE) Complete(message->easy_handle, message->data.result);
    }
}

}  // namespace

namespace {

std::shared_ptr<HttpRequest> Start(const std::string& url, const std::string* body, const std::string& content_type,
                                   const Http::Limits& limits) {
    auto request = NewRequest(url);
    if (request->done) return request;
    Client& client = TheClient();
    CURL* easy = curl_easy_init();
    if (!easy || !client.multi) {
        if (easy) curl_easy_cleanup(easy);
        FinishRequest(*request, HttpError::Connection, "cannot start a transfer");
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->max_bytes = static_cast<size_t>(limits.max_response_bytes);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    if (body) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body->c_str());
        transfer->headers = curl_slist_append(nullptr, ("Content-Type: " + content_type).c_str());
        // No "Expect: 100-continue" round trip for a small body.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Refused before the body when the length is announced, cut off when not.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_response_bytes));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error_buffer);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.timeout_ms);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_timeout_ms);
    const std::string ca_file = Settings::GetString("http_ca_file");
    if (!ca_file.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file.c_str());
    if (curl_multi_add_handle(client.multi, easy) != CURLM_OK) {
        Cleanup(easy, *transfer);
        FinishRequest(*request, HttpError::Connection, "cannot queue the transfer");
        return request;
    }
    client.transfers.emplace(easy, std::move(transfer));
    return request;
}

}  // namespace

std::shared_ptr<HttpRequest> Http::Get(const std::string& url) { return Start(url, nullptr, "", CurrentLimits()); }

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const Limits& limits) {
    return Start(url, nullptr, "", ClampLimits(limits));
}

std::shared_ptr<HttpRequest> Http::Post(const std::string& url, const std::string& body, const std::string& content_type) {
    return Start(url, &body, content_type, CurrentLimits());
}

void Http::Poll() {
    if (TheClient().transfers.empty()) return;
    Drain();
}

void Http::Wait(int timeout_ms) {
    Client& client = TheClient();
    if (client.transfers.empty()) return;
    curl_multi_poll(client.multi, nullptr, 0, timeout_ms, nullptr);
    Drain();
}

bool Http::CanWait() { return true; }

int Http::PendingCount() { return static_cast<int>(TheClient().transfers.size()); }

void Http::CancelAll() {
    Client& client = TheClient();
    for (auto& [easy, transfer] : client.transfers) {
        curl_multi_remove_handle(client.multi, easy);
        Cleanup(easy, *transfer);
        FinishRequest(*transfer->request, HttpError::Connection, "cancelled");
    }
    client.transfers.clear();
}

}  // namespace platform
