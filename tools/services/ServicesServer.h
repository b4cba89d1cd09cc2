// The publisher's back end in small, for testers and tests: serves the
// configuration documents "/<bundle id>.<platform>.json" from a directory
// and records every event-collection, event-tracking, ad-tracker and
// web-analytics request (each hit of a "/batch" post on its own), and
// tells a message sent again (the same "event_id") from a new one. It can
// be told to answer configuration requests
// slowly, with a failing status, or with an HTML, truncated or empty body.
// It also hands out the own ad network's house ads: the catalogue
// "/house-ads/creatives.json" and the pictures it names under
// "/house-ads/images/". HTTPS only; runs on its own threads until stopped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/services/HouseAdCreatives.h"

namespace services_server {

// How configuration requests are answered.
struct Behaviour {
    enum class Body { Document, Html, Truncated, Empty };
    Body body = Body::Document;
    // 0: 200 when the document exists, else 404.
    int status = 0;
    // Real-time delay before answering, for testers.
    int delay_ms = 0;
    // Answers wait until Release() (or Stop); tests use it for a server that
    // never answers while the game's frames run.
    bool hold = false;
    // 0: event, tracker and analytics requests are taken (200); else they
    // are answered with this status and not counted as received.
    int events_status = 0;
};

struct Request {
    // "config", "event" (/v3/insert/temp_event), "ledgerly" (/ledgerly),
    // "tracker" (/tracker), "analytics" (/collect, /batch), "house_ads"
    // (/house-ads/...), "other".
    std::string kind;
    std::string host;
    std::string path;
    // Path and query exactly as received.
    std::string target;
    // Decoded query pairs, in order.
    std::vector<std::pair<std::string, std::string>> query;
    int status = 0;
    // The message's "event_id", empty when it has none.
    std::string event_id;
    // An id this server had already taken: the sender tried again after an
    // answer it did not get.
    bool duplicate = false;
    // The JSON line printed for it.
    std::string ToJsonLine() const;
};

struct Options {
    std::string host = "127.0.0.1";
    // 0: any free port.
    int port = 0;
    std::string root;
    // Both empty: a throw-away pair is made in `certificate_dir`.
    std::string certificate_file;
    std::string key_file;
    std::string certificate_dir;
    std::vector<std::string> names = {"IP:127.0.0.1", "DNS:localhost", "DNS:primary.localhost",
                                      "DNS:secondary.localhost"};
    // Served documents whose event-tracking or ad-tracker address is empty
    // get this server's own.
    bool fill_endpoints = false;
    Behaviour behaviour;
};

class ServicesServer {
public:
    ServicesServer();
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    bool Start(const Options& options, std::string* error);
    void Stop();
    int Port() const;
    // "https://127.0.0.1:PORT".
    std::string BaseUrl() const;
    const std::string& CertificatePath() const;

    // The house ads served from now on (the drawn set until then).
    void SetHouseAds(HouseAds house_ads);
    // "https://127.0.0.1:PORT/house-ads/creatives.json".
    std::string HouseAdsUrl() const;

    void SetBehaviour(const Behaviour& behaviour);
    Behaviour GetBehaviour() const;
    void Release();
    // Requests answered or held so far, in arrival order.
    std::vector<Request> Requests() const;
    std::vector<Request> RequestsOfKind(const std::string& kind) const;
    // The messages of a kind taken (answered 200) once each, duplicates left out.
    std::vector<Request> Received(const std::string& kind) const;
    void ClearRequests();
    // Ids taken by an earlier run (from its record), so they count as duplicates here.
    void RememberTaken(const std::vector<std::string>& event_ids);
    // Called on a server thread for every request recorded.
    void SetListener(std::function<void(const Request&)> listener);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace services_server
