/*
 * Plays a looping swipe gesture from an accumulated clock. Update first switches the object off if
 * a piece has left its static state during play; otherwise it advances the clock and Apply turns
 * the pose for that time into image offsets and alphas. Outside play the clock stands still, and
 * enabling the object restarts the loop.
 */
#include "board/SwipeHand.h"

#include <algorithm>
#include <cmath>

#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace board {

void SwipeHand::OnEnable() { time = 0.0f; }

SwipeHand::Pose SwipeHand::PoseAt(float t) const {
    // Wraps t into 0..1 of the loop, so period must not be zero: with 1.5, t = 3.6 leaves 0.6 and
    // s = 0.4.
    float s = std::fmod(t, period) / period;
    Pose p;
    if (s < 0.2f) {                 // comes down on the piece
        p.lift = 1.0f - s / 0.2f;
        p.alpha = s / 0.2f;
    } else if (s < 0.7f) {          // swipes
        float k = (s - 0.2f) / 0.5f;
        // Smoothstep eases both ends of the swipe: k = 0.25 becomes 0.156, about 27 of 170 units.
        k = k * k * (3.0f - 2.0f * k);
        p.offset = travel * k;
        p.lift = 0.0f;
    } else {                        // lifts off at the end and fades
        float k = (s - 0.7f) / 0.3f;
        p.offset = travel;
        p.lift = k;
        p.alpha = 1.0f - k;
    }
    return p;
}

void SwipeHand::Update(float dt) {
    TruckPlatform* truck = TruckPlatform::itself;
    bool in_play = !truck || truck->state == TruckPlatform::STATE_PLAY;
    if (truck && in_play)
        for (const SlideObject* o : truck->all_slide_objects)
            if (o->state != SlideObject::STATE_STATIC) {
                game_object->SetActive(false);   // the player has got it
                return;
            }
    if (in_play) time += dt;
    Apply(in_play);
}

void SwipeHand::Apply(bool in_play) {
    // The authored colours are read once, before any fade is written; reading them later would
    // multiply the alphas again and again.
    if (!colors_taken) {
        if (hand) hand->game_object->GetComponentsInChildren<platform::Image>(hand_images);
        for (const platform::Image* img : hand_images) hand_colors.push_back(img->color);
        if (shadow) shadow_color = shadow->color;
        colors_taken = true;
    }
    Pose p = PoseAt(time);
    float alpha = in_play ? p.alpha : 0.0f;
    if (hand) hand->offset = p.offset + platform::Vec2{0, 22.0f * p.lift};
    for (size_t i = 0; i < hand_images.size(); ++i) {
        platform::Color c = hand_colors[i];
        hand_images[i]->color = {c.r, c.g, c.b, c.a * alpha};
    }
    if (shadow) {
        // The shadow stays on the screen; it grows apart from the hand as it lifts.
        shadow->offset = p.offset + shadow_offset * (0.6f + 0.6f * p.lift);
        shadow->color = {shadow_color.r, shadow_color.g, shadow_color.b, shadow_color.a * alpha};
    }
}

}  // namespace board
