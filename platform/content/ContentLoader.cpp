/*
 * Builds game objects from JSON scenes and templates in two passes. BuildObject creates the
 * objects and components recursively and sets at once those components whose fields are all plain
 * values; the others go on the pending list. ApplyFields then works through that list when every
 * object of the load exists, so references can point forward. template_roots remembers which
 * stretch of the list came from which template, and so where its paths start. Problems are
 * collected in errors and logged, and the build mostly goes on without the bad part.
 */
#include "platform/content/ContentLoader.h"

#include <algorithm>

#include "platform/content/Resources.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Counts child levels and template levels together. The root is at depth 0, so depth 64 is still
// built and 65 is refused.
constexpr int MAX_DEPTH = 64;

// Completes the message "expected ..." when a field's setter refuses a value without giving its
// own reason.
const char* KindName(FieldKind k) {
    switch (k) {
        case FieldKind::Number: return "a number";
        case FieldKind::Integer: return "an integer";
        case FieldKind::Text: return "a text";
        case FieldKind::Boolean: return "a boolean";
        case FieldKind::Vector2: return "a vector [x, y]";
        case FieldKind::Vector3: return "a vector [x, y, z]";
        case FieldKind::Color: return "a colour [r, g, b(, a)] or \"#rrggbb\"";
        case FieldKind::List: return "a list";
        case FieldKind::ObjectRef: return "an object path";
        case FieldKind::ComponentRef: return "a path to an object with the component";
        case FieldKind::TemplateRef: return "a template path";
        case FieldKind::ResourceRef: return "a resource path";
        case FieldKind::Struct: return "a value of the field's form";
    }
    return "a value";
}

// The object's "name" when it is a text; the fallback otherwise.
std::string NameOr(const nlohmann::json& doc, const char* fallback) {
    auto it = doc.find("name");
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// Writes out only when all three elements are numbers, so a bad value leaves the caller's vector
// as it was.
bool ReadVec3(const nlohmann::json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

// Turns the paths in content into objects and components. holder must be set before use, and roots
// as well when doc_root is null, since ResolveObject reads them unchecked.
struct Resolver : ReferenceResolver {
    GameObject* holder = nullptr;
    GameObject* doc_root = nullptr;              // template root, or null for a scene
    const std::vector<GameObject*>* roots = nullptr;

    // "." is the holder and "./Arm" is looked up below it. Other paths start at the template root,
    // whose own name is not part of the path, or in a scene at a root object: "Canvas/Panel/Title"
    // looks for a root named Canvas and then for Panel/Title below it.
    GameObject* ResolveObject(std::string_view path) override {
        if (path == ".") return holder;
        if (path.starts_with("./")) {
            Transform* t = holder->transform.Find(path.substr(2));
            return t ? t->game_object : nullptr;
        }
        if (doc_root) {
            Transform* t = doc_root->transform.Find(path);
            return t ? t->game_object : nullptr;
        }
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        for (GameObject* r : *roots) {
            if (r->name != head) continue;
            if (slash == std::string_view::npos) return r;
            // When the rest of the path is not found here, the loop goes on, so a later root with
            // the same name still gets its turn.
            if (Transform* t = r->transform.Find(path.substr(slash + 1))) return t->game_object;
        }
        return nullptr;
    }
    // Takes the first component on the object that accepts approves. A missing object and an
    // object without a fitting component both give null.
    Component* ResolveComponent(std::string_view path, const std::function<bool(Component*)>& accepts) override {
        GameObject* g = ResolveObject(path);
        if (!g) return nullptr;
        for (auto& c : g->Components())
            if (accepts(c.get())) return c.get();
        return nullptr;
    }
    bool TemplateExists(std::string_view path) override { return Resources::Exists(std::string(path)); }
    bool ResourceExists(std::string_view path) override { return Resources::Exists(std::string(path)); }
};

}  // namespace

// Messages read "file: object path: what", without the object part when at is null. BuildScene
// compares the length of errors before and after to tell whether it succeeded, so a problem has to
// pass through here to count.
void ContentLoader::Error(const std::string& file, const GameObject* at, const std::string& what) {
    std::string line = file + ": " + (at ? at->Path() + ": " : std::string()) + what;
    errors.push_back(line);
    Log::Error(line);
}

bool ContentLoader::LoadBuildOrder() {
    auto doc = Resources::LoadJson("build_order");
    if (!doc || !doc->is_object() || !(*doc)["scenes"].is_array()) {
        Log::Error("build_order.json: expected {\"scenes\": [paths]}");
        return false;
    }
    // Cleared only after the document has passed its check, so a failed read keeps the earlier
    // order.
    build_order.clear();
    // An entry that is not a text becomes an empty path instead of being dropped, so the indexes
    // after it do not shift: ["a", 5, "b"] keeps b at index 2.
    for (auto& s : (*doc)["scenes"]) build_order.push_back(s.is_string() ? s.get<std::string>() : std::string());
    return true;
}

std::string ContentLoader::PathOfBuildIndex(int build_index) const {
    if (build_index < 0 || build_index >= static_cast<int>(build_order.size())) return {};
    return build_order[build_index];
}

// Gives -1 for a path outside the build order. LoadSceneByPath still loads such a scene and passes
// the -1 on to the engine.
int ContentLoader::BuildIndexOfPath(const std::string& path) const {
    for (size_t i = 0; i < build_order.size(); ++i)
        if (build_order[i] == path) return static_cast<int>(i);
    return -1;
}

bool ContentLoader::LoadSceneByPath(const std::string& path) {
    errors.clear();
    auto file = Resources::FileOf(path);
    if (!file) {
        Error(path, nullptr, "scene not found under " + Resources::Root());
        return false;
    }
    auto text = Resources::LoadText(path);
    // With exceptions turned off, a syntax error comes back as a discarded value, which is tested
    // next.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Error(*file, nullptr, "broken JSON");
        return false;
    }
    // Reached only once the file is found and parsed, so a missing or broken scene returns before
    // the engine starts a build. From here EndSceneBuild must follow, whether BuildScene succeeds
    // or not.
    Engine::BeginSceneBuild(path, BuildIndexOfPath(path));
    bool ok = BuildScene(doc, *file);
    Engine::EndSceneBuild();
    return ok;
}

// Resets the limits and reports of a load, but only for the outermost one. A template instantiated
// while objects are being built goes on counting toward the load around it.
void ContentLoader::BeginLoad() {
    if (load_depth > 0) return;
    template_stack.clear();
    refused_templates.clear();
    objects_built = 0;
    bound_reported = false;
}

// template_stack is the chain of templates now being opened. If A holds B and B holds A, the stack
// is A, B when A comes up again, and that inner copy is refused, with one report per path and
// load. After true the caller must pop the entry when the template is built; after false nothing
// was pushed. Using one template twice side by side is fine, because the first use has been popped
// by then.
bool ContentLoader::EnterTemplate(const std::string& path, const std::string& file, Transform* parent) {
    if (std::find(template_stack.begin(), template_stack.end(), path) == template_stack.end()) {
        template_stack.push_back(path);
        return true;
    }
    if (std::find(refused_templates.begin(), refused_templates.end(), path) == refused_templates.end()) {
        refused_templates.push_back(path);
        Error(file, parent ? parent->game_object : nullptr, "template " + path + " contains itself; the copy inside is left out");
    }
    return false;
}

// Returns true only if no error was added on the way. Even with false the objects that could be
// built are there, except when the document itself has the wrong form.
bool ContentLoader::BuildScene(const nlohmann::json& doc, const std::string& file) {
    size_t errors_before = errors.size();
    BeginLoad();
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        Error(file, nullptr, "a scene is {\"objects\": [...]}");
        return false;
    }
    // The entries point into doc and file, so both must stay alive until ApplyFields is done.
    std::vector<Pending> local;
    pending = &local;
    std::vector<GameObject*> roots;
    Engine::BeginBatch();
    ++load_depth;
    for (auto& o : doc["objects"])
        if (GameObject* g = BuildObject(o, nullptr, file, 0)) roots.push_back(g);
    --load_depth;
    pending = nullptr;
    ApplyFields(local, roots);
    Engine::EndBatch();
    return errors.size() == errors_before;
}

// May run in the middle of another load, so it puts aside that load's template stack, pending list
// and ranges, and restores them afterwards. Returns null if the template is missing, broken or
// could not be built.
GameObject* ContentLoader::InstantiateTemplate(const std::string& path, Transform* parent) {
    bool missing = false;
    const Template* t = LoadTemplate(path, missing);
    if (missing) Error(path, nullptr, "template not found under " + Resources::Root());
    if (!t) return nullptr;
    BeginLoad();
    std::vector<std::string> outer_stack = std::move(template_stack);
    template_stack.clear();
    template_stack.push_back(path);
    std::vector<Pending> local;
    std::vector<Pending>* outer = pending;
    // Ranges are indexes into one pending list. This build starts a new list at 0, so the outer
    // ranges would match the wrong entries if they stayed.
    auto outer_ranges = std::move(template_roots);
    template_roots.clear();
    pending = &local;
    Engine::BeginBatch();
    ++load_depth;
    GameObject* g = BuildObject(t->doc, parent, t->file, 0);
    --load_depth;
    template_stack = std::move(outer_stack);
    pending = outer;
    // Covers the whole list and is added last, so ranges of templates nested inside are found
    // before it. Paths outside those start at g.
    if (g) template_roots.push_back({0, local.size(), g});
    ApplyFields(local, g ? std::vector<GameObject*>{g} : std::vector<GameObject*>{});
    template_roots = std::move(outer_ranges);
    Engine::EndBatch();
    return g;
}

// missing tells an absent file from a broken one. The caller reports the absent file, as it knows
// where the path was used; CacheTemplate has already reported a broken one.
const ContentLoader::Template* ContentLoader::LoadTemplate(const std::string& path, bool& missing) {
    missing = false;
    if (auto it = templates.find(path); it != templates.end()) return &it->second;
    auto file = Resources::FileOf(path);
    if (!file) {
        missing = true;
        return nullptr;
    }
    return CacheTemplate(path, *Resources::LoadText(path), *file);
}

// A valid text replaces the cached template, while a broken one removes it, so the next use reads
// the file again. Pending entries point into the cached document, so a template must not be
// replaced while a load still has entries from it waiting.
const ContentLoader::Template* ContentLoader::CacheTemplate(const std::string& path, const std::string& text, const std::string& file) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        templates.erase(path);
        Error(file, nullptr, doc.is_discarded() ? "broken JSON" : "a template is one object");
        return nullptr;
    }
    return &templates.insert_or_assign(path, Template{std::move(doc), file}).first->second;
}

// Puts the given text in the cache in place of the file, so later loads of this path use it.
// Objects already built do not change.
bool ContentLoader::UseTemplateText(const std::string& path, const std::string& text) {
    return CacheTemplate(path, text, path + ".json") != nullptr;
}

// Builds one object and everything below it, and returns null when it has to be left out. An entry
// with "template" builds the template's object first and then goes through the same steps as a
// plain one, so it can rename or move the instance and add components and children.
GameObject* ContentLoader::BuildObject(const nlohmann::json& doc, Transform* parent, const std::string& file, int depth) {
    if (!doc.is_object()) {
        Error(file, parent ? parent->game_object : nullptr, "an object must be a JSON object");
        return nullptr;
    }
    if (depth > MAX_DEPTH) {
        Error(file, parent ? parent->game_object : nullptr, "objects nested too deeply (a template that contains itself?)");
        return nullptr;
    }
    GameObject* g = nullptr;
    if (doc.contains("template")) {
        if (!doc["template"].is_string()) {
            Error(file, parent ? parent->game_object : nullptr, "\"template\" must be a template path");
            return nullptr;
        }
        std::string path = doc["template"].get<std::string>();
        bool missing = false;
        const Template* t = LoadTemplate(path, missing);
        if (missing) {
            std::string at = (parent ? parent->game_object->Path() + "/" : std::string()) + NameOr(doc, "?");
            Error(file, nullptr, at + ": template not found: " + path);
        }
        if (!t) return nullptr;
        if (!EnterTemplate(path, file, parent)) return nullptr;
        // The template's entries run from here to the size after its build. With 3 entries waiting
        // and 2 added, the range is 3 up to but not including 5. Overrides are queued later, at 5
        // and on, so their references resolve from the surrounding document and not from the
        // template.
        size_t first = pending->size();
        g = BuildObject(t->doc, parent, t->file, depth + 1);
        template_stack.pop_back();
        if (!g) return nullptr;
        // References inside the template resolve from the template's own root.
        template_roots.push_back({first, pending->size(), g});
        if (doc.contains("override")) {
            const auto& ov = doc["override"];
            if (!ov.is_object()) {
                Error(file, g, "\"override\" must map component types to fields");
            } else {
                for (auto it = ov.begin(); it != ov.end(); ++it) {
                    Component* c = g->GetComponentByTypeName(it.key());
                    if (!c) {
                        Error(file, g, "override names component " + it.key() + ", which the template does not have");
                        continue;
                    }
                    // Left without a type, which ApplyComponentFields then looks up from the
                    // component itself. Overrides always wait, and they come after the template's
                    // own entries, so their values win.
                    pending->push_back({c, nullptr, &it.value(), g, &file});
                }
            }
        }
    } else {
        // A template reference is not counted itself, since the template's root is counted in the
        // call that creates it. The flag keeps the report to one per load, however many objects
        // are left out.
        if (++objects_built > MAX_OBJECTS_PER_LOAD) {
            if (!bound_reported) {
                bound_reported = true;
                Error(file, parent ? parent->game_object : nullptr,
                      "more than " + std::to_string(MAX_OBJECTS_PER_LOAD) + " objects in one load; the rest are left out");
            }
            return nullptr;
        }
        std::string name = NameOr(doc, "Object");
        g = Engine::CreateObject(name, parent);
    }
    if (doc.contains("name")) {
        // For a template instance this replaces the name its root got from the template.
        if (doc["name"].is_string()) g->name = doc["name"].get<std::string>();
        else Error(file, g, "\"name\" must be a text");
    }
    if (doc.contains("tag")) {
        if (doc["tag"].is_string()) g->tag = doc["tag"].get<std::string>();
        else Error(file, g, "\"tag\" must be a text");
    }
    if (doc.contains("layer")) {
        if (doc["layer"].is_number_integer() && doc["layer"].get<int>() >= 0 && doc["layer"].get<int>() < 32) g->layer = doc["layer"].get<int>();
        else Error(file, g, "\"layer\" must be an integer 0..31");
    }
    if (doc.contains("active")) {
        // Done before the components and children listed here are made, so those are added to an
        // object that already has its active state.
        if (doc["active"].is_boolean()) g->SetActive(doc["active"].get<bool>());
        else Error(file, g, "\"active\" must be a boolean");
    }
    Vec3 v;
    if (doc.contains("position")) {
        if (ReadVec3(doc["position"], v)) g->transform.local_position = v;
        else Error(file, g, "\"position\" must be [x, y, z]");
    }
    if (doc.contains("rotation")) {
        // Content gives angles in degrees, while the transform keeps a quaternion.
        if (ReadVec3(doc["rotation"], v)) g->transform.local_rotation = Quat::Euler(v);
        else Error(file, g, "\"rotation\" must be Euler angles [x, y, z] in degrees");
    }
    if (doc.contains("scale")) {
        if (ReadVec3(doc["scale"], v)) g->transform.local_scale = v;
        else Error(file, g, "\"scale\" must be [x, y, z]");
    }
    if (doc.contains("components")) {
        if (!doc["components"].is_array()) {
            Error(file, g, "\"components\" must be a list");
        } else {
            for (const auto& cdoc : doc["components"]) {
                if (!cdoc.is_object() || !cdoc.contains("type") || !cdoc["type"].is_string()) {
                    Error(file, g, "a component needs a \"type\"");
                    continue;
                }
                std::string type_name = cdoc["type"].get<std::string>();
                const ComponentType* type = ComponentRegistry::Find(type_name);
                // Only this component is skipped; the rest of the object is still built.
                if (!type || !type->create) {
                    Error(file, g, "unknown component " + type_name);
                    continue;
                }
                Component* c = g->Attach(type->create());
                if (cdoc.contains("enabled")) {
                    if (cdoc["enabled"].is_boolean()) c->SetEnabled(cdoc["enabled"].get<bool>());
                    else Error(file, g, "component " + type_name + ": \"enabled\" must be a boolean");
                }
                // Set while the component is fresh in the cache, unless a
                // field must wait for the rest of the load.
                if (SetAtOnce(*type, cdoc)) {
                    // Has no roots and no template root, so it could not resolve a path such as
                    // "Canvas/Panel". That is enough here because SetAtOnce lets only plain fields
                    // through.
                    Resolver none;
                    none.holder = g;
                    ApplyComponentFields({c, type, &cdoc, g, &file}, none);
                } else {
                    // One field that must wait holds back the whole component. The entry keeps
                    // pointers to the JSON and the file name, not copies.
                    pending->push_back({c, type, &cdoc, g, &file});
                }
            }
        }
    }
    if (doc.contains("children")) {
        if (!doc["children"].is_array()) Error(file, g, "\"children\" must be a list");
        else
            for (const auto& child : doc["children"]) BuildObject(child, &g->transform, file, depth + 1);
    }
    return g;
}

namespace {

// Fields whose values stand on their own: they can be set as soon as their
// component exists. References (and lists or structs, which may hold some)
// wait until every object of the load is there.
bool PlainKind(FieldKind kind) {
    switch (kind) {
        case FieldKind::Number:
        case FieldKind::Integer:
        case FieldKind::Text:
        case FieldKind::Boolean:
        case FieldKind::Vector2:
        case FieldKind::Vector3:
        case FieldKind::Color:
            return true;
        // A kind not listed above waits for the second pass, where the resolver knows all objects.
        default:
            return false;
    }
}

}  // namespace

// Decides for the component as a whole: three numbers and one object reference make all four wait,
// so the fields_read hook does not run on a half-filled component. With no fields at all the
// answer is true, and the hook still runs.
bool ContentLoader::SetAtOnce(const ComponentType& type, const nlohmann::json& fields) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled") continue;
        const FieldInfo* f = ComponentRegistry::FindField(type, it.key());
        // An unknown field is reported with the others, in the second pass.
        if (!f || !PlainKind(f->kind)) return false;
    }
    return true;
}

// Expects template_roots to hold ranges of this very list and clears them at the end, since the
// indexes mean nothing for another one.
bool ContentLoader::ApplyFields(std::vector<Pending>& list, const std::vector<GameObject*>& roots) {
    bool ok = true;
    Resolver resolver;
    resolver.roots = &roots;
    for (size_t i = 0; i < list.size(); ++i) {
        Pending& p = list[i];
        resolver.holder = p.holder;
        // Null means a scene path, and stays so for an entry outside every range. With a nested
        // range 3 to 5 recorded before its outer range 2 to 7, ends excluded, entry 4 gets the
        // nested root and entry 6 the outer one.
        resolver.doc_root = nullptr;
        // Ranges are recorded innermost first.
        for (auto& tr : template_roots)
            if (i >= tr.first && i < tr.end) {
                resolver.doc_root = tr.root;
                break;
            }
        // The call is made whatever ok holds, so one bad component does not keep the later ones
        // from getting their fields.
        ok &= ApplyComponentFields(p, resolver);
    }
    template_roots.clear();
    return ok;
}

bool ContentLoader::ApplyComponentFields(const Pending& p, ReferenceResolver& resolver) {
    bool ok = true;
    {
        // Overrides come without a type; typeid on the dereferenced pointer gives the component's
        // actual class, not the base.
        const ComponentType* type = p.type ? p.type : ComponentRegistry::Find(typeid(*p.component));
        if (!type) return true;
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            // These two keys were dealt with when the component was created, and are not fields of
            // its type.
            if (it.key() == "type" || it.key() == "enabled") continue;
            const FieldInfo* f = ComponentRegistry::FindField(*type, it.key());
            if (!f) {
                Error(*p.file, p.holder, "component " + type->name + ": unknown field '" + it.key() + "'");
                ok = false;
                continue;
            }
            FieldSetContext ctx;
            ctx.resolver = &resolver;
            // A refused value is reported and the remaining fields are still set. The setter's own
            // message is preferred, otherwise the text is like "field 'speed': expected a number".
            if (!f->set(p.component, it.value(), ctx)) {
                std::string why = ctx.error.empty() ? std::string("expected ") + KindName(f->kind) : ctx.error;
                Error(*p.file, p.holder, "component " + type->name + ": field '" + it.key() + "': " + why);
                ok = false;
            }
        }
        // Runs after the fields, even if some were refused, and once more for a component that
        // also has an override. A hook must therefore stand being called again, as
        // Animator::LoadController does by comparing the path.
        if (type->fields_read) type->fields_read(p.component);
    }
    return ok;
}

}  // namespace platform
