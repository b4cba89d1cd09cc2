// Every component type registers its name, a factory, the fields content may
// set by name and the operations content may call by name (animation events,
// buttons). Registration happens at start-up through SLIDEHAUL_REGISTER.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"

namespace platform {

class GameObject;

// Resolves reference texts of a document while it is loaded.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual GameObject* ResolveObject(std::string_view path) = 0;
    virtual Component* ResolveComponent(std::string_view path, const std::function<bool(Component*)>& accepts) = 0;
    virtual bool TemplateExists(std::string_view path) = 0;
    virtual bool ResourceExists(std::string_view path) = 0;
};

enum class FieldKind { Number, Integer, Text, Boolean, Vector2, Vector3, Color, List, ObjectRef, ComponentRef, TemplateRef, ResourceRef, Struct };

struct FieldSetContext {
    ReferenceResolver* resolver = nullptr;
    std::string error;  // set by a setter that refuses the value
};

struct FieldInfo {
    std::string name;
    FieldKind kind;
    // Sets the field from JSON; false (with ctx.error) when the value does not fit.
    std::function<bool(Component*, const nlohmann::json&, FieldSetContext&)> set;
    // Points references held by the field at copies (for run-time copies).
    std::function<void(Component*, const std::unordered_map<const void*, void*>&)> remap;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> copy;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, std::function<void(Component*)>> operations;
    std::string base;  // registered base type whose fields and operations also apply
    std::uint8_t step_callbacks = STEP_ALL;  // StepCallbacksOf the class
    // Called once content has set a new component's fields (scene or template),
    // before any Awake: work that needs the fields and should not wait for the
    // object's first activation (loading what they name).
    std::function<void(Component*)> fields_read;

    const FieldInfo* FindField(std::string_view field_name) const;
};

class ComponentRegistry {
public:
    static ComponentType& Register(ComponentType type);
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    static const ComponentType* At(int index);
    static int IndexOf(std::type_index type);
    static std::vector<std::string> Names();
    // Looks up a field on the type or its registered bases.
    static const FieldInfo* FindField(const ComponentType& type, std::string_view field_name);
    static const std::function<void(Component*)>* FindOperation(const ComponentType& type, std::string_view op);
};

}  // namespace platform
