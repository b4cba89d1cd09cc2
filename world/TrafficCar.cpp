#include "world/TrafficCar.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace world {

void TrafficCar::ChooseLook() {
    if (do_not_randomize) return;
    int n = transform()->ChildCount();
    if (n == 0) return;   // nothing to choose from: the car keeps its authored look
    int keep = platform::Random::Range(0, n);
    // Copied: destroying detaches children from the list being walked.
    std::vector<platform::Transform*> variants = transform()->Children();
    for (int i = 0; i < n; ++i) {
        if (i == keep)
            variants[i]->game_object->SetActive(true);
        else
            platform::Engine::Destroy(variants[i]->game_object);
    }
}

}  // namespace world
