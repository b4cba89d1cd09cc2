#include "platform/core/Settings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace platform {

namespace {
nlohmann::json& Values() {
    static nlohmann::json values = nlohmann::json::object();
    return values;
}
}  // namespace

bool Settings::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Warning("Settings: cannot open " + path);
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("Settings: " + path + " is not a JSON object");
        return false;
    }
    Merge(doc);
    return true;
}

void Settings::Merge(const nlohmann::json& object) {
    if (!object.is_object()) return;
    for (auto it = object.begin(); it != object.end(); ++it) Values()[it.key()] = it.value();
}

void Settings::Clear() { Values() = nlohmann::json::object(); }

bool Settings::Has(std::string_view key) { return Values().contains(std::string(key)); }

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    auto it = Values().find(std::string(key));
    if (it == Values().end()) return std::string(fallback);
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

double Settings::GetNumber(std::string_view key, double fallback) {
    auto it = Values().find(std::string(key));
    if (it == Values().end() || !it->is_number()) return fallback;
    return it->get<double>();
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    auto it = Values().find(std::string(key));
    if (it == Values().end() || !it->is_boolean()) return fallback;
    return it->get<bool>();
}

void Settings::SetString(std::string_view key, std::string_view value) { Values()[std::string(key)] = std::string(value); }

}  // namespace platform
