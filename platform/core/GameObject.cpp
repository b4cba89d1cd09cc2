/*
 * Keeps an object's active state and component list in step with the engine. SetActive and a
 * parent change both end in PropagateActive, which wakes or disables the whole tree unless the
 * state passed in equals the current one. Attach takes ownership of a component, links it to this
 * object and only then announces it to the engine.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Assert.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace platform {

GameObject::GameObject(std::string object_name) : name(std::move(object_name)) { transform.game_object = this; }

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform; t; t = t->Parent())
        if (!t->game_object->active_self) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_self == active || destroyed) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // nothing propagates.
    bool was = ActiveInHierarchy();
    active_self = active;
    PropagateActive(was);
}

void GameObject::OnParentChanged() {
    // A new parent may change whether this object is active in the hierarchy;
    // the engine compares against what its components last saw.
    PropagateActive(!ActiveInHierarchy());
}

void GameObject::PropagateActive(bool was_active) {
    bool now = ActiveInHierarchy();
    if (was_active == now) return;
    if (now) {
        Engine::AwakeObjectTree(this);
        return;
    }
    Engine::TraversalLock lock;
    Engine::DisableObjectTree(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    SLIDEHAUL_ASSERT(component != nullptr);
    SLIDEHAUL_ASSERT(!destroyed && "attach to a destroyed object");
    if (!component || destroyed) return nullptr;
    Component* raw = component.get();
    SLIDEHAUL_ASSERT(raw->game_object == nullptr && "component already has an owner");
    raw->game_object = this;
    // typeid of the dereferenced pointer gives the dynamic type, so a component passed in as its
    // base still finds its own entry.
    if (raw->type_index < 0) raw->type_index = ComponentRegistry::IndexOf(typeid(*raw));
    if (const ComponentType* type = ComponentRegistry::At(raw->type_index)) raw->step_callbacks = type->step_callbacks;
    components.push_back(std::move(component));
    Engine::ComponentAttached(raw);
    return raw;
}

bool GameObject::Invoke(std::string_view operation) {
    if (destroyed) return false;
    Engine::TraversalLock lock;
    bool done = false;
    // Indexing up to a count taken beforehand stays valid if an operation attaches a component and
    // the vector reallocates.
    size_t n = components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components[i].get();
        // The call stands left of the || so it still runs once done is true.
        if (!c->destroyed) done = c->Invoke(operation) || done;
    }
    return done;
}

Component* GameObject::GetComponentByTypeName(const std::string& type_name) const {
    for (auto& c : components)
        if (!c->destroyed && c->TypeName() == type_name) return c.get();
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = name;
    // Each ancestor is put in front: "Wheel" becomes "Car/Wheel", then "Root/Car/Wheel".
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) path = t->game_object->name + "/" + path;
    return path;
}

}  // namespace platform
