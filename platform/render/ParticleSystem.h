// Simple particle effects: a stream (emission_rate per second while playing)
// and bursts (burst_count at Play or Emit). Particles start at the object,
// fly inside a cone around its up axis, fall with gravity, shrink or grow and
// fade from start to end colour over their lifetime. Drawn as camera-facing
// quads, one draw call per system.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include <cstdint>
#include <random>

namespace platform {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size_scale = 1;
};

class ParticleSystem : public Component {
public:
    Color start_color = {1.0f, 0.9f, 0.3f, 1.0f};
    Color end_color = {1.0f, 0.6f, 0.1f, 0.0f};
    float start_size = 0.4f;
    float end_size = 0.1f;
    float start_speed = 4.0f;
    float lifetime = 1.0f;
    float emission_rate = 0.0f;   // particles per second while playing
    int burst_count = 20;         // emitted at Play
    float spread = 35.0f;         // cone half-angle, degrees
    float gravity = 6.0f;
    float duration = 1.0f;        // seconds of emission per play
    bool loop = false;
    bool play_on_awake = false;
    int max_particles = 256;
    std::string sprite = "circle";
    uint32_t seed = 7;

    static void RegisterType();
    static const std::vector<ParticleSystem*>& Enabled();
    void Start() override;
    void Update(float dt) override;
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Stop();     // ends emission; live particles finish their life
    void Clear();
    void Emit(int count);
    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting || !particles.empty(); }
    bool IsEmitting() const { return emitting; }
    const std::vector<Particle>& Particles() const { return particles; }

private:
    std::vector<Particle> particles;
    bool emitting = false;
    float play_time = 0;
    float emit_carry = 0;
    // Its own stream, so effects never shift the game's random sequence.
    std::minstd_rand rng{7};
    float Rand01();
};

}  // namespace platform
