// An operation bound to a UI event: in content, a list of
// {"target": "Path/To/Object", "operation": "Name"}; in code, any callbacks.
// Invoking calls the operation on every component of the target that has it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/ComponentRegistry.h"

namespace platform {

class GameObject;

struct UiAction {
    GameObject* target = nullptr;
    std::string operation;
};

struct UiEvent {
    std::vector<UiAction> bound;
    std::vector<std::function<void()>> listeners;

    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    void Invoke() const;
    static bool Parse(UiEvent& event, const nlohmann::json& j, FieldSetContext& ctx);
    void Remap(const std::unordered_map<const void*, void*>& table);
};

}  // namespace platform
