/*
 * Simulates particles on the CPU from a settings block. Play sends the burst and opens the
 * emission window; each Update then ages and moves the living particles, erases the expired ones
 * and emits new ones at the set rate. Emit draws a particle's random start values, and Advance
 * derives its current size and colour from its age. Settings are read live, so changing them also
 * affects particles already out.
 */
#include "engine/ui/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine::ui {
namespace {

// Effects draw from their own generator so that their looks never shift the game's random sequence.
uint32_t NextEffectSeed() {
    // Shared by all effects, so each construction steps it on; unsigned overflow simply wraps.
    static uint32_t seed = 0x9e3779b9u;
    seed = seed * 1664525u + 1013904223u;
    return seed;
}

} // namespace

// Spread keeps its default of 360, so the stars fly out in every direction.
ParticleSettings ParticleSettings::Stars() {
    ParticleSettings stars;
    stars.sprite = "bingo/star";
    stars.burst = 24;
    stars.lifetime = {0.5f, 1.0f};
    stars.speed = {1.5f, 3.5f};
    stars.size = {0.12f, 0.3f};
    stars.gravity = {0, -2};
    stars.drag = 1.5f;
    stars.angularSpeed = {-180, 180};
    stars.endSize = 0.2f;
    stars.colors = {Color::White(), Color::Hex(0xfff3a0)};
    return stars;
}

// A spread of 70 around the default direction of 90 launches pieces between 55 and 125 degrees.
ParticleSettings ParticleSettings::Confetti() {
    ParticleSettings confetti;
    confetti.sprite = "bingo/confetti_white";
    confetti.burst = 60;
    confetti.lifetime = {1.5f, 2.5f};
    confetti.speed = {4, 7};
    confetti.spread = 70;
    confetti.size = {0.08f, 0.16f};
    confetti.gravity = {0, -6};
    confetti.drag = 1;
    confetti.angularSpeed = {-360, 360};
    confetti.fadeOut = 0.2f;
    confetti.colors = {Color::Hex(0xff4d6d), Color::Hex(0x4dd2ff), Color::Hex(0xffd23f), Color::Hex(0x7bea6b),
                       Color::Hex(0xb57bff)};
    return confetti;
}

// The rate adds about 12 puffs (8 per second for 1.5 seconds) to the burst of 6.
ParticleSettings ParticleSettings::Fog() {
    ParticleSettings fog;
    fog.sprite = "fx/fog";
    fog.burst = 6;
    fog.rate = 8;
    fog.emitDuration = 1.5f;
    fog.lifetime = {1.5f, 2.5f};
    fog.speed = {0.2f, 0.5f};
    fog.size = {0.8f, 1.4f};
    fog.startRadius = 0.6f;
    fog.angularSpeed = {-20, 20};
    fog.endSize = 1.6f;
    fog.fadeIn = 0.3f;
    fog.fadeOut = 0.5f;
    fog.colors = {Color::Hex(0xffffff, 0.6f), Color::Hex(0xe8ecf2, 0.6f)};
    return fog;
}

ParticleEffect::ParticleEffect() : random_(NextEffectSeed()) {}

float ParticleEffect::Draw(FloatRange range) {
    // An empty or reversed range gives its minimum and leaves the generator untouched; the
    // distribution requires min <= max.
    if (range.max <= range.min) {
        return range.min;
    }
    return std::uniform_real_distribution<float>(range.min, range.max)(random_);
}

void ParticleEffect::Play() {
    played_ = true;
    emitLeft_ = settings.emitDuration;
    // Drops the fraction left by an earlier play.
    emitDebt_ = 0;
    for (int i = 0; i < settings.burst; ++i) {
        Emit();
    }
}

void ParticleEffect::Emit() {
    Particle particle;
    const float startAngle = Draw({0, 2 * kPi});
    // The square root spreads starts evenly over the disc's area; a plain uniform distance would
    // crowd the centre.
    const float startDistance = settings.startRadius * std::sqrt(Draw({0, 1}));
    particle.position = {std::cos(startAngle) * startDistance, std::sin(startAngle) * startDistance};
    const float heading = (settings.direction + Draw({-settings.spread / 2, settings.spread / 2})) * kDegToRad;
    const float speed = Draw(settings.speed);
    particle.velocity = {std::cos(heading) * speed, std::sin(heading) * speed};
    particle.rotation = Draw({0, 360});
    particle.angularSpeed = Draw(settings.angularSpeed);
    particle.startSize = Draw(settings.size);
    // The floor keeps Advance from dividing by a zero lifetime.
    particle.lifetime = std::max(0.01f, Draw(settings.lifetime));
    if (!settings.colors.empty()) {
        const auto pick = std::uniform_int_distribution<size_t>(0, settings.colors.size() - 1)(random_);
        particle.baseColor = settings.colors[pick];
    }
    // A step of zero seconds moves nothing but fills in size and colour, so the particle can be
    // drawn this frame.
    Advance(particle, 0);
    particles_.push_back(particle);
}

void ParticleEffect::Advance(Particle& particle, float seconds) const {
    particle.age += seconds;
    // The drag factor stops at 0, since a long step would otherwise reverse the motion: drag 1.5
    // over 1 second gives -0.5.
    particle.velocity = particle.velocity * std::max(0.0f, 1 - settings.drag * seconds) + settings.gravity * seconds;
    particle.position = particle.position + particle.velocity * seconds;
    particle.rotation += particle.angularSpeed * seconds;
    const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    // With endSize 0.2, a particle halfway through its life has 0.6 of its start size.
    particle.size = particle.startSize * (1 + (settings.endSize - 1) * life);
    float fade = 1;
    if (settings.fadeIn > 0) {
        fade = std::min(fade, life / settings.fadeIn);
    }
    // The smaller of the two fades wins. With fadeOut 0.3, a life of 0.85 gives 0.15 / 0.3 = 0.5.
    if (settings.fadeOut > 0) {
        fade = std::min(fade, (1 - life) / settings.fadeOut);
    }
    particle.color = particle.baseColor;
    particle.color.a *= std::clamp(fade, 0.0f, 1.0f);
}

void ParticleEffect::Update() {
    const float seconds = engine().time().deltaTime;
    for (Particle& particle : particles_) {
        Advance(particle, seconds);
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (emitLeft_ > 0) {
        const float emitting = std::min(seconds, emitLeft_);
        emitLeft_ -= emitting;
        // Carries fractions between frames: at rate 8 and 0.1 seconds a frame, the debt reaches
        // 0.8, then 1.6, which emits one and keeps 0.6.
        emitDebt_ += emitting * settings.rate;
        for (; emitDebt_ >= 1; emitDebt_ -= 1) {
            Emit();
        }
    }
    // Without played_, an effect still waiting for Play would remove its object at once.
    if (played_ && destroyWhenDone && !isAlive()) {
        object().Destroy();
    }
}

} // namespace engine::ui
