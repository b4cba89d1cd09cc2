// Global switch of the open world: when driving_off, levels follow one
// another directly and the start menu starts the next level.
#pragma once

namespace levelflow {

struct GameConfig {
    static inline bool driving_off = false;
};

}  // namespace levelflow
