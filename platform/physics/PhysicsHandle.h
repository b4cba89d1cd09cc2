// Generation-counted name of a physics component (a collider or a rigid
// body): its slot in the physics world's table and the generation of that
// slot when it was handed out. Freeing the component moves the slot's
// generation on, so an old handle never names a component made later in the
// same slot or at the same address.
#pragma once

#include <cstdint>

namespace platform {

struct PhysicsHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: names nothing
    bool operator==(const PhysicsHandle&) const = default;
};

}  // namespace platform
