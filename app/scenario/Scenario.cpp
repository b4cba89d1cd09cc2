/*
 * Turns a scenario file into a checked Scenario, stopping at the first problem with a message that
 * says where it is. Load reads the text, parses the JSON and hands the document to Parse, which
 * reads the setup and then the steps. Setup items and steps are built by their registered kinds,
 * so this code knows just the built-in setup keys. Parse appends to its lists without clearing
 * them, so use a fresh Scenario for each file.
 */
#include "app/scenario/Scenario.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scenario/ScenarioJson.h"

namespace app::scenario {

using nlohmann::json;

void LineColumn(const std::string& text, size_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

bool Scenario::Load(const std::string& file, std::string& error) {
    // Binary mode keeps the bytes as they are in the file, so the parser's offsets stay correct.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot read the file";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    json doc;
    // parse_error derives from json::exception, so its handler has to come first to give the
    // position.
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser's byte counts from 1 and points at the character that broke it.
        int line = 0, column = 0;
        // The guard keeps a byte of 0 from wrapping around when 1 is subtracted from an unsigned
        // value.
        LineColumn(text, e.byte > 0 ? e.byte - 1 : 0, line, column);
        std::string what = e.what();
        // Keep the parser's reason, without its own prefix and position.
        if (size_t colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        error = file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": broken JSON: " + what;
        return false;
    } catch (const json::exception& e) {
        // A number beyond a double, for one: the parser says which.
        error = file + ": broken JSON: " + e.what();
        return false;
    }
    // The file name is the fallback, set before Parse so that a "name" key can replace it:
    // runs/coins.json starts as "coins".
    name = std::filesystem::path(file).stem().string();
    if (!Parse(doc, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

namespace {

bool ParseScene(const json& v, std::string& scene, std::string& error) {
    // Negative and fractional numbers are refused. An index is kept as its digits, so 9 becomes
    // "9", which ScenarioContext::ScenePath recognises as a build index.
    if (v.is_number_unsigned()) {
        scene = std::to_string(v.get<unsigned>());
        return true;
    }
    if (v.is_string() && !v.get<std::string>().empty()) {
        scene = v.get<std::string>();
        return true;
    }
    error = "setup: \"scene\" is a build index, a scene path or a level name";
    return false;
}

}  // namespace

bool Scenario::Parse(const json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "a scenario is an object with \"setup\" and \"steps\"";
        return false;
    }
    // Unknown keys are errors, so a misspelt "steps" or "setup" is reported by name.
    for (auto& [key, value] : doc.items())
        if (key != "name" && key != "comment" && key != "setup" && key != "steps") {
            error = "unknown key \"" + key + "\" (a scenario has name, comment, setup and steps)";
            return false;
        }
    if (doc.contains("name")) {
        if (!doc["name"].is_string()) {
            error = "\"name\" is a text";
            return false;
        }
        name = doc["name"].get<std::string>();
    }
    // A missing setup reads as an empty object and leaves the defaults of the class in place.
    const json setup = doc.value("setup", json::object());
    if (!setup.is_object()) {
        error = "\"setup\" is an object";
        return false;
    }
    // The JSON library keeps object keys sorted, so setup_items end up in alphabetical order of
    // key, not in the order of the file.
    for (auto& [key, value] : setup.items()) {
        if (key == "scene") {
            if (!ParseScene(value, scene, error)) return false;
        } else if (key == "seed") {
            // Compared at 64 bits before narrowing: 4294967295 is accepted, 4294967296 refused.
            if (!value.is_number_unsigned() || value.get<uint64_t>() > UINT32_MAX) {
                error = "setup: \"seed\" is a whole number from 0";
                return false;
            }
            seed = value.get<uint32_t>();
        } else if (key == "dt") {
            // Zero must be refused because ScenarioContext::FramesFor divides by this value.
            if (!value.is_number() || value.get<double>() <= 0 || value.get<double>() > 1) {
                error = "setup: \"dt\" is the frame time in seconds, above 0 and at most 1";
                return false;
            }
            dt = value.get<float>();
        } else if (key == "settings") {
            if (!value.is_object()) {
                error = "setup: \"settings\" is an object of setting keys and values";
                return false;
            }
            settings = value;
        } else if (key == "comment") {
        } else if (std::unique_ptr<ScenarioSetupItem> item = ScenarioSetupItems::Create(key)) {
            if (!item->Parse(value, error)) {
                error = "setup: \"" + key + "\": " + error;
                return false;
            }
            setup_items.push_back(std::move(item));
        } else {
            error = "setup: unknown key \"" + key + "\" (known: scene, seed, dt, settings, " + ScenarioSetupItems::NameList() + ")";
            return false;
        }
    }
    if (!doc.contains("steps") || !doc["steps"].is_array()) {
        error = "\"steps\" is a list of steps";
        return false;
    }
    const json& list = doc["steps"];
    for (size_t i = 0; i < list.size(); ++i) {
        ScenarioStepEntry entry;
        entry.source = list[i];
        entry.step = ScenarioStep::FromJson(list[i], entry.kind, error);
        if (!entry.step) {
            // The index counts from 0, so steps[3] is the fourth step.
            error = "steps[" + std::to_string(i) + "]: " + error;
            return false;
        }
        steps.push_back(std::move(entry));
    }
    return true;
}

}  // namespace app::scenario
