/*
 * Runs HTTP transfers on libcurl's multi interface. StartTransfer sets up an easy handle, adds it
 * to the single Client's multi handle and records its Transfer under that handle; nothing is sent
 * until Poll or Wait calls Drain. Drain lets libcurl advance, which feeds AppendBody, then hands
 * each ended transfer to Complete, which fills in the caller's HttpRequest and frees the handle.
 * The static Client is shared without a lock, so these calls belong on one thread.
 */
#include "platform/net/Http.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpShared.h"

namespace platform {

namespace {

// Kept behind a unique_ptr because libcurl holds the addresses of this object and of
// `error_buffer` while the transfer runs, and they must not change when it goes into the map. It
// co-owns the request, so a caller may drop its own pointer early.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    curl_slist* headers = nullptr;
    char error_buffer[CURL_ERROR_SIZE] = {};
    size_t max_bytes = 0;
    bool too_large = false;
};

struct Client {
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    explicit Client(const CurlLibrary* library) : curl(library) {
        curl->curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl->curl_multi_init();
    }
    // libcurl wants each easy handle taken out of the multi handle before it is cleaned up, and
    // the multi handle cleaned up last.
    ~Client() {
        for (auto& [easy, transfer] : transfers) {
            curl->curl_multi_remove_handle(multi, easy);
            Cleanup(easy, *transfer);
        }
        curl->curl_multi_cleanup(multi);
    }
    // The header list is freed after the handle that refers to it. For a GET it is null, which
    // curl_slist_free_all accepts.
    void Cleanup(CURL* easy, Transfer& transfer) const {
        curl->curl_easy_cleanup(easy);
        curl->curl_slist_free_all(transfer.headers);
        transfer.headers = nullptr;
    }
};

std::unique_ptr<Client>& ClientSlot() {
    static std::unique_ptr<Client> client;
    return client;
}

// The client once a request has made it; null before, so polling a run that
// sends nothing opens no library.
Client* ExistingClient() { return ClientSlot().get(); }

// Makes the client with the first request; null (said once) when libcurl
// cannot be opened.
Client* TheClient(std::string& why) {
    std::unique_ptr<Client>& slot = ClientSlot();
    if (slot) return slot.get();
    const CurlLibrary* library = CurlLibrary::Open(why);
    // The slot stays empty after a failure, so a later request comes here again and gets the
    // stored reason from Open.
    if (!library) {
        static bool told = false;
        if (!told) Log::Error("Http: no requests can be made: " + why);
        told = true;
        return nullptr;
    }
    slot = std::make_unique<Client>(library);
    return slot.get();
}

// The limit is inclusive: with max_bytes 100 and 90 bytes held, a piece of 10 is kept and one of
// 11 refused. libcurl then reports only a write error, so `too_large` tells Complete the real
// reason.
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

// Reads the status and error text while the handle and its buffer still exist, and erases the
// entry last, since that may release the last owner of `request`.
void Complete(Client& client, CURL* easy, CURLcode result) {
    const CurlLibrary& curl = *client.curl;
    auto it = client.transfers.find(easy);
    if (it == client.transfers.end()) return;
    HttpRequest& request = *it->second->request;
    curl.curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request.status);
    std::string detail = it->second->error_buffer[0] ? it->second->error_buffer : curl.curl_easy_strerror(result);
    if (it->second->too_large || result == CURLE_FILESIZE_EXCEEDED) {
        result = CURLE_FILESIZE_EXCEEDED;
        request.text.clear();
        detail = "response larger than " + std::to_string(it->second->max_bytes) + " bytes";
    }
    switch (result) {
        case CURLE_OK:
            // libcurl reports a 404 as CURLE_OK, since CURLOPT_FAILONERROR is not set, so the
            // status is checked here. The body of such a response stays in `text`.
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
    curl.curl_multi_remove_handle(client.multi, easy);
    client.Cleanup(easy, *it->second);
    client.transfers.erase(it);
}

void Drain(Client& client) {
    int running = 0;
    client.curl->curl_multi_perform(client.multi, &running);
    int left = 0;
    // One perform can end several transfers, so the queue is read until empty. `message` does not
    // outlive the curl_multi_remove_handle in Complete, which is why the handle and result are
    // passed by value.
    while (CURLMsg* message = client.curl->curl_multi_info_read(client.multi, &left)) {
        if (message->msg == CURLMSG_DONE) Complete(client, message->easy_handle, message->data.result);
    }
}

}  // namespace

std::shared_ptr<HttpRequest> StartTransfer(const std::string& url, const std::string* body, const std::string& content_type,
                                           const Http::Limits& limits) {
    auto request = NewRequest(url);
    if (request->done) return request;
    std::string why;
    Client* found = TheClient(why);
    if (!found) {
        FinishRequest(*request, HttpError::Connection, "cannot start a transfer: " + why);
        return request;
    }
    Client& client = *found;
    const CurlLibrary& curl = *client.curl;
    CURL* easy = curl.curl_easy_init();
    if (!easy || !client.multi) {
        if (easy) curl.curl_easy_cleanup(easy);
        FinishRequest(*request, HttpError::Connection, "cannot start a transfer");
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->max_bytes = static_cast<size_t>(limits.max_response_bytes);
    curl.curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    if (body) {
        // The size has to be set before CURLOPT_COPYPOSTFIELDS, which would otherwise stop at the
        // first zero byte. libcurl makes its own copy there, so `body` need only last for this
        // call.
        curl.curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        curl.curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body->c_str());
        transfer->headers = curl.curl_slist_append(nullptr, ("Content-Type: " + content_type).c_str());
        // No "Expect: 100-continue" round trip for a small body.
        transfer->headers = curl.curl_slist_append(transfer->headers, "Expect:");
        curl.curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    } else {
        curl.curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // A redirect to another scheme ends in CURLE_UNSUPPORTED_PROTOCOL and a sixth redirect in
    // CURLE_TOO_MANY_REDIRECTS; Complete reports both as Protocol errors.
    curl.curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl.curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl.curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl.curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl.curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl.curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Refused before the body when the length is announced, cut off when not.
    curl.curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_response_bytes));
    curl.curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error_buffer);
    curl.curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.timeout_ms);
    curl.curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_timeout_ms);
    const std::string ca_file = Settings::GetString("http_ca_file");
    if (!ca_file.empty()) curl.curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file.c_str());
    // The transfer is not in the map yet, so on failure nothing else would free the handle and its
    // headers.
    if (curl.curl_multi_add_handle(client.multi, easy) != CURLM_OK) {
        client.Cleanup(easy, *transfer);
        FinishRequest(*request, HttpError::Connection, "cannot queue the transfer");
        return request;
    }
    client.transfers.emplace(easy, std::move(transfer));
    return request;
}


void Http::Poll() {
    Client* client = ExistingClient();
    if (!client || client->transfers.empty()) return;
    Drain(*client);
}

void Http::Wait(int timeout_ms) {
    Client* client = ExistingClient();
    // With no transfers curl_multi_poll would sleep for the whole timeout, so an idle Wait returns
    // at once.
    if (!client || client->transfers.empty()) return;
    client->curl->curl_multi_poll(client->multi, nullptr, 0, timeout_ms, nullptr);
    Drain(*client);
}

bool Http::CanWait() { return true; }

int Http::PendingCount() {
    const Client* client = ExistingClient();
    return client ? static_cast<int>(client->transfers.size()) : 0;
}

void Http::CancelAll() {
    Client* client = ExistingClient();
    if (!client) return;
    // The entries are cleared after the loop, as erasing inside it would break the iteration. The
    // client itself stays, ready for new requests.
    for (auto& [easy, transfer] : client->transfers) {
        client->curl->curl_multi_remove_handle(client->multi, easy);
        client->Cleanup(easy, *transfer);
        FinishRequest(*transfer->request, HttpError::Connection, "cancelled");
    }
    client->transfers.clear();
}

}  // namespace platform
