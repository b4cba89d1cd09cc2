// Base of every behaviour attached to an object. The engine calls the
// lifecycle steps in a fixed order: Awake when the object first becomes
// active (for a loaded scene: every Awake before any Start), OnEnable, Start
// before the first Update, then FixedUpdate / Update / LateUpdate each step,
// OnDisable when the component or its object stops being active, OnDestroy
// once, when the engine removes it (see Engine::Destroy).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Math.h"
#include "platform/core/TypeIds.h"

namespace platform {

class GameObject;
class Transform;

// What a collision reports to the components of each object that touched.
struct Collision {
    GameObject* other = nullptr;
    class Component* other_collider = nullptr;
    Vec3 point;
    Vec3 normal;
    Vec3 relative_velocity;
};

// The per-step callbacks a component class implements (overrides of
// FixedUpdate, Update, LateUpdate): the engine visits a component only in the
// passes it has code for.
enum StepCallback : std::uint8_t {
    STEP_FIXED_UPDATE = 1,
    STEP_UPDATE = 2,
    STEP_LATE_UPDATE = 4,
    STEP_ALL = 7,
};

class Component {
public:
    GameObject* game_object = nullptr;

    Component() = default;
    // A copy is a new component: it keeps the enabled flag and nothing of
    // the original's owner or lifecycle.
    Component(const Component& other) : enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate(float /*dt*/) {}
    virtual void Update(float /*dt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // A press that started on this object's collider, and its release
    // (delivered to the object that took the press, wherever the pointer is).
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}

    virtual void OnTriggerEnter(Component* /*other_collider*/) {}
    virtual void OnTriggerExit(Component* /*other_collider*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Calls an operation by name (animation events, buttons bound in content).
    // Returns false when this component has no such operation.
    bool Invoke(std::string_view operation);

    const std::string& TypeName() const;
    Transform* transform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed; }

    // The id of this component's own class (TypeIds).
    int DynamicTypeId() const {
        if (dynamic_type_id < 0) dynamic_type_id = TypeIds::DynamicIdOf(typeid(*this));
        return dynamic_type_id;
    }
    std::uint8_t StepCallbacks() const { return step_callbacks; }

private:
    friend class Engine;
    friend class GameObject;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enable_called = false;  // OnEnable delivered and OnDisable not yet
    bool destroyed = false;      // Destroy called: no more steps
    bool destroy_called = false; // OnDestroy delivered
    bool registered = false;     // in the engine's list of behaviours
    bool in_batch = false;       // waiting in the engine's awake batch
    int type_index = -1;
    mutable int dynamic_type_id = -1;
    std::uint8_t step_callbacks = STEP_ALL;  // unknown classes get every pass
    std::uint64_t serial = 0;                // attach order across the engine
};

// Which step callbacks T overrides. A pointer to the member names
// Component's own function unless T or a base between overrides it; an
// override that cannot be named from here counts as one.
template <class T>
constexpr std::uint8_t StepCallbacksOf() {
    std::uint8_t m = 0;
    if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<void (Component::*)(float)>; }) m |= STEP_FIXED_UPDATE;
    if constexpr (!requires { { &T::Update } -> std::same_as<void (Component::*)(float)>; }) m |= STEP_UPDATE;
    if constexpr (!requires { { &T::LateUpdate } -> std::same_as<void (Component::*)(float)>; }) m |= STEP_LATE_UPDATE;
    return m;
}

// The component as a T, or null. For component classes this compares type
// ids; interfaces beside Component (or behind a virtual base) use dynamic_cast.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else if constexpr (std::is_base_of_v<Component, T> && StaticFromComponent<T>) {
        return TypeIds::Matches(c, c->DynamicTypeId(), TypeIds::QueryIdOf<std::remove_cv_t<T>>()) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace platform
