/*
 * Each frame the distance to the truck becomes a whole-number level, the animator's blend eases
 * towards that level, and at level 1 the dog also turns to the truck. The ease state lives in the
 * animatorBlend fields and animatorDeltaTime, and restarts when the level changes.
 */
#include "world/Dog.h"

#include <cmath>

#include "platform/content/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "world/CharacterControl.h"
#include "world/GroundYaw.h"

namespace world {

namespace {
constexpr const char* BLEND = "Blend";
}  // namespace

void Dog::Start() {
    if (!animator) animator = game_object->GetComponentInChildren<platform::Animator>(true);
    if (CharacterControl* t = CharacterControl::Live()) truck = t->transform();
}

int Dog::BlendTarget(float threshold, float distance_to_truck) {
    // The ratio would be infinite, or too large for an int, when the truck stands on the dog.
    if (!(distance_to_truck > 0.0f)) return CLOSE_TARGET + 1;
    float ratio = threshold / distance_to_truck;
    // Written as a negated "less than" so that NaN also ends here and never reaches the cast.
    if (!(ratio < static_cast<float>(CLOSE_TARGET + 1))) return CLOSE_TARGET + 1;
    // With a threshold of 10, a distance of 25 gives 0.4 and level 0, 15 gives 0.67 and level 1,
    // and 4 gives 2.5 and level 2.
    return static_cast<int>(std::nearbyint(ratio));
}

void Dog::Update(float dt) {
    // Looked up each frame: the truck may go before the dog does.
    CharacterControl* live = CharacterControl::itself;
    truck = live ? live->transform() : nullptr;
    if (!truck) return;
    platform::Vec3 me = transform()->Position();
    platform::Vec3 at = truck->Position();
    int target = BlendTarget(distanceTreshold, platform::Vec3::Distance(at, me));
    distance = static_cast<float>(target);
    if (target > CLOSE_TARGET) return;
    if (static_cast<float>(target) != animatorBlendTarget) {
        // Starting from the animator's present value lets an interrupted ease go on without a
        // jump.
        animatorBlendCurrent = animator ? animator->GetFloat(BLEND) : animatorBlendCurrent;
        animatorBlendTarget = static_cast<float>(target);
        animatorDeltaTime = 0.0f;
    }
    animatorDeltaTime = platform::Mathf::Clamp01(animatorDeltaTime + dt);
    float blend = platform::Mathf::LerpUnclamped(animatorBlendCurrent, animatorBlendTarget, animatorDeltaTime);
    if (animator) animator->SetFloat(BLEND, blend);
    // At the default threshold of 10 this holds between about 6.7 and 20 units.
    if (target == 1) {
        float yaw = GroundYaw(at.x - me.x, at.z - me.z);
        platform::Quat to = platform::Quat::Euler(0.0f, yaw, 0.0f);
        transform()->SetRotation(platform::Quat::Lerp(transform()->Rotation(), to, TURN_RATE * dt));
    }
}

}  // namespace world
