// One node of a scene: name, tag, layer, active flag, a transform and the
// components attached to it. Objects belong to the engine; create them with
// Engine::CreateObject or by instantiating a template, end them with
// Engine::Destroy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

class GameObject {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform;

    explicit GameObject(std::string object_name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    bool ActiveSelf() const { return active_self; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool IsDestroyed() const { return destroyed; }
    int SceneHandle() const { return scene_handle; }

    // Null when refused: a destroyed object takes no new components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->step_callbacks = StepCallbacksOf<T>();
        return static_cast<T*>(Attach(std::move(component)));
    }
    // Adds a component made elsewhere (the content loader, copies). Refused
    // (the component is freed, null returned) when this object is destroyed.
    Component* Attach(std::unique_ptr<Component> component);
    // Calls the operation on each of this object's live components that has
    // it (content-bound buttons, animation events, input scripts); true when
    // one did. Components the operation attaches are not called.
    bool Invoke(std::string_view operation);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (!c->destroyed)
                if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const {
        if (auto* t = GetComponent<T>(); t && (include_inactive || ActiveInHierarchy())) return t;
        for (Transform* child : transform.Children()) {
            GameObject* g = child->game_object;
            if (!include_inactive && !g->ActiveInHierarchy()) continue;
            if (auto* t = g->GetComponentInChildren<T>(include_inactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool include_inactive = false) const {
        if (!include_inactive && !ActiveInHierarchy()) return;
        for (auto& c : components)
            if (!c->destroyed)
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        for (Transform* child : transform.Children()) child->game_object->GetComponentsInChildren<T>(out, include_inactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->Parent())
            if (auto* c = t->game_object->GetComponent<T>()) return c;
        return nullptr;
    }
    Component* GetComponentByTypeName(const std::string& type_name) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Path of names from the scene root, for messages.
    std::string Path() const;

private:
    friend class Engine;
    friend class Transform;
    void OnParentChanged();
    void PropagateActive(bool was_active);

    std::vector<std::unique_ptr<Component>> components;
    bool active_self = true;
    bool destroyed = false;
    bool removed = false;  // in the removal pass that frees it
    bool dont_destroy_on_load = false;
    int scene_handle = 0;
    std::uint64_t serial = 0;  // creation order: the order of Engine::Objects()
};

}  // namespace platform
