// A value crossing the native bridge as the native side boxes it: nothing,
// a boolean, an integer, a double, a string, or a handle of a native object
// (an activity, a context, a bridge instance).
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace platform {

struct NativeObject {
    int id = 0;             // 0: no object
    std::string kind;       // "activity", "context", or the class that made it
    explicit operator bool() const { return id != 0; }
    bool operator==(const NativeObject&) const = default;
};

using NativeValue = std::variant<std::monostate, bool, int32_t, double, std::string, NativeObject>;

// For the call recorder: true, 5, 2.5, the string itself, <activity>, null.
std::string NativeValueText(const NativeValue& value);

}  // namespace platform
