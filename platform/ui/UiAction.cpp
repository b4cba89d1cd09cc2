/*
 * Loads the bindings of a UI event from content and runs them. Parse turns target paths into
 * object pointers, Remap exchanges those pointers through a table, and Invoke calls the bound
 * operations first and the code listeners after them.
 */
#include "platform/ui/UiAction.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

void UiEvent::Invoke() const {
    // Copies: a handler may rebind the event or load a scene.
    auto actions = bound;
    for (auto& a : actions) {
        // Tested just before each call, because an earlier action may have destroyed this target.
        if (!a.target || a.target->IsDestroyed()) continue;
        if (!a.target->Invoke(a.operation)) Log::Warning("UI action: " + a.target->Path() + " has no operation " + a.operation);
    }
    auto calls = listeners;
    for (auto& l : calls) l();
}

bool UiEvent::Parse(UiEvent& event, const nlohmann::json& j, FieldSetContext& ctx) {
    if (!j.is_array()) return false;
    // Filled aside and moved in at the end, so a bad entry leaves the event's former bindings
    // untouched.
    std::vector<UiAction> out;
    for (auto& e : j) {
        if (!e.is_object() || !e.contains("target") || !e["target"].is_string() || !e.contains("operation") || !e["operation"].is_string()) {
            ctx.error = "expected a list of {\"target\": path, \"operation\": name}";
            return false;
        }
        GameObject* target = ctx.resolver ? ctx.resolver->ResolveObject(e["target"].get<std::string>()) : nullptr;
        if (!target) {
            ctx.error = "no object at " + e["target"].get<std::string>();
            return false;
        }
        out.push_back({target, e["operation"].get<std::string>()});
    }
    event.bound = std::move(out);
    return true;
}

void UiEvent::Remap(const std::unordered_map<const void*, void*>& table) {
    // Targets that the table does not hold keep their pointer.
    for (auto& a : bound)
        if (auto it = table.find(a.target); it != table.end()) a.target = static_cast<GameObject*>(it->second);
}

}  // namespace platform
