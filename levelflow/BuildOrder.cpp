/*
 * Turns a JSON document into a table of scenes and answers lookups by index, path, kind, level
 * number or loose name. Content() fills one shared table for the current content root, and Read()
 * empties it when ReadScenes() fails, so a lookup never sees a half-read order. A scene's build
 * index is its position in the vector, which lets AtIndex() index directly, while the searches by
 * path, kind and level scan from the front and return the first match. Resolve() also asks
 * Resources whether the scene exists, so a listed scene can still resolve to nothing.
 */
#include "levelflow/BuildOrder.h"

#include <nlohmann/json.hpp>

#include "board/MapType.h"
#include "platform/content/Resources.h"
#include "platform/core/Log.h"

namespace levelflow {

using board::MAP_TYPE;

namespace {

bool IsFolder(const std::string& path) { return !path.empty() && path.back() == '/'; }

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Matches direct children only: for the folder "Scenes/Farm/" the path "Scenes/Farm/A" matches,
// but "Scenes/Farm/B/A" and the folder itself do not. The folder must end in a slash, or
// "Scenes/FarmA" would match too.
bool InFolder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path.find('/', folder.size()) == std::string::npos;
}

}  // namespace

const BuildOrder& BuildOrder::Content() {
    static BuildOrder table;
    static std::string read_root;
    static bool read = false;
    const std::string& root = platform::Resources::Root();
    // The root is noted before loading, so a broken file is neither read nor logged again until
    // the root changes. A change of root refills the same table in place, so pointers to its
    // scenes must not be kept across one.
    if (!read || read_root != root) {
        read = true;
        read_root = root;
        table = {};
        std::string error;
        std::optional<nlohmann::json> doc = platform::Resources::LoadJson(FILE_NAME);
        if (!doc)
            platform::Log::Error("build_order.json: missing or not JSON");
        else if (!table.Read(*doc, &error))
            platform::Log::Error("build_order.json: " + error);
    }
    return table;
}

bool BuildOrder::Read(const nlohmann::json& doc, std::string* error) {
    const bool read = ReadScenes(doc, error);
    if (!read) {
        scenes.clear();
        kind_folders.clear();
    }
    return read;
}

bool BuildOrder::ReadScenes(const nlohmann::json& doc, std::string* error) {
    scenes.clear();
    kind_folders.clear();
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        *error = "expected {\"scenes\": [paths]}";
        return false;
    }
    const nlohmann::json no_kinds = nlohmann::json::object();
    const nlohmann::json& kinds = doc.contains("kinds") ? doc["kinds"] : no_kinds;
    if (!kinds.is_object()) {
        *error = "\"kinds\" is not an object";
        return false;
    }
    struct Kind {
        int map = -1;
        std::string area;
    };
    // A key without an entry succeeds and leaves the kind as it was; an entry whose map name is
    // unknown fails the whole read. A missing or non-text "map" is looked up as an empty name.
    auto kind_of = [&](const std::string& key, Kind& kind) -> bool {
        if (!kinds.contains(key)) return true;
        const nlohmann::json& k = kinds[key];
        const std::string name = k.is_object() && k.contains("map") && k["map"].is_string() ? k["map"].get<std::string>() : "";
        kind.map = MAP_TYPE::FromName(name);
        if (kind.map < 0) {
            *error = "kind of " + key + ": no map kind \"" + name + "\"";
            return false;
        }
        if (k.contains("area") && k["area"].is_string()) kind.area = k["area"].get<std::string>();
        return true;
    };
    for (auto it = kinds.begin(); it != kinds.end(); ++it)
        if (IsFolder(it.key())) kind_folders.push_back(it.key());

    int level = 0;
    for (const nlohmann::json& entry : doc["scenes"]) {
        Scene scene;
        scene.build_index = static_cast<int>(scenes.size());
        // An entry that is not text gets an empty path but still takes its place, so the build
        // indices after it do not shift.
        scene.path = entry.is_string() ? entry.get<std::string>() : std::string();
        scene.name = NameOf(scene.path);
        Kind kind;
        for (const std::string& folder : kind_folders)
            if (InFolder(scene.path, folder) && !kind_of(folder, kind)) return false;
        // Applied after the folder's entry, so the scene's own map kind wins, while an area it
        // does not name stays as the folder set it.
        if (!kind_of(scene.path, kind)) return false;
        scene.map = kind.map;
        scene.area = kind.area;
        // Only puzzle levels advance the counter: a menu, a level, a bonus scene and another level
        // get 0, 1, 0 and 2.
        if (scene.map == MAP_TYPE::LEVEL) scene.level = ++level;
        scenes.push_back(std::move(scene));
    }
    return true;
}

const BuildOrder::Scene* BuildOrder::AtIndex(int build_index) const {
    return build_index >= 0 && build_index < static_cast<int>(scenes.size()) ? &scenes[build_index] : nullptr;
}

const BuildOrder::Scene* BuildOrder::WithPath(const std::string& path) const {
    for (const Scene& s : scenes)
        if (s.path == path) return &s;
    return nullptr;
}

int BuildOrder::IndexOfMap(int map) const {
    for (const Scene& s : scenes)
        if (s.map == map) return s.build_index;
    return -1;
}

int BuildOrder::IndexOfLevel(int level) const {
    // Scenes that are no puzzle level store 0, so without the test for a positive level a search
    // for 0 would return the first of them.
    for (const Scene& s : scenes)
        if (level > 0 && s.level == level) return s.build_index;
    return -1;
}

int BuildOrder::LevelAt(int build_index) const {
    const Scene* s = AtIndex(build_index);
    return s ? s->level : 0;
}

bool BuildOrder::BeforeLevels(int build_index) const {
    const int first = IndexOfLevel(1);
    // When the order has no puzzle level, every valid index counts as ahead of them.
    return AtIndex(build_index) && (first < 0 || build_index < first);
}

bool BuildOrder::IsMap(int build_index) const {
    const Scene* s = AtIndex(build_index);
    // Relies on the area maps having consecutive values from TOWN to WINTER; a kind added between
    // those two becomes a map here as well.
    return s && ((s->map >= MAP_TYPE::TOWN && s->map <= MAP_TYPE::WINTER) || s->map == MAP_TYPE::MAIN_MAP);
}

int BuildOrder::StartMenuIndex() const { return IndexOfMap(MAP_TYPE::STARTSCENE); }

std::string BuildOrder::Resolve(const std::string& scene) const {
    using platform::Resources;
    if (scene.empty()) return {};
    if (scene.find_first_not_of("0123456789") == std::string::npos) {
        // At most nine digits are converted, so the value is no more than 999999999 and std::stoi
        // cannot overflow. Text made only of digits is taken as an index and never tried as a
        // name.
        const Scene* s = scene.size() < 10 ? AtIndex(std::stoi(scene)) : nullptr;
        return s && Resources::Exists(s->path) ? s->path : std::string();
    }
    if (Resources::Exists(scene)) return scene;
    for (const Scene& s : scenes)
        if (s.name == scene && Resources::Exists(s.path)) return s.path;
    // Tried last, so a scene listed in the order wins over one of the same name found only in a
    // folder.
    for (const std::string& folder : kind_folders)
        if (Resources::Exists(folder + scene)) return folder + scene;
    return {};
}

}  // namespace levelflow
