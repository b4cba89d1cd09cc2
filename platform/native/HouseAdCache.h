// The house-ad library's one cache, shared by every ad type: the catalogue
// of creatives and their pictures, fetched from the server once and kept in
// the data directory ("house_ads/"), within a bound on its size. When the
// server cannot be reached the creatives kept from an earlier run serve;
// with none, the cache has failed and asks again after its failed timeout.
// Polled once per frame on the main thread (the HTTPS client is polled by
// the frame loop).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/HouseAdCreative.h"

namespace platform {

class HttpRequest;

class HouseAdCache {
public:
    static constexpr int STATE_EMPTY = 0;      // nothing asked for yet
    static constexpr int STATE_FETCHING = 1;
    static constexpr int STATE_READY = 2;      // at least one creative to show
    static constexpr int STATE_FAILED = 3;     // nothing to show
    static constexpr size_t MAX_DISK_BYTES = 2 * 1024 * 1024;
    static constexpr const char* FOLDER = "house_ads";
    static constexpr const char* CATALOG_FILE = "catalog.json";

    struct Entry {
        HouseAdCreative creative;
        std::string texture;   // the decoded picture's texture name
        size_t bytes = 0;      // of its PNG
    };

    int state = STATE_EMPTY;
    // Seconds after a failure before the next Fetch asks the server again.
    double failed_timeout = 60.0;
    double failed_timer = 0.0;
    // Where the creatives on hand came from: "server" or "disk".
    std::string source;
    // Catalogue requests sent so far.
    int catalog_requests = 0;

    HouseAdCache() = default;
    HouseAdCache(const HouseAdCache&) = delete;
    HouseAdCache& operator=(const HouseAdCache&) = delete;
    ~HouseAdCache();

    // Starts the fetch when nothing is on hand and none runs; after a
    // failure, only once its timeout has run out.
    void Fetch(const std::string& catalog_url);
    // Real frame seconds.
    void Update(double dt);
    const std::vector<Entry>& Creatives() const { return ready; }
    // The folder in the data directory.
    static std::string Folder();

private:
    struct Pending {
        HouseAdCreative creative;
        std::shared_ptr<HttpRequest> request;
        bool done = false;
        bool ok = false;
        std::string bytes;
    };

    void CatalogArrived();
    void PictureArrived(Pending& p);
    void Finish();
    void UseDisk(const std::string& why);
    bool Keep(const HouseAdCreative& creative, const std::string& bytes);
    void Fail(const std::string& why);
    void ForgetTextures();

    std::string catalog_url;
    std::shared_ptr<HttpRequest> catalog_request;
    std::vector<Pending> pending;
    std::vector<HouseAdCreative> kept_on_disk;
    std::vector<Entry> ready;
    size_t ready_bytes = 0;
};

}  // namespace platform
