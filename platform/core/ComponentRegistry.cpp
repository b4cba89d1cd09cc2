/*
 * Holds the table of component types and finds them by name, C++ type or index. Register appends
 * to one deque and records the position in two maps; nothing is removed, so indexes and returned
 * pointers stay valid. Field and operation lookups climb from a type to its bases by name.
 */
#include "platform/core/ComponentRegistry.h"

#include <deque>

namespace platform {

namespace {
struct Tables {
    std::deque<ComponentType> types;  // stable addresses
    std::unordered_map<std::string, int> by_name;
    std::unordered_map<std::type_index, int> by_type;
};
// Built on first use, so types can register during static initialisation, whatever order the
// source files are initialised in.
Tables& T() {
    static Tables t;
    return t;
}
}  // namespace

const FieldInfo* ComponentType::FindField(std::string_view field_name) const {
    for (auto& f : fields)
        if (f.name == field_name) return &f;
    return nullptr;
}

ComponentType& ComponentRegistry::Register(ComponentType type) {
    auto& t = T();
    // A second registration under the same name is dropped and the caller gets the first one back.
    if (auto it = t.by_name.find(type.name); it != t.by_name.end()) return t.types[it->second];
    int index = static_cast<int>(t.types.size());
    t.by_name[type.name] = index;
    t.by_type[type.type] = index;
    t.types.push_back(std::move(type));
    return t.types.back();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& t = T();
    auto it = t.by_name.find(std::string(name));
    return it == t.by_name.end() ? nullptr : &t.types[it->second];
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    int i = IndexOf(type);
    return i < 0 ? nullptr : &T().types[i];
}

const ComponentType* ComponentRegistry::At(int index) {
    auto& t = T();
    // Accepts -1, the "not found" result of IndexOf, and answers null.
    return index >= 0 && index < static_cast<int>(t.types.size()) ? &t.types[index] : nullptr;
}

int ComponentRegistry::IndexOf(std::type_index type) {
    auto& t = T();
    auto it = t.by_type.find(type);
    return it == t.by_type.end() ? -1 : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& type : T().types) out.push_back(type.name);
    return out;
}

const FieldInfo* ComponentRegistry::FindField(const ComponentType& type, std::string_view field_name) {
    // The type itself comes first, so its field hides one of the same name in a base. Bases are
    // resolved here, not in Register, so a base may register after the types that name it; an
    // unknown base name ends the search.
    for (const ComponentType* t = &type; t; t = t->base.empty() ? nullptr : Find(t->base))
        if (const FieldInfo* f = t->FindField(field_name)) return f;
    return nullptr;
}

const std::function<void(Component*)>* ComponentRegistry::FindOperation(const ComponentType& type, std::string_view op) {
    for (const ComponentType* t = &type; t; t = t->base.empty() ? nullptr : Find(t->base))
        if (auto it = t->operations.find(std::string(op)); it != t->operations.end()) return &it->second;
    return nullptr;
}

}  // namespace platform
