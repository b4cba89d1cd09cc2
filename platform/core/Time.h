// Frame time as the game reads it. The engine writes it at each step.
#pragma once

namespace platform {

struct Time {
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    static inline float delta_time = 0.0f;          // scaled frame time
    static inline float unscaled_delta_time = 0.0f;
    static inline float fixed_delta_time = FIXED_DELTA_TIME;
    static inline float time_scale = 1.0f;
    static inline double time = 0.0;                // scaled seconds since start
    static inline double unscaled_time = 0.0;
    static inline double fixed_time = 0.0;
    static inline int frame_count = 0;
    static inline bool in_fixed_step = false;
    static void Reset() {
        delta_time = unscaled_delta_time = 0.0f;
        fixed_delta_time = FIXED_DELTA_TIME;
        time_scale = 1.0f;
        time = unscaled_time = fixed_time = 0.0;
        frame_count = 0;
        in_fixed_step = false;
    }
};

}  // namespace platform
