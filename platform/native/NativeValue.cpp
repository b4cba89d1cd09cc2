/*
 * Turns a boxed value into text by visiting the variant with one overload per alternative.
 */
#include "platform/native/NativeValue.h"

#include <sstream>

namespace platform {

std::string NativeValueText(const NativeValue& value) {
    struct Text {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            std::ostringstream out;
            // The stream's default format keeps six significant digits and no trailing zeros: 3.0
            // becomes 3 and 0.1234567 becomes 0.123457.
            out << d;
            return out.str();
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const NativeObject& o) const { return o ? "<" + o.kind + ">" : "null"; }
    };
    return std::visit(Text{}, value);
}

}  // namespace platform
