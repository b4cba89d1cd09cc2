// {"field": "MoveCounter.moves_left", "equals": 0}: a readable field (see
// ScenarioFields) of the first component of that type in the scene, active
// ones first; "object" names the object that holds it instead.
#include "app/scenario/ScenarioCondition.h"
#include "app/scenario/ScenarioFields.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace app::scenario {
namespace {

// Reads one registered field of a live component. Parsing splits the argument into type and field
// and looks up the reader once; each Observe searches the scene afresh, so no component pointer is
// held between frames, when it could be destroyed. A missing object or component gives a null
// value with a note saying what was not found.
class FieldCondition : public ScenarioCondition {
public:
    bool Parse(const std::string& kind_name, const nlohmann::json& c, std::string& error) override {
        if (c.contains("object")) {
            if (!c["object"].is_string()) {
                error = "\"object\" is an object path or name";
                return false;
            }
            object = c["object"].get<std::string>();
        }
        return ScenarioCondition::Parse(kind_name, c, error);
    }
    Observation Observe(ScenarioContext&) const override {
        const platform::Component* component = nullptr;
        if (!object.empty()) {
            platform::GameObject* g = platform::Engine::Find(object, true);
            if (!g) return {nullptr, "no object " + object};
            // Without a preference for active components here: the first one of the type that is
            // not destroyed is taken.
            for (auto& c : g->Components())
                if (!component && !c->IsDestroyed() && c->TypeName() == type) component = c.get();
            if (!component) return {nullptr, object + " has no " + type};
        } else {
            for (auto& g : platform::Engine::Objects()) {
                if (g->IsDestroyed()) continue;
                for (auto& c : g->Components()) {
                    if (c->IsDestroyed() || c->TypeName() != type) continue;
                    // The first match is held and gives way only to an active one while it is
                    // itself inactive. Inactive A, active B, active C gives B; if none is active,
                    // the first stays.
                    if (!component || (c->IsActiveAndEnabled() && !component->IsActiveAndEnabled())) component = c.get();
                }
            }
            if (!component) return {nullptr, "no " + type + " in the scene"};
        }
        // The reader casts to the registered class without a check, so the type name comparison
        // above is what makes the cast valid.
        return {(*reader)(*component), {}};
    }
    std::string Subject() const override { return "field " + type + "." + field + (object.empty() ? "" : " of " + object); }

protected:
    bool OwnKey(const std::string& key) const override { return key == "object"; }
    bool ParseArgument(std::string& error) override {
        std::string name = argument.is_string() ? argument.get<std::string>() : std::string();
        size_t dot = name.find('.');
        // An argument that is not text became an empty name and is refused here too, as are
        // ".moves_left" and "MoveCounter.". The split is at the first dot, so "A.b.c" means type
        // "A" and field "b.c".
        if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) {
            error = "\"field\" is Type.field, such as \"MoveCounter.moves_left\"";
            return false;
        }
        type = name.substr(0, dot);
        field = name.substr(dot + 1);
        // The pointer leads into the static table, whose map entries stay in place when others are
        // added.
        reader = ScenarioFields::Find(type, field);
        if (reader) return true;
        std::string known = ScenarioFields::FieldList(type);
        error = "no readable field " + name + (known.empty() ? " (no readable fields of " + type + ")" : " (readable: " + known + ")");
        return false;
    }

private:
    std::string object, type, field;
    const ScenarioFields::Reader* reader = nullptr;
};

SLIDEHAUL_SCENARIO_CONDITION("field", FieldCondition);

}  // namespace
}  // namespace app::scenario
