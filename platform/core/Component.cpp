/*
 * Looks up a component's registered type for calls and names by text, and passes changes of the
 * enabled flag on to the engine. The registry index is cached in each component after the first
 * successful lookup.
 */
#include "platform/core/Component.h"

#include <typeinfo>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
const ComponentType* TypeOf(const Component* c, int& cached) {
    // An unregistered type stays at -1 and is looked up again on the next call.
    if (cached < 0) cached = ComponentRegistry::IndexOf(typeid(*c));
    return ComponentRegistry::At(cached);
}
}  // namespace

bool Component::Invoke(std::string_view operation) {
    const ComponentType* type = TypeOf(this, type_index);
    if (!type) return false;
    const auto* op = ComponentRegistry::FindOperation(*type, operation);
    if (!op) return false;
    (*op)(this);
    return true;
}

const std::string& Component::TypeName() const {
    static const std::string unregistered = "Component";
    const ComponentType* type = TypeOf(this, const_cast<int&>(type_index));
    return type ? type->name : unregistered;
}

Transform* Component::transform() const { return game_object ? &game_object->transform : nullptr; }

void Component::SetEnabled(bool on) {
    if (enabled == on || destroyed) return;
    // Set before the engine is called, as EnableComponent refuses a component whose flag is off.
    // On an inactive object only the flag changes.
    enabled = on;
    if (!game_object || !game_object->ActiveInHierarchy()) return;
    if (on)
        Engine::ComponentAttached(this);
    else
        Engine::DisableComponent(this);
}

bool Component::IsActiveAndEnabled() const { return enabled && !destroyed && game_object && game_object->ActiveInHierarchy(); }

}  // namespace platform
