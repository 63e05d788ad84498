#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/core/math.h"

namespace engine::ui {

/// A closed range of floats, drawn uniformly.
struct FloatRange {
    float min = 0;
    float max = 0;
};

/// How an effect's particles are born, move and fade, in the effect object's local units (its scale sizes the whole
/// effect).
struct ParticleSettings {
    /// Picture of each particle.
    std::string sprite;
    /// Particles sent at once when the effect plays.
    int burst = 20;
    /// Particles per second, for `emitDuration` seconds after the burst.
    float rate = 0;
    float emitDuration = 0;
    FloatRange lifetime{0.6f, 1.2f};
    FloatRange speed{1, 3};
    FloatRange size{0.1f, 0.2f};
    /// Direction of travel in degrees (0 right, 90 up) and the width of the cone around it.
    float direction = 90;
    float spread = 360;
    /// Particles start within this distance of the centre.
    float startRadius = 0;
    Vec2 gravity{};
    /// Share of the speed lost per second.
    float drag = 0;
    /// Spin in degrees per second.
    FloatRange angularSpeed{};
    /// Size at the end of a particle's life, relative to its start size.
    float endSize = 1;
    /// Shares of a particle's life over which it fades in and out.
    float fadeIn = 0;
    float fadeOut = 0.3f;
    /// Each particle takes one of these colours.
    std::vector<Color> colors{Color::White()};

    /// A burst of spinning stars that shrink as they slow down.
    static ParticleSettings Stars();
    /// Paper pieces shot upwards that tumble down.
    static ParticleSettings Confetti();
    /// Soft puffs that swell and fade, sent for a while.
    static ParticleSettings Fog();
};

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float rotation = 0;
    float angularSpeed = 0;
    float startSize = 0;
    float age = 0;
    float lifetime = 1;
    Color baseColor;
    /// This frame's size and colour (alpha faded), for drawing.
    float size = 0;
    Color color;
};

/// A particle effect, simulated in game time (a time scale of 0 freezes it) with or without a display.
class ParticleEffect : public Behaviour {
public:
    ParticleSettings settings;
    /// Removes the effect's object once it has played and its last particle is gone.
    bool destroyWhenDone = false;
    /// Orders the effect among the world's graphics (inside a canvas the tree order decides).
    int sortingOrder = 0;
    /// Tints every particle.
    Color color = Color::White();

    ParticleEffect();

    /// Sends the burst now and emits for the settings' duration; particles already out carry on.
    void Play();
    /// Stops emitting; the particles out live their lives.
    void Stop() { emitLeft_ = 0; }
    /// Emitting or with particles out.
    bool isAlive() const { return emitLeft_ > 0 || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Update() override;

private:
    void Emit();
    void Advance(Particle& particle, float seconds) const;
    float Draw(FloatRange range);

    std::vector<Particle> particles_;
    std::mt19937 random_;
    float emitLeft_ = 0;
    float emitDebt_ = 0;
    bool played_ = false;
};

} // namespace engine::ui
