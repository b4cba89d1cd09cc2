/*
 * Loads JSON text and turns positions in it into file, line and column for error messages.
 * ReadJsonFile hands back the raw text with the parsed document, because the parsed values carry
 * no positions; StepPlace later scans that same text to find a list element. StepPlace expects
 * text that has already parsed, as it tracks only strings and nesting.
 */
#include "platform/input/JsonFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// Line and column (from 1) of a byte offset.
std::string Place(const std::string& path, const std::string& text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return path + ":" + std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

bool ReadJsonFile(const std::string& path, nlohmann::json& doc, std::string& text, std::string& error) {
    // Binary mode keeps line endings as they are, so parser offsets match the text.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts from 1 and points just past the offending character.
        std::string what = e.what();
        // Cuts the library's own prefix and position, leaving the reason; without the expected
        // separator the whole message is kept.
        size_t colon = what.find(": ", what.find("parse error"));
        std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        error = Place(path, text, e.byte > 0 ? e.byte - 1 : 0) + ": broken JSON: " + reason;
        return false;
    }
    return true;
}

std::string StepPlace(const std::string& path, const std::string& text, size_t index) {
    // Walk the text outside strings: the first '[' at depth 0 or 1 opens the
    // list; its elements start at the first character after '[' or ','.
    int depth = 0, list_depth = -1;
    bool in_string = false, expect_element = false;
    size_t element = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (expect_element && depth == list_depth + 1 && c != ']') {
            if (element == index) return Place(path, text, i);
            ++element;
            expect_element = false;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // In {"steps": [5, 6]} the bracket is met at depth 1, so list_depth becomes 1 and
            // elements sit at depth 2.
            if (c == '[' && list_depth < 0 && depth <= 1) {
                list_depth = depth;
                expect_element = true;
            }
            ++depth;
        } else if (c == ']' || c == '}') {
            --depth;
            // The list has closed before the index was reached, so only the path is returned.
            if (depth == list_depth) break;
        } else if (c == ',' && depth == list_depth + 1) {
            expect_element = true;
        }
    }
    return path;
}

}  // namespace platform
