// Declares a component type to the registry: its name, the fields content
// sets by name and the operations content calls by name.
//
//   TypeBuilder<SlideObject>("SlideObject")
//       .Field("speed", &SlideObject::speed)
//       .Field("cell_points", &SlideObject::cell_points)
//       .Operation("Slide", &SlideObject::Slide);
//
// Each folder gathers its types in one Register...Types() function that the
// executable and the tests call once at start-up.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContentRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace platform {

namespace fields {

using Json = nlohmann::json;
using RemapTable = std::unordered_map<const void*, void*>;

// How a field of type M is described (kind), read from JSON (Set) and has its pointers redirected
// (Remap). The general form has no body, so a field of a type without a specialisation does not
// compile. The second parameter is there for specialisations chosen by a condition, as for
// component pointers.
template <class M, class = void>
struct Traits;

// Accepts arrays longer than n, so callers that need an exact length check it themselves. Elements
// before a bad one are already written when it fails, which is why callers read into a local
// array.
template <class T>
bool ReadFloats(const Json& j, T* out, int n) {
    if (!j.is_array() || static_cast<int>(j.size()) < n) return false;
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].template get<float>();
    }
    return true;
}

template <>
struct Traits<float> {
    static constexpr FieldKind kind = FieldKind::Number;
    static bool Set(float& f, const Json& j, FieldSetContext&) {
        if (!j.is_number()) return false;
        f = j.get<float>();
        return true;
    }
    static void Remap(float&, const RemapTable&) {}
};
template <>
struct Traits<double> {
    static constexpr FieldKind kind = FieldKind::Number;
    static bool Set(double& f, const Json& j, FieldSetContext&) {
        if (!j.is_number()) return false;
        f = j.get<double>();
        return true;
    }
    static void Remap(double&, const RemapTable&) {}
};
template <>
struct Traits<int> {
    static constexpr FieldKind kind = FieldKind::Integer;
    // A whole number an int holds: "3" and "3.0" read, while "3.5" and a
    // number beyond the int's range are refused rather than wrapped.
    static bool Set(int& v, const Json& j, FieldSetContext&) {
        // The limits are held as 64-bit values so that the comparisons happen before any narrowing
        // to int.
        constexpr int64_t lowest = std::numeric_limits<int>::min();
        constexpr int64_t highest = std::numeric_limits<int>::max();
        // The library also reports unsigned numbers as integers, so this case comes first. Read as
        // int64_t, 18446744073709551615 would turn into -1 and pass the range test; here it is
        // compared unsigned and refused.
        if (j.is_number_unsigned()) {
            if (j.get<uint64_t>() > static_cast<uint64_t>(highest)) return false;
            v = static_cast<int>(j.get<uint64_t>());
            return true;
        }
        if (j.is_number_integer()) {
            const int64_t n = j.get<int64_t>();
            if (n < lowest || n > highest) return false;
            v = static_cast<int>(n);
            return true;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // The range is tested before the cast, because casting a double outside int's range is
            // undefined. Written as a negated "inside" test it also refuses NaN, for which both
            // comparisons are false.
            if (!(d >= static_cast<double>(lowest) && d <= static_cast<double>(highest)) || d != std::trunc(d)) return false;
            v = static_cast<int>(d);
            return true;
        }
        return false;
    }
    static void Remap(int&, const RemapTable&) {}
};
template <>
struct Traits<bool> {
    static constexpr FieldKind kind = FieldKind::Boolean;
    static bool Set(bool& v, const Json& j, FieldSetContext&) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    }
    static void Remap(bool&, const RemapTable&) {}
};
template <>
struct Traits<std::string> {
    static constexpr FieldKind kind = FieldKind::Text;
    static bool Set(std::string& v, const Json& j, FieldSetContext&) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
    static void Remap(std::string&, const RemapTable&) {}
};
template <>
struct Traits<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vector2;
    static bool Set(Vec2& v, const Json& j, FieldSetContext&) {
        float f[2];
        // ReadFloats would take the first two numbers of [1, 2, 3]; the size test refuses that
        // array.
        if (!ReadFloats(j, f, 2) || j.size() != 2) return false;
        v = {f[0], f[1]};
        return true;
    }
    static void Remap(Vec2&, const RemapTable&) {}
};
template <>
struct Traits<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vector3;
    static bool Set(Vec3& v, const Json& j, FieldSetContext&) {
        float f[3];
        if (!ReadFloats(j, f, 3) || j.size() != 3) return false;
        v = {f[0], f[1], f[2]};
        return true;
    }
    static void Remap(Vec3&, const RemapTable&) {}
};
template <>
struct Traits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static bool Set(Color& c, const Json& j, FieldSetContext&) {
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            if (s.size() != 7 && s.size() != 9) return false;
            if (s[0] != '#') return false;
            // Alpha starts at 255, so the six-digit form is opaque.
            unsigned v[4] = {0, 0, 0, 255};
            // Two digits per channel after the '#': 7 characters give 3 channels, 9 give 4.
            size_t count = (s.size() - 1) / 2;
            for (size_t i = 0; i < count; ++i) {
                char* end = nullptr;
                std::string byte = s.substr(1 + i * 2, 2);
                v[i] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
                if (*end) return false;
            }
            // Scales bytes to 0..1: "#ff8000" is read as 255, 128, 0 and becomes 1, about 0.502,
            // 0, with alpha 1.
            c = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
            return true;
        }
        float f[4] = {1, 1, 1, 1};
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
        // Asks for as many floats as the array has, so with three the alpha keeps the 1 set above.
        if (!ReadFloats(j, f, static_cast<int>(j.size()))) return false;
        c = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static void Remap(Color&, const RemapTable&) {}
};
template <>
struct Traits<TemplateRef> {
    static constexpr FieldKind kind = FieldKind::TemplateRef;
    // Null clears the reference. A path is checked only when it is not empty and the context has a
    // resolver; without one it is stored unchecked. A refused value leaves the old path in place.
    static bool Set(TemplateRef& v, const Json& j, FieldSetContext& ctx) {
        if (j.is_null()) {
            v = {};
            return true;
        }
        if (!j.is_string()) return false;
        std::string p = j.get<std::string>();
        if (!p.empty() && ctx.resolver && !ctx.resolver->TemplateExists(p)) {
            ctx.error = "template not found: " + p;
            return false;
        }
        v.path = p;
        return true;
    }
    static void Remap(TemplateRef&, const RemapTable&) {}
};
template <>
struct Traits<ResourceRef> {
    static constexpr FieldKind kind = FieldKind::ResourceRef;
    // Follows the same rules as TemplateRef, but asks the resolver about resources.
    static bool Set(ResourceRef& v, const Json& j, FieldSetContext& ctx) {
        if (j.is_null()) {
            v = {};
            return true;
        }
        if (!j.is_string()) return false;
        std::string p = j.get<std::string>();
        if (!p.empty() && ctx.resolver && !ctx.resolver->ResourceExists(p)) {
            ctx.error = "resource not found: " + p;
            return false;
        }
        v.path = p;
        return true;
    }
    static void Remap(ResourceRef&, const RemapTable&) {}
};

// Reference fields hold an object path ("Board/Cell_3"), null or "" for none.
template <>
struct Traits<GameObject*> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static bool Set(GameObject*& v, const Json& j, FieldSetContext& ctx) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            v = nullptr;
            return true;
        }
        // Unlike a template or resource path, an object path cannot be kept for later: the field
        // holds a pointer, so without a resolver the value is refused.
        if (!j.is_string() || !ctx.resolver) return false;
        // Assigned before the test, so a path that finds nothing leaves the field null, not at its
        // former object.
        v = ctx.resolver->ResolveObject(j.get<std::string>());
        if (!v) ctx.error = "no object at " + j.get<std::string>();
        return v != nullptr;
    }
    // The table maps old addresses to new ones. A pointer that is not in it stays as it is, so
    // references to objects outside the mapped set survive.
    static void Remap(GameObject*& v, const RemapTable& t) {
        if (auto it = t.find(v); it != t.end()) v = static_cast<GameObject*>(it->second);
    }
};
template <>
struct Traits<Transform*> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static bool Set(Transform*& v, const Json& j, FieldSetContext& ctx) {
        GameObject* g = nullptr;
        // Resolves the path as an object and then takes its transform. The result goes through a
        // local, so on failure the field keeps its value.
        if (!Traits<GameObject*>::Set(g, j, ctx)) return false;
        v = g ? &g->transform : nullptr;
        return true;
    }
    static void Remap(Transform*& v, const RemapTable& t) {
        // Looks up the transform's own address, so the table needs entries for transforms as well
        // as for their objects.
        if (auto it = t.find(v); it != t.end()) v = static_cast<Transform*>(it->second);
    }
};
// Chosen for pointers to Component or a class derived from it. The base test needs C to be a
// complete type where the field is declared.
template <class C>
struct Traits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static bool Set(C*& v, const Json& j, FieldSetContext& ctx) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            v = nullptr;
            return true;
        }
        if (!j.is_string() || !ctx.resolver) return false;
        // The predicate tells the resolver which class is wanted, so that an object with several
        // components can yield the one that is a C.
        Component* c = ctx.resolver->ResolveComponent(j.get<std::string>(), [](Component* x) { return dynamic_cast<C*>(x) != nullptr; });
        v = dynamic_cast<C*>(c);
        if (!v) ctx.error = "no matching component at " + j.get<std::string>();
        return v != nullptr;
    }
    static void Remap(C*& v, const RemapTable& t) {
        // A void pointer carries no type, so the table's values must have been stored as Component
        // pointers; the cast through Component then finds the C correctly.
        if (auto it = t.find(v); it != t.end()) v = static_cast<C*>(static_cast<Component*>(it->second));
    }
};
template <class E>
struct Traits<std::vector<E>> {
    static constexpr FieldKind kind = FieldKind::List;
    static bool Set(std::vector<E>& v, const Json& j, FieldSetContext& ctx) {
        if (!j.is_array()) return false;
        // Elements are read into a new list that replaces the field only at the end, so one bad
        // element leaves the old list whole.
        std::vector<E> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // std::vector<bool> hands out proxies instead of bool references, so its elements
            // cannot be passed to Traits<bool>::Set.
            if constexpr (std::is_same_v<E, bool>) {
                if (!j[i].is_boolean()) return false;
                out[i] = j[i].template get<bool>();
            } else {
                if (!Traits<E>::Set(out[i], j[i], ctx)) {
                    // Puts the index before the element's message. In a list of lists each level
                    // adds its own, as in "[2] [0] no object at Board".
                    if (!ctx.error.empty()) ctx.error = "[" + std::to_string(i) + "] " + ctx.error;
                    return false;
                }
            }
        }
        v = std::move(out);
        return true;
    }
    static void Remap(std::vector<E>& v, const RemapTable& t) {
        if constexpr (!std::is_same_v<E, bool>)
            for (auto& e : v) Traits<E>::Remap(e, t);
    }
};

}  // namespace fields

// Fills in the registry's record for T through chained calls. The constructor finds or registers
// the record, and each later call writes straight into it, so there is no closing step.
template <class T>
class TypeBuilder {
public:
    // A name already registered gives back its existing record, so running a registration function
    // again does not make a second one.
    explicit TypeBuilder(const std::string& name) {
        if (const ComponentType* existing = ComponentRegistry::Find(name)) {
            type = const_cast<ComponentType*>(existing);
            return;
        }
        ComponentType t;
        t.name = name;
        t.type = typeid(T);
        t.step_callbacks = StepCallbacksOf<T>();
        // A class without a default constructor still registers, but gets no create function here;
        // the same holds for copy and classes that cannot be copied.
        if constexpr (std::is_default_constructible_v<T>) t.create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (std::is_copy_constructible_v<T>)
            t.copy = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
        // Points at the record the registry returns, not at the local one, which has been moved
        // from.
        type = &ComponentRegistry::Register(std::move(t));
    }

    // Fields and operations of a registered base type also apply to this one.
    TypeBuilder& Base(const std::string& base_name) {
        // Only the name is kept; the base is not looked up here.
        type->base = base_name;
        return *this;
    }

    template <class M>
    TypeBuilder& Field(const std::string& name, M T::*member) {
        // The first declaration of a name stands; a repeated one is skipped without an error.
        if (type->FindField(name)) return *this;
        using Tr = fields::Traits<M>;
        FieldInfo f;
        f.name = name;
        f.kind = Tr::kind;
        // The member pointer is captured and the field is reached through an unchecked cast, so
        // the component given must be a T.
        f.set = [member](Component* c, const nlohmann::json& j, FieldSetContext& ctx) {
            return Tr::Set(static_cast<T*>(c)->*member, j, ctx);
        };
        f.remap = [member](Component* c, const fields::RemapTable& t) { Tr::Remap(static_cast<T*>(c)->*member, t); };
        type->fields.push_back(std::move(f));
        return *this;
    }

    // A field whose JSON is read by a function of the type (structs, enums).
    TypeBuilder& CustomField(const std::string& name, std::function<bool(T&, const nlohmann::json&, FieldSetContext&)> set,
                             std::function<void(T&, const fields::RemapTable&)> remap = nullptr) {
        if (type->FindField(name)) return *this;
        FieldInfo f;
        f.name = name;
        f.kind = FieldKind::Struct;
        f.set = [set](Component* c, const nlohmann::json& j, FieldSetContext& ctx) { return set(*static_cast<T*>(c), j, ctx); };
        f.remap = [remap](Component* c, const fields::RemapTable& t) {
            // Without a remap function nothing is redirected, so a struct that holds object
            // pointers has to supply one.
            if (remap) remap(*static_cast<T*>(c), t);
        };
        type->fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& FieldsRead(void (T::*method)()) {
        // There is one such method per type; a second call replaces the first.
        type->fields_read = [method](Component* c) { (static_cast<T*>(c)->*method)(); };
        return *this;
    }

    template <class R>
    TypeBuilder& Operation(const std::string& name, R (T::*method)()) {
        // Assigning by name means that a later operation replaces an earlier one, unlike Field,
        // which keeps the first. The method takes no arguments, and whatever it returns is
        // dropped.
        type->operations[name] = [method](Component* c) { (static_cast<T*>(c)->*method)(); };
        return *this;
    }

private:
    // Refers to the registry's record; the builder does not own it.
    ComponentType* type = nullptr;
};

}  // namespace platform
