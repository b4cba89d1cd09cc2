/*
 * Moves one state machine from a catalogue request to a set of decoded creatives. Fetch starts it,
 * and Update must then be called regularly, since it alone notices finished requests and runs down
 * the failure timer. A fetched catalogue leads to one request per picture not already on disk, and
 * Finish closes the round; when the catalogue itself cannot be had or read, UseDisk takes over.
 * Both ways pass pictures through Keep, which fills the ready list and its byte count, and both
 * end in ready or failed.
 */
#include "platform/native/HouseAdCache.h"

#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/native/HouseAdPicture.h"
#include "platform/net/Http.h"
#include "platform/render/Texture.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Files.h"

namespace platform {

namespace {

void Warn(std::string_view message) {
    std::string line = "HouseAds: ";
    line += message;
    Log::Warning(line);
}

void Tell(std::string_view message) {
    std::string line = "HouseAds: ";
    line += message;
    Log::Info(line);
}

std::string PictureFile(const std::string& id) { return Files::Join(HouseAdCache::Folder(), id + ".png"); }
std::string TextureName(const std::string& id) { return "house_ad/" + id; }

// A file kept in the folder; none when it is missing or larger than it may
// be (it is not read whole to find out).
std::optional<std::string> ReadKept(const std::string& path, size_t max_bytes) {
    // Taking the error code keeps a missing file from throwing; it becomes an empty result
    // instead. A file of exactly max_bytes is still read.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > max_bytes) return std::nullopt;
    return Files::ReadText(path);
}

std::optional<std::string> ReadPicture(const std::string& id) { return ReadKept(PictureFile(id), HouseAdPicture::MAX_BYTES); }

const HouseAdCreative* FindCreative(const std::vector<HouseAdCreative>& list, const std::string& id) {
    for (const HouseAdCreative& c : list)
        if (c.id == id) return &c;
    return nullptr;
}

}  // namespace

// The textures are registered by name outside this object, so they have to be removed by hand.
HouseAdCache::~HouseAdCache() { ForgetTextures(); }

std::string HouseAdCache::Folder() { return DataDirectory::File(FOLDER); }

void HouseAdCache::Fetch(const std::string& url) {
    if (state == STATE_FETCHING || state == STATE_READY) return;
    // The timer only runs down in Update, so without frames a failed cache never becomes due
    // again.
    if (state == STATE_FAILED && failed_timer > 0.0) return;
    catalog_url = url;
    state = STATE_FETCHING;
    // Must come before the ready list is cleared, because the texture names are taken from it.
    ForgetTextures();
    ready.clear();
    ready_bytes = 0;
    pending.clear();
    kept_on_disk.clear();
    if (auto text = ReadKept(Files::Join(Folder(), CATALOG_FILE), HouseAdCreative::MAX_CATALOG_BYTES)) {
        std::string error;
        // The empty catalogue address means only absolute picture addresses are accepted here,
        // which is the form Finish writes.
        if (!HouseAdCreative::ParseCatalog(*text, "", &kept_on_disk, &error)) kept_on_disk.clear();
    }
    if (catalog_url.rfind("https://", 0) != 0) {
        UseDisk("no https address for the catalogue");
        return;
    }
    ++catalog_requests;
    catalog_request = Http::Get(catalog_url);
}

void HouseAdCache::Update(double dt) {
    if (state == STATE_FAILED && failed_timer > 0.0) failed_timer -= dt;
    if (state != STATE_FETCHING) return;
    if (catalog_request) {
        // Once the catalogue has been handled this returns, so the pictures are first polled on
        // the next call.
        if (!catalog_request->done) return;
        CatalogArrived();
        return;
    }
    bool waiting = false;
    for (Pending& p : pending) {
        if (p.done) continue;
        if (!p.request->done) {
            waiting = true;
            continue;
        }
        PictureArrived(p);
    }
    // Reached only when no picture is outstanding. Finish clears the pending list, so it must not
    // be called inside the loop above.
    if (!waiting) Finish();
}

void HouseAdCache::CatalogArrived() {
    // The local pointer keeps the answer alive while the member is emptied; an empty member is
    // what makes Update go on to the pictures.
    std::shared_ptr<HttpRequest> request = std::move(catalog_request);
    catalog_request.reset();
    if (request->error != HttpError::None) {
        UseDisk("catalogue not fetched: " + request->error_message);
        return;
    }
    std::vector<HouseAdCreative> creatives;
    std::vector<std::string> problems;
    std::string error;
    if (!HouseAdCreative::ParseCatalog(request->text, catalog_url, &creatives, &error, &problems)) {
        UseDisk("catalogue refused: " + error);
        return;
    }
    for (const std::string& p : problems) Warn(p);
    for (HouseAdCreative& c : creatives) {
        // A picture kept from an earlier fetch of the same address serves again.
        const HouseAdCreative* kept = FindCreative(kept_on_disk, c.id);
        // Only the address is compared, so a picture changed on the server under the same address
        // is not noticed while the kept file still decodes. If the kept file is missing or refused
        // by Keep, the picture is requested again.
        if (kept && kept->image_url == c.image_url) {
            if (auto bytes = ReadPicture(c.id); bytes && Keep(c, *bytes)) continue;
        }
        Pending p;
        p.creative = std::move(c);
        // The address is read from p.creative because c has just been moved from.
        p.request = Http::Get(p.creative.image_url);
        pending.push_back(std::move(p));
    }
    if (pending.empty()) Finish();
}

void HouseAdCache::PictureArrived(Pending& p) {
    p.done = true;
    if (p.request->error != HttpError::None) {
        Warn(p.creative.id + ": picture not fetched: " + p.request->error_message);
        return;
    }
    // Only bytes that passed the size bound and decoded reach the disk. A failed write costs
    // nothing in this run, as the texture already exists.
    if (!Keep(p.creative, p.request->text)) return;
    Files::System().CreateDirectories(Folder());
    if (!Files::AtomicReplace(PictureFile(p.creative.id), p.request->text, ""))
        Warn(p.creative.id + ": picture not written to the cache");
}

bool HouseAdCache::Keep(const HouseAdCreative& creative, const std::string& bytes) {
    // Counts PNG bytes, not decoded pixels. Four pictures of 512 KiB add up to exactly 2 MiB and
    // fit; one more byte is refused. A refusal does not end the round, so a smaller picture that
    // comes later may still get in.
    if (ready_bytes + bytes.size() > MAX_DISK_BYTES) {
        Warn(creative.id + ": the cache is full, left out");
        return false;
    }
    std::string error;
    if (!HouseAdPicture::Decode(bytes, TextureName(creative.id), &error)) {
        Warn(creative.id + ": " + error);
        return false;
    }
    ready.push_back({creative, TextureName(creative.id), bytes.size()});
    ready_bytes += bytes.size();
    return true;
}

void HouseAdCache::Finish() {
    pending.clear();
    // Failing before anything is written or removed leaves the earlier catalogue on disk for the
    // next fallback.
    if (ready.empty()) {
        Fail("no creative could be used");
        return;
    }
    state = STATE_READY;
    source = "server";
    std::vector<HouseAdCreative> creatives;
    // The list of names to keep starts with the catalogue itself, or the sweep below would delete
    // it.
    std::set<std::string> files = {CATALOG_FILE};
    for (const Entry& e : ready) {
        creatives.push_back(e.creative);
        files.insert(e.creative.id + ".png");
    }
    Files::System().CreateDirectories(Folder());
    if (!Files::AtomicReplace(Files::Join(Folder(), CATALOG_FILE), HouseAdCreative::CatalogText(creatives), ""))
        Warn("catalogue not written to the cache");
    // Whatever the catalogue no longer names leaves the folder.
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(Folder(), ec)) {
        if (!files.contains(item.path().filename().string())) std::filesystem::remove_all(item.path(), ec);
    }
    Tell(std::to_string(ready.size()) + " creatives ready");
}

// Called before any picture of the round is kept, so the ready list holds disk creatives only.
// Success sets the ready state, after which Fetch returns at once and the server is not asked
// again.
void HouseAdCache::UseDisk(const std::string& why) {
    Warn(why);
    for (const HouseAdCreative& c : kept_on_disk)
        if (auto bytes = ReadPicture(c.id)) Keep(c, *bytes);
    if (ready.empty()) {
        Fail("nothing kept from an earlier run");
        return;
    }
    state = STATE_READY;
    source = "disk";
    Tell(std::to_string(ready.size()) + " creatives ready from the cache");
}

void HouseAdCache::Fail(const std::string& why) {
    Warn(why);
    state = STATE_FAILED;
    failed_timer = failed_timeout;
    source.clear();
}

void HouseAdCache::ForgetTextures() {
    for (const Entry& e : ready) Texture::Remove(e.texture);
}

}  // namespace platform
