/*
 * Runs particle effects on the fixture's fake clock and checks how many particles live, when the
 * effect ends and whether its object leaves the screen. Make shows an empty screen, puts the
 * effect on an object named Effect and hands it settings before Play, so each test differs only in
 * preset, flags and elapsed time.
 */
#include "engine/ui/particle_effect.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ParticleEffectTest : public UiTest {
protected:
    ParticleEffect& Make(ParticleSettings settings) {
        Show([](Screen&) {});
        ParticleEffect& effect = engine.screen()->CreateObject("Effect").AddComponent<ParticleEffect>();
        effect.settings = std::move(settings);
        return effect;
    }
};

TEST_F(ParticleEffectTest, burst_lives_its_time_and_removes_its_object_when_asked) {
    ParticleEffect& effect = Make(ParticleSettings::Stars());
    effect.destroyWhenDone = true;
    effect.Play();
    EXPECT_EQ(effect.particles().size(), 24u);
    engine.RunSeconds(0.45);
    EXPECT_EQ(effect.particles().size(), 24u);
    // By now 0.45 + 0.6 = 1.05 seconds have passed, enough for the burst to end and the object to
    // go.
    engine.RunSeconds(0.6);
    EXPECT_EQ(engine.screen()->Find("Effect"), nullptr);
}

TEST_F(ParticleEffectTest, fog_keeps_coming_for_its_duration) {
    ParticleEffect& effect = Make(ParticleSettings::Fog());
    effect.Play();
    engine.RunSeconds(1.0);
    // The burst of 6 and about 8 a second since.
    EXPECT_NEAR(static_cast<int>(effect.particles().size()), 6 + 8, 1);
    engine.RunSeconds(5);
    EXPECT_FALSE(effect.isAlive());
    EXPECT_NE(engine.screen()->Find("Effect"), nullptr); // not asked to go
}

TEST_F(ParticleEffectTest, time_scale_zero_freezes_the_particles) {
    ParticleEffect& effect = Make(ParticleSettings::Confetti());
    effect.Play();
    engine.RunFrames(2);
    engine.time().timeScale = 0;
    // The position is read after one frame at scale 0, so only later movement could fail the test.
    engine.RunFrames(1);
    const Vec2 before = effect.particles()[0].position;
    engine.RunSeconds(3);
    EXPECT_EQ(effect.particles()[0].position, before);
}

} // namespace
