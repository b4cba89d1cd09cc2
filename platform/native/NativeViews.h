// Building blocks of the desktop's native views (the full-screen ad, the
// house-ad panel): child objects and laid-out UI elements.
#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace platform::native_views {

inline GameObject* Child(const std::string& name, GameObject* parent) { return Engine::CreateObject(name, &parent->transform); }

// A UI element of type T on `g`, hung from `anchor` of its parent's rectangle.
template <class T>
T* Element(GameObject* g, Vec2 anchor, Vec2 offset, Vec2 size) {
    T* e = g->AddComponent<T>();
    e->anchor = anchor;
    e->offset = offset;
    e->size = size;
    return e;
}

}  // namespace platform::native_views
