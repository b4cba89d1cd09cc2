/*
 * Runs a local HTTPS server that plays the game's online services and keeps a log of what it was
 * asked. Start prepares a certificate, binds the port and runs the accept loop on its own thread.
 * Handlers sort a request by its path, answer it according to the current Behaviour and pass it to
 * Record, which marks repeated events and calls the listener. Configuration answers can also be
 * delayed or held until Release. Handler threads and the owner's thread share the log, behaviour
 * and pictures under one mutex, and Stop must wake held answers before it joins.
 */
#include "tools/services/ServicesServer.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tools/services/SelfSignedCertificate.h"

namespace services_server {

namespace {

constexpr const char* HTML_NOT_FOUND =
    "<!DOCTYPE html><html><head><title>404 Not Found</title></head><body><h1>Not Found</h1></body></html>";

constexpr const char* HOUSE_ADS_PREFIX = "/house-ads/";

// Returns -1 for a character that is no hex digit, which Decode uses to leave a malformed escape
// as it is.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: "a+b%41" becomes "a bA", since 4 * 16 + 1 is 65. A percent sign without
// two hex digits after it is copied literally. The result may hold bytes that are not valid UTF-8,
// which ToJsonLine has to allow for.
std::string Decode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Keeps order and repeated keys, which Control and Record depend on. In "?a=1&&b&c=x=y" the empty
// pair is dropped, b gets an empty value and c gets "x=y", because only the first equals sign
// splits.
std::vector<std::pair<std::string, std::string>> QueryPairs(const std::string& target) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t question = target.find('?');
    if (question == std::string::npos) return pairs;
    std::string_view rest = std::string_view(target).substr(question + 1);
    while (!rest.empty()) {
        size_t amp = rest.find('&');
        // Without a further ampersand `amp` is npos and substr takes the whole remainder; the loop
        // then ends below.
        std::string_view pair = rest.substr(0, amp);
        size_t eq = pair.find('=');
        if (!pair.empty()) {
            pairs.emplace_back(Decode(pair.substr(0, eq)), eq == std::string_view::npos ? "" : Decode(pair.substr(eq + 1)));
        }
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return pairs;
}

// The kind decides which answer Handle gives. Service names match exactly or with a following
// slash, so "/trackers" is not "tracker".
std::string KindOf(const std::string& path) {
    // A configuration file needs a lowercase word between its name and ".json":
    // "/a/game.live.json" matches, "/a/game.json" does not and ends as "other". The expression is
    // built once, on first use.
    static const std::regex config(R"(^/(?:[^?]*/)?[A-Za-z0-9._-]+\.[a-z]+\.json$)");
    if (path == "/v3/insert/temp_event") return "event";
    if (path == "/ledgerly" || path.rfind("/ledgerly/", 0) == 0) return "ledgerly";
    if (path == "/tracker" || path.rfind("/tracker/", 0) == 0) return "tracker";
    if (path == "/collect" || path == "/batch") return "analytics";
    if (path.rfind(HOUSE_ADS_PREFIX, 0) == 0) return "house_ads";
    if (std::regex_match(path, config)) return "config";
    return "other";
}

// An empty file gives an empty string, which callers can tell from nullopt for one that does not
// open.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// An unknown word returns the fallback, so a misspelt control request leaves the current body
// setting in force.
Behaviour::Body BodyFromText(const std::string& text, Behaviour::Body fallback) {
    if (text == "document" || text == "normal") return Behaviour::Body::Document;
    if (text == "html") return Behaviour::Body::Html;
    if (text == "truncated") return Behaviour::Body::Truncated;
    if (text == "empty") return Behaviour::Body::Empty;
    return fallback;
}

}  // namespace

// Produces one line per request, as line breaks inside values are escaped. Of a repeated query key
// only the last value appears, because the parameters become an object.
std::string Request::ToJsonLine() const {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [key, value] : query) params[key] = value;
    nlohmann::json line = {{"kind", kind}, {"host", host}, {"path", path}, {"target", target},
                           {"query", params}, {"status", status}};
    if (!event_id.empty()) {
        line["event_id"] = event_id;
        line["duplicate"] = duplicate;
    }
    // The replace handler substitutes bytes that are not valid UTF-8; the default would throw on
    // them.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

struct ServicesServer::Impl {
    Options options;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = -1;
    std::string certificate_path;

    // Guards the members below it. Those above are set by Start before the server thread exists.
    mutable std::mutex mutex;
    std::condition_variable released;
    // Counts releases, so a held answer can tell a release made after it began to wait from an
    // earlier one.
    uint64_t release_generation = 0;
    bool stopping = false;
    Behaviour behaviour;
    std::vector<Request> requests;
    // Event ids that were answered with 200. They are the memory behind Request::duplicate.
    std::set<std::string> taken_ids;
    std::function<void(const Request&)> listener;
    HouseAds house_ads = DrawnHouseAds();

    // Takes its own copy of the request, so the event id and duplicate mark appear in the log and
    // the listener's argument, not in the caller's object.
    void Record(Request request) {
        std::function<void(const Request&)> notify;
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (const auto& [key, value] : request.query)
                if (key == "event_id") request.event_id = value;
            // Only an accepted event uses up its id. If e1 is answered 503, then 200, then 200
            // again, just the third is a duplicate, so a client's retry after a failure counts as
            // new.
            if (!request.event_id.empty() && request.status == 200)
                request.duplicate = !taken_ids.insert(request.event_id).second;
            requests.push_back(request);
            // The listener is copied under the lock and called after it is released. It may
            // therefore call Requests() or SetBehaviour(), which would deadlock on the held mutex
            // otherwise.
            notify = listener;
        }
        if (notify) notify(request);
    }

    std::string FillEndpoints(const std::string& text, const std::string& host) const {
        nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
        if (!document.is_object() || !document.contains("settings") || !document["settings"].is_object()) return text;
        nlohmann::json& settings = document["settings"];
        const std::string base = "https://" + host;
        for (auto [key, path] : {std::pair{"ledgerly_url", "/ledgerly"}, std::pair{"ad_tracker_link", "/tracker"}}) {
            // The contains test must come first, since operator[] would add the missing key as
            // null.
            if (!settings.contains(key) || settings[key] == "") settings[key] = base + path;
        }
        return document.dump(1);
    }

    // Settles the answer in layers: the file or a 404, then the body setting, then a forced
    // status, which wins over both. The status is copied to `request` at the end so that the log
    // shows what was sent.
    void AnswerConfig(const httplib::Request& http, httplib::Response& response, Request& request, const Behaviour& b) {
        // Folders in the requested path are ignored; just the last part is looked up in
        // options.root.
        const std::string file = request.path.substr(request.path.rfind('/') + 1);
        std::optional<std::string> document = ReadFile(std::filesystem::path(options.root) / file);
        if (document && options.fill_endpoints) document = FillEndpoints(*document, http.get_header_value("Host"));
        int status = document ? 200 : 404;
        std::string body = document ? *document : HTML_NOT_FOUND;
        std::string type = document ? "application/json" : "text/html";
        switch (b.body) {
            case Behaviour::Body::Document:
                break;
            case Behaviour::Body::Html:
                body = HTML_NOT_FOUND;
                type = "text/html";
                break;
            case Behaviour::Body::Truncated:
                // Half the document after the endpoints are filled in, so 1000 bytes become 500.
                // Without a file a fixed broken fragment is sent instead. The status is untouched
                // here and stays 200 or 404 unless one is forced.
                body = document ? document->substr(0, document->size() / 2) : "{\"info\": {";
                type = "application/json";
                break;
            case Behaviour::Body::Empty:
                body.clear();
                break;
        }
        if (b.status != 0) status = b.status;
        response.status = status;
        response.set_content(body, type);
        request.status = status;
    }

    // Body and status settings do not apply to these answers. The chosen bytes are copied into
    // `body` under the lock, because SetHouseAds may replace the whole set while the response is
    // being filled.
    void AnswerHouseAds(const httplib::Request& http, httplib::Response& response, Request& request) {
        const std::string name = http.path.substr(std::string(HOUSE_ADS_PREFIX).size());
        std::optional<std::pair<std::string, const char*>> body;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (name == "creatives.json") {
                body.emplace(house_ads.catalog, "application/json");
            } else if (name.rfind("images/", 0) == 0) {
                // 7 is the length of "images/"; the rest of the name is the key in the map.
                if (auto it = house_ads.images.find(name.substr(7)); it != house_ads.images.end())
                    body.emplace(it->second, "image/png");
            }
        }
        request.status = response.status = body ? 200 : 404;
        if (body)
            response.set_content(body->first, body->second);
        else
            response.set_content(HTML_NOT_FOUND, "text/html");
    }

    // Runs after the response is filled in but before the handler returns, so the client is still
    // waiting. The mutex is given up during both waits, which lets Control, Release and Stop get
    // in.
    void Wait(const Behaviour& b) {
        std::unique_lock<std::mutex> lock(mutex);
        if (b.delay_ms > 0) {
            // Only stopping ends the delay early; a release does not.
            released.wait_for(lock, std::chrono::milliseconds(b.delay_ms), [&] { return stopping; });
        }
        if (b.hold) {
            // The count is read after the delay, so a release made during the delay does not free
            // the answer and another is needed.
            const uint64_t generation = release_generation;
            released.wait(lock, [&] { return stopping || release_generation != generation; });
        }
    }

    void Control(const httplib::Request& http, httplib::Response& response) {
        std::lock_guard<std::mutex> lock(mutex);
        // Settings apply from left to right: "reset=1&hold=1" ends with hold on, "hold=1&reset=1"
        // with it off. Keys not listed are ignored, and text that is not a number becomes 0, which
        // leaves the status to the normal rules.
        for (const auto& [key, value] : QueryPairs(http.target)) {
            if (key == "body") behaviour.body = BodyFromText(value, behaviour.body);
            else if (key == "status") behaviour.status = std::atoi(value.c_str());
            else if (key == "delay_ms") behaviour.delay_ms = std::atoi(value.c_str());
            else if (key == "hold") behaviour.hold = value == "1" || value == "true";
            else if (key == "events_status") behaviour.events_status = std::atoi(value.c_str());
            else if (key == "reset") behaviour = Behaviour{};
            else if (key == "release") {
                // Setting hold to 0 does not free answers already waiting, since they watch this
                // count and not the setting.
                ++release_generation;
                released.notify_all();
            }
        }
        response.set_content("ok", "text/plain");
    }

    void Handle(const httplib::Request& http, httplib::Response& response) {
        // The two control paths are handled before classification and never reach Record, so
        // reading the log does not add to it.
        if (http.path == "/_control") return Control(http, response);
        if (http.path == "/_requests") {
            std::string lines;
            for (const Request& r : Requests()) lines += r.ToJsonLine() + "\n";
            response.set_content(lines, "application/x-ndjson");
            return;
        }
        Request request;
        request.kind = KindOf(http.path);
        request.host = http.get_header_value("Host");
        request.path = http.path;
        request.target = http.target;
        request.query = QueryPairs(http.target);
        Behaviour b;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Works on a copy, so a change made meanwhile affects later requests and not the rest
            // of this one.
            b = behaviour;
        }
        if (request.kind == "config") {
            AnswerConfig(http, response, request, b);
        } else if (request.kind == "house_ads") {
            AnswerHouseAds(http, response, request);
        } else if (request.kind == "other") {
            response.status = request.status = 404;
            response.set_content(HTML_NOT_FOUND, "text/html");
        } else {
            response.status = request.status = b.events_status != 0 ? b.events_status : 200;
            response.set_content(response.status == 200 ? "ok" : "unavailable", "text/plain");
        }
        // Recording comes before the wait, so a test can see that a held request has arrived
        // before it calls Release.
        Record(request);
        if (request.kind == "config") Wait(b);
    }

    // A web-analytics batch: one hit per line of the body, each recorded as
    // its own request at "/batch".
    void HandleBatch(const httplib::Request& http, httplib::Response& response) {
        Behaviour b;
        {
            std::lock_guard<std::mutex> lock(mutex);
            b = behaviour;
        }
        // One status covers the whole batch: its lines are recorded either as accepted or as
        // refused together.
        const int status = b.events_status != 0 ? b.events_status : 200;
        std::istringstream lines(http.body);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty()) continue;
            Request request;
            request.kind = "analytics";
            request.host = http.get_header_value("Host");
            request.path = http.path;
            // Placing the line behind a question mark lets QueryPairs read it like a normal query:
            // "v=1&en=start" becomes "/batch?v=1&en=start".
            request.target = http.path + "?" + line;
            request.query = QueryPairs(request.target);
            request.status = status;
            // The lock is taken anew per line, so other requests can appear in the log between two
            // hits of one batch.
            Record(request);
        }
        response.status = status;
        response.set_content(status == 200 ? "ok" : "unavailable", "text/plain");
    }

    // Returns a copy, so callers can go through it while handlers keep adding requests.
    std::vector<Request> Requests() const {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }
};

ServicesServer::ServicesServer() : impl_(std::make_unique<Impl>()) {}

// The thread must be joined before Impl goes, because destroying a joinable std::thread ends the
// process.
ServicesServer::~ServicesServer() { Stop(); }

// On failure it returns false with the reason in *error, so `error` must point to a string. Call
// Stop before starting again: impl.thread must not be joinable when it is assigned.
bool ServicesServer::Start(const Options& options, std::string* error) {
    Impl& impl = *impl_;
    impl.options = options;
    impl.behaviour = options.behaviour;
    impl.stopping = false;
    std::string certificate = options.certificate_file;
    std::string key = options.key_file;
    // True when just one of the two paths was given.
    if (certificate.empty() != key.empty()) {
        *error = "give both a certificate and its key, or neither";
        return false;
    }
    if (certificate.empty()) {
        std::string dir = options.certificate_dir.empty() ? std::filesystem::temp_directory_path().string()
                                                          : options.certificate_dir;
        std::filesystem::create_directories(dir);
        certificate = dir + "/slidehaul-services-cert.pem";
        key = dir + "/slidehaul-services-key.pem";
        if (!WriteSelfSignedCertificate(certificate, key, options.names, error)) return false;
    }
    impl.certificate_path = certificate;
    // The constructor loads both files, so they have to exist by now; is_valid tells whether they
    // could be used.
    impl.server = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
    if (!impl.server->is_valid()) {
        *error = "cannot use the certificate " + certificate + " with the key " + key;
        return false;
    }
    // One request per connection, so stopping never waits on an idle keep-alive.
    impl.server->set_keep_alive_max_count(1);
    // Two seconds without data end a read, which limits how long a silent client can occupy a
    // handler and delay Stop.
    impl.server->set_read_timeout(2, 0);
    // The pattern takes every GET path, the control ones included, and Handle does the routing.
    // POST is accepted for "/batch" alone.
    impl.server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        impl_->Handle(request, response);
    });
    impl.server->Post("/batch", [this](const httplib::Request& request, httplib::Response& response) {
        impl_->HandleBatch(request, response);
    });
    // A positive port is taken as given or fails; otherwise the system picks a free one, which
    // Port() then reports. Binding here and not on the thread lets Start return the error.
    impl.port = options.port > 0 ? (impl.server->bind_to_port(options.host, options.port) ? options.port : -1)
                                 : impl.server->bind_to_any_port(options.host);
    if (impl.port <= 0) {
        *error = "cannot listen on " + options.host + ":" + std::to_string(options.port);
        return false;
    }
    impl.thread = std::thread([&impl] { impl.server->listen_after_bind(); });
    // A stop before the accept loop runs would be lost and leave Stop
    // waiting for ever, so return only once it runs.
    for (int i = 0; i < 5000 && !impl.server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The order matters: waiting handlers are woken first, because the server's shutdown waits for
// them and join waits for the server. The server is destroyed only after its thread has ended.
// Calling it twice or without a Start does nothing harmful, as both the pointer and the thread are
// tested.
void ServicesServer::Stop() {
    Impl& impl = *impl_;
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        impl.stopping = true;
        impl.released.notify_all();
    }
    if (impl.server) impl.server->stop();
    if (impl.thread.joinable()) impl.thread.join();
    impl.server.reset();
}

// Is -1 before the first Start and after a failed bind.
int ServicesServer::Port() const { return impl_->port; }

std::string ServicesServer::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(impl_->port); }

const std::string& ServicesServer::CertificatePath() const { return impl_->certificate_path; }

void ServicesServer::SetHouseAds(HouseAds house_ads) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->house_ads = std::move(house_ads);
}

std::string ServicesServer::HouseAdsUrl() const { return BaseUrl() + HOUSE_ADS_PREFIX + "creatives.json"; }

// Replaces the settings as a whole for later requests. Answers already held stay held until
// Release or Stop.
void ServicesServer::SetBehaviour(const Behaviour& behaviour) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->behaviour = behaviour;
}

Behaviour ServicesServer::GetBehaviour() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->behaviour;
}

// Frees the configuration answers held at this moment. With hold still on, the next one waits
// again.
void ServicesServer::Release() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    ++impl_->release_generation;
    impl_->released.notify_all();
}

std::vector<Request> ServicesServer::Requests() const { return impl_->Requests(); }

std::vector<Request> ServicesServer::RequestsOfKind(const std::string& kind) const {
    std::vector<Request> matching;
    for (const Request& r : Requests()) {
        if (r.kind == kind) matching.push_back(r);
    }
    return matching;
}

// The requests a real service would have counted: answered with 200 and not a repeat. A request
// without an event id is never marked as a duplicate, so it counts each time.
std::vector<Request> ServicesServer::Received(const std::string& kind) const {
    std::vector<Request> taken;
    for (const Request& r : Requests()) {
        if (r.kind == kind && r.status == 200 && !r.duplicate) taken.push_back(r);
    }
    return taken;
}

// Forgets the accepted ids together with the log, so an id seen before counts as new again.
void ServicesServer::ClearRequests() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->requests.clear();
    impl_->taken_ids.clear();
}

// Marks ids as already accepted without adding to the log; the next request with one of them that
// is answered 200 is a duplicate.
void ServicesServer::RememberTaken(const std::vector<std::string>& event_ids) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->taken_ids.insert(event_ids.begin(), event_ids.end());
}

// The listener runs on the server's handler threads. One that is being replaced may still be
// called, since Record works with the copy it took.
void ServicesServer::SetListener(std::function<void(const Request&)> listener) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->listener = std::move(listener);
}

}  // namespace services_server
