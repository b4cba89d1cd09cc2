// HTTPS GET and POST through the browser's fetch (emscripten's fetch API). The
// browser does the TLS, certificate and redirect checks; requests finish in
// the browser's event loop and are filled in by the next Poll(), on the main
// thread, as on the desktop.
#include <emscripten/fetch.h>

#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/net/Http.h"
#include "platform/net/HttpShared.h"

namespace platform {

namespace {

// The fetch is given raw pointers into `body`, `content_type` and `headers`. Holding each through
// a shared_ptr keeps those addresses fixed when the Transfer is moved into the map; a short string
// held directly would take its characters along to a new address.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    // The body and headers the browser reads while the request runs.
    std::shared_ptr<std::string> body;
    std::shared_ptr<std::string> content_type;
    std::shared_ptr<std::vector<const char*>> headers;
    long max_bytes = 0;
    bool too_large = false;
};

// A result waiting for Poll. The browser's callbacks write here and leave the HttpRequest alone,
// so callers see it finish only inside Poll or CancelAll.
struct Finished {
    std::shared_ptr<HttpRequest> request;
    HttpError error = HttpError::None;
    std::string message;
    long status = 0;
    std::string body;
};

struct Client {
    std::unordered_map<emscripten_fetch_t*, Transfer> transfers;
    std::vector<Finished> finished;
};

Client& TheClient() {
    static Client client;
    return client;
}

// Moves a fetch from `transfers` to `finished`. The body is copied out and the request pointer
// taken before the entry is erased and the fetch closed, because closing frees `data`. Size is
// checked before success, so an oversized 200 still fails, and a response with an error status
// leaves `body` empty.
void Done(emscripten_fetch_t* fetch, bool succeeded) {
    Client& client = TheClient();
    auto it = client.transfers.find(fetch);
    if (it == client.transfers.end()) {
        emscripten_fetch_close(fetch);
        return;
    }
    Finished f;
    f.request = it->second.request;
    f.status = fetch->status;
    if (it->second.too_large || static_cast<long>(fetch->numBytes) > it->second.max_bytes) {
        f.error = HttpError::Protocol;
        f.message = "the response is larger than " + std::to_string(it->second.max_bytes) + " bytes";
    } else if (succeeded && fetch->status < 400) {
        f.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    } else if (fetch->status == 0) {
        // The browser tells neither a refused connection nor a time-out apart
        // from a blocked request: status 0 is all it gives.
        f.error = fetch->readyState == 4 ? HttpError::Connection : HttpError::Timeout;
        f.message = "the browser could not fetch the address";
    } else {
        f.error = HttpError::Protocol;
        f.message = "HTTP status " + std::to_string(fetch->status);
    }
    client.transfers.erase(it);
    client.finished.push_back(std::move(f));
    emscripten_fetch_close(fetch);
}

void OnSuccess(emscripten_fetch_t* fetch) { Done(fetch, true); }
void OnError(emscripten_fetch_t* fetch) { Done(fetch, false); }

// Only marks the transfer; Done turns the mark into an error when the fetch ends. Either the
// announced length or the bytes so far can set it: with max_bytes 100, an announced 101 does so
// even if just 10 have arrived.
void OnProgress(emscripten_fetch_t* fetch) {
    Client& client = TheClient();
    auto it = client.transfers.find(fetch);
    if (it == client.transfers.end()) return;
    if (static_cast<long>(fetch->totalBytes) > it->second.max_bytes ||
        static_cast<long>(fetch->dataOffset + fetch->numBytes) > it->second.max_bytes)
        it->second.too_large = true;
}

}  // namespace

std::shared_ptr<HttpRequest> StartTransfer(const std::string& url, const std::string* body, const std::string& content_type,
                                           const Http::Limits& limits) {
    auto request = NewRequest(url);
    if (request->done) return request;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    Transfer transfer;
    transfer.request = request;
    transfer.max_bytes = limits.max_response_bytes;
    if (body) {
        std::strcpy(attr.requestMethod, "POST");
        transfer.body = std::make_shared<std::string>(*body);
        transfer.content_type = std::make_shared<std::string>(content_type);
        attr.requestData = transfer.body->data();
        attr.requestDataSize = transfer.body->size();
        // Names and values alternate, and the null pointer ends the list.
        transfer.headers = std::make_shared<std::vector<const char*>>(
            std::vector<const char*>{"Content-Type", transfer.content_type->c_str(), nullptr});
        attr.requestHeaders = transfer.headers->data();
    } else {
        std::strcpy(attr.requestMethod, "GET");
    }
    // Without this flag `data` would not hold the response body that Done copies.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits.timeout_ms);
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.onprogress = OnProgress;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) {
        FinishRequest(*request, HttpError::Connection, "cannot start a transfer");
        return request;
    }
    // The callbacks look a transfer up by its fetch pointer, so the entry can be made only once
    // emscripten_fetch has returned it.
    TheClient().transfers[fetch] = std::move(transfer);
    return request;
}


void Http::Poll() {
    Client& client = TheClient();
    // The list is taken out first, so the loop walks its own copy, and clear() makes sure the
    // moved-from vector is empty. Status and text are set before FinishRequest raises `done`.
    std::vector<Finished> finished = std::move(client.finished);
    client.finished.clear();
    for (Finished& f : finished) {
        f.request->status = f.status;
        f.request->text = std::move(f.body);
        FinishRequest(*f.request, f.error, std::move(f.message));
    }
}

// Requests only advance when the browser's event loop runs, between frames.
void Http::Wait(int) { Poll(); }

bool Http::CanWait() { return false; }

// Results waiting for Poll count as pending because their requests are not `done` yet: two running
// and one finished give 3.
int Http::PendingCount() { return static_cast<int>(TheClient().transfers.size() + TheClient().finished.size()); }

void Http::CancelAll() {
    Client& client = TheClient();
    auto transfers = std::move(client.transfers);
    client.transfers.clear();
    for (auto& [fetch, transfer] : transfers) {
        emscripten_fetch_close(fetch);
        FinishRequest(*transfer.request, HttpError::Connection, "cancelled");
    }
    // These had ended but were not yet delivered by Poll; even a successful one is reported as
    // cancelled and its body dropped.
    for (Finished& f : client.finished) FinishRequest(*f.request, HttpError::Connection, "cancelled");
    client.finished.clear();
}

}  // namespace platform
