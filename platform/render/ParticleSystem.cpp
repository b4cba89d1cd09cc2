/*
 * Emits and moves the particles of one effect on the CPU. Play starts emission and fires the
 * burst; Update then adds the steady stream, ends or restarts the play at its duration, moves what
 * is alive and drops what has expired. Stop leaves live particles to finish, while disabling
 * removes them at once.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/EnabledList.h"

namespace platform {

void ParticleSystem::RegisterType() {
    TypeBuilder<ParticleSystem>("ParticleSystem")
        .Field("start_color", &ParticleSystem::start_color)
        .Field("end_color", &ParticleSystem::end_color)
        .Field("start_size", &ParticleSystem::start_size)
        .Field("end_size", &ParticleSystem::end_size)
        .Field("start_speed", &ParticleSystem::start_speed)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("emission_rate", &ParticleSystem::emission_rate)
        .Field("burst_count", &ParticleSystem::burst_count)
        .Field("spread", &ParticleSystem::spread)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("play_on_awake", &ParticleSystem::play_on_awake)
        .Field("max_particles", &ParticleSystem::max_particles)
        .Field("sprite", &ParticleSystem::sprite)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop)
        .Operation("Clear", &ParticleSystem::Clear);
}

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() { return EnabledList<ParticleSystem>(); }
void ParticleSystem::OnEnable() { EnabledList<ParticleSystem>().push_back(this); }
void ParticleSystem::OnDisable() {
    std::erase(EnabledList<ParticleSystem>(), this);
    emitting = false;
    particles.clear();
}

void ParticleSystem::Start() {
    // Seeding here lets a seed set before Start take effect, and must come before Play, whose
    // burst already draws numbers.
    rng.seed(seed);
    if (play_on_awake) Play();
}

// Taking off the generator's minimum makes the range start at 0; both 0 and 1 can come out.
float ParticleSystem::Rand01() { return static_cast<float>(rng() - rng.min()) / static_cast<float>(rng.max() - rng.min()); }

void ParticleSystem::Play() {
    emitting = true;
    play_time = 0;
    emit_carry = 0;
    if (burst_count > 0) Emit(burst_count);
}

void ParticleSystem::Stop() { emitting = false; }
void ParticleSystem::Clear() { particles.clear(); }

// Particles beyond max_particles are dropped, not kept for later.
void ParticleSystem::Emit(int count) {
    const Transform* t = transform();
    Vec3 origin = t->Position();
    Quat rot = t->Rotation();
    float max_angle = spread * DEG2RAD;
    for (int i = 0; i < count && static_cast<int>(particles.size()) < max_particles; ++i) {
        // The square root keeps directions from crowding around the axis: with a spread of 35
        // degrees, a draw of 0.25 gives 17.5 rather than 8.75.
        float polar = max_angle * std::sqrt(Rand01());
        float azimuth = 2 * PI * Rand01();
        Vec3 local{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
        Particle p;
        p.position = origin;
        p.velocity = rot * local * (start_speed * (0.7f + 0.6f * Rand01()));
        // The floor keeps the life above zero even when lifetime is zero or negative.
        p.lifetime = std::max(0.05f, lifetime * (0.8f + 0.4f * Rand01()));
        p.size_scale = 0.8f + 0.4f * Rand01();
        particles.push_back(p);
    }
}

void ParticleSystem::Update(float dt) {
    if (emitting) {
        play_time += dt;
        if (emission_rate > 0) {
            emit_carry += emission_rate * dt;
            int n = static_cast<int>(emit_carry);
            // The fraction is carried over so that low rates still emit: at 30 per second and
            // steps of 0.02, the first adds 0.6 and emits none, the second reaches 1.2, emits one
            // and keeps 0.2.
            emit_carry -= static_cast<float>(n);
            Emit(n);
        }
        if (play_time >= duration) {
            if (loop) {
                play_time = 0;
                if (burst_count > 0) Emit(burst_count);
            } else {
                emitting = false;
            }
        }
    }
    // Particles emitted in this same update are moved too, so they have already left the origin
    // and aged by dt when it ends.
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace platform
