// Puts a new install into at most one of the configuration's A/B tests and
// one of its variants, on the install's first launch only, and keeps the
// assignment in the saved data for the life of the install. Static, main
// thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Pebblin {

class ABTesting {
public:
    static constexpr int32_t STATE_DISABLED = 0;
    static constexpr int32_t STATE_INITIALIZING = 1;
    static constexpr int32_t STATE_ENABLED = 2;

    static constexpr const char* AB_TEST_ID = "ab_test_id";
    static constexpr const char* AB_TEST_VARIANT_ID = "ab_test_variant_id";
    static constexpr const char* AB_TEST_VARIANT_PARAMETERS = "ab_test_variant_parameters";

    static inline int32_t state = STATE_DISABLED;
    static inline int32_t test_id = 0;
    static inline int32_t variant_id = 0;
    static inline std::optional<std::string> variant_parameters;

    // After the saved data and the configuration have started.
    static void Init();
    // Assigns once the configuration is loaded.
    static void Update();
    static void AssignTest();
};

}  // namespace Pebblin
