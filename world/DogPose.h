// The dog's body language, set by its animation states through events:
// sitting at rest (haunches down, tail on the ground), standing alert
// (head and ears up, tail raised) and barking (alert, with little hops and
// the head thrown up on each bark). The parts are the dog's children by
// name; each pose is an offset from the authored placement, and the dog
// eases from one pose to the next.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace world {

class DogPose : public platform::Component {
public:
    enum Pose { SIT, ALERT, BARK, POSE_COUNT };
    static constexpr float EASE_RATE = 6.0f;   // pose weight per second
    static constexpr float BARK_RATE = 2.5f;   // hops per second
    static constexpr float HOP_HEIGHT = 0.12f;

    Pose pose = SIT;

    void Sit() { pose = SIT; }
    void StandAlert() { pose = ALERT; }
    void Bark() { pose = BARK; }

    void Start() override;
    void Update(float dt) override;

    float Weight(Pose p) const { return weights[p]; }

private:
    struct Part {
        platform::Transform* transform = nullptr;
        platform::Vec3 position;
        platform::Quat rotation;
        platform::Vec3 scale;
        int role = 0;
    };
    void Apply();

    std::vector<Part> parts;
    std::array<float, POSE_COUNT> weights{1, 0, 0};
    float bark_time = 0;
};

}  // namespace world
