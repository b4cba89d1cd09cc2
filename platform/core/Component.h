// Base of every behaviour attached to an object. The engine calls the
// lifecycle steps in a fixed order: Awake when the object first becomes
// active (for a loaded scene: every Awake before any Start), OnEnable, Start
// before the first Update, then FixedUpdate / Update / LateUpdate each step,
// OnDisable when the component or its object stops being active, OnDestroy
// once, when the engine removes it (see Engine::Destroy).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"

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
};

}  // namespace platform
