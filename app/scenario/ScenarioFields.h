// Fields of components that scenarios may read by name ("MoveCounter.moves_left"),
// including run-time state that content never sets. Each folder's readable
// fields register from a file of their own under app/scenario/fields/:
//
//   SLIDEHAUL_SCENARIO_FIELDS(BoardFields) {
//       ScenarioFields::Add("MoveCounter", "moves_left", &board::MoveCounter::moves_left);
//   }
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace app::scenario {

namespace field_json {
inline nlohmann::json Of(int v) { return v; }
inline nlohmann::json Of(float v) { return v; }
inline nlohmann::json Of(double v) { return v; }
inline nlohmann::json Of(bool v) { return v; }
inline nlohmann::json Of(const std::string& v) { return v; }
inline nlohmann::json Of(platform::Vec2 v) { return {v.x, v.y}; }
inline nlohmann::json Of(platform::Vec3 v) { return {v.x, v.y, v.z}; }
inline nlohmann::json Of(const platform::GameObject* g) { return g ? nlohmann::json(g->Path()) : nlohmann::json(); }
inline nlohmann::json Of(const platform::Component* c) { return c && c->game_object ? nlohmann::json(c->game_object->Path()) : nlohmann::json(); }
template <class T>
nlohmann::json Of(const std::vector<T>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : list) out.push_back(Of(e));
    return out;
}
template <class T>
nlohmann::json Of(const std::optional<T>& v) {
    return v ? Of(*v) : nlohmann::json();
}
}  // namespace field_json

class ScenarioFields {
public:
    using Reader = std::function<nlohmann::json(const platform::Component&)>;

    static void Add(const std::string& type, const std::string& field, Reader reader);
    template <class T, class M>
    static void Add(const std::string& type, const std::string& field, M T::*member) {
        Add(type, field, [member](const platform::Component& c) { return field_json::Of(static_cast<const T&>(c).*member); });
    }
    static const Reader* Find(const std::string& type, const std::string& field);
    // "moves_left, stars_count, ..." for messages; empty when the type has none.
    static std::string FieldList(const std::string& type);
};

}  // namespace app::scenario

#define SLIDEHAUL_SCENARIO_FIELDS(Name)                                          \
    static void Name##Register();                                                \
    [[maybe_unused]] static const bool Name##_registered = (Name##Register(), true); \
    static void Name##Register()
