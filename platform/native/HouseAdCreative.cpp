/*
 * Turns catalogue text into checked creatives and back again. ParseCatalog reads each entry's
 * fields through Text, which makes a missing or mistyped field an empty string, and the small
 * checkers then refuse or clear what does not fit. CatalogText writes absolute picture addresses,
 * so its output can be parsed later without knowing where the catalogue came from.
 */
#include "platform/native/HouseAdCreative.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/native/BrowserOpener.h"

namespace platform {

namespace {

// The id becomes a file name, so dots and slashes are refused and it cannot lead out of the cache
// folder.
bool IsId(const std::string& id) {
    if (id.empty() || id.size() > HouseAdCreative::MAX_ID_LENGTH) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

// Printable text of at most the limit (the JSON reader has checked its
// UTF-8); control characters are refused rather than drawn as boxes.
bool IsTitle(const std::string& title) {
    // The limit counts bytes, not characters, so a title with accented letters may hold fewer than
    // 60. The cast below matters where char is signed: UTF-8 bytes from 0x80 up would be negative
    // and look like control characters.
    if (title.empty() || title.size() > HouseAdCreative::MAX_TITLE_LENGTH) return false;
    for (char c : title)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

bool IsRelativePath(const std::string& path) {
    if (path.empty() || path.size() > 200 || path.front() == '/') return false;
    size_t start = 0;
    // The bound includes the size itself so that a trailing slash gives one last, empty segment
    // and is refused. "pics/a.png" passes as "pics" and "a.png", while "pics//a.png" fails on its
    // empty middle.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.'))
                return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// The address a catalogue entry's picture is fetched from; empty when it is none.
std::string ImageAddress(const std::string& image, const std::string& catalog_url) {
    if (image.rfind("https://", 0) == 0) return BrowserOpener::IsWebAddress(image) ? image : std::string();
    if (!IsRelativePath(image)) return {};
    // The query is cut off first because it may hold slashes of its own. A catalogue at
    // ads/list.json?v=a/b with the image pics/x.png thus resolves to ads/pics/x.png on the same
    // host.
    const std::string base = catalog_url.substr(0, catalog_url.find_first_of("?#"));
    const size_t slash = base.rfind('/');
    // The scheme fills positions 0 to 7, so a last slash before 8 belongs to it and the address
    // has no path to resolve against.
    if (base.rfind("https://", 0) != 0 || slash == std::string::npos || slash < 8) return {};
    return base.substr(0, slash + 1) + image;
}

std::string Text(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

bool HouseAdCreative::ParseCatalog(std::string_view text, const std::string& catalog_url, std::vector<HouseAdCreative>* out,
                                   std::string* error, std::vector<std::string>* problems) {
    out->clear();
    auto problem = [problems](const std::string& line) {
        if (problems) problems->push_back(line);
    };
    if (text.size() > MAX_CATALOG_BYTES) {
        *error = "catalogue of " + std::to_string(text.size()) + " bytes is over the limit";
        return false;
    }
    // With exceptions switched off, malformed text gives a discarded value, which fails the object
    // test below.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object() || !document.contains("creatives") || !document["creatives"].is_array()) {
        *error = "not a catalogue: no list of creatives";
        return false;
    }
    std::set<std::string> ids;
    for (const nlohmann::json& entry : document["creatives"]) {
        // Counts accepted creatives only, so refused entries do not use up the limit.
        if (out->size() == MAX_CREATIVES) {
            problem("more than " + std::to_string(MAX_CREATIVES) + " creatives, the rest left out");
            break;
        }
        if (!entry.is_object()) {
            problem("a creative that is not an object");
            continue;
        }
        HouseAdCreative c;
        c.id = Text(entry, "id");
        if (!IsId(c.id) || ids.contains(c.id)) {
            problem("creative with a bad or repeated id left out");
            continue;
        }
        c.title = Text(entry, "title");
        if (!IsTitle(c.title)) {
            problem(c.id + ": bad title, left out");
            continue;
        }
        c.image_url = ImageAddress(Text(entry, "image"), catalog_url);
        if (c.image_url.empty()) {
            problem(c.id + ": bad picture address, left out");
            continue;
        }
        c.click_url = Text(entry, "click_url");
        // An empty address is allowed and not reported; only a filled one that fails the check is.
        if (!c.click_url.empty() && !BrowserOpener::IsWebAddress(c.click_url)) {
            problem(c.id + ": click-through is not a web address, dropped");
            c.click_url.clear();
        }
        // Done only after every check, so an entry left out does not block a later one with the
        // same id. It must also come before the move, which takes the id away.
        ids.insert(c.id);
        out->push_back(std::move(c));
    }
    return true;
}

std::string HouseAdCreative::CatalogText(const std::vector<HouseAdCreative>& creatives) {
    nlohmann::json list = nlohmann::json::array();
    for (const HouseAdCreative& c : creatives)
        list.push_back({{"id", c.id}, {"title", c.title}, {"image", c.image_url}, {"click_url", c.click_url}});
    return nlohmann::json{{"creatives", list}}.dump(1);
}

}  // namespace platform
