// Fifteen balls of an avalanche, and more thrown over them, for twelve seconds of play: the recorded sound mixed
// offline as the device would mix it must stay below full scale. The mix is written to avalanche_mix.wav in the
// test's folder, to listen to.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "engine/audio/wav.h"
#include "game/board/ball.h"
#include "game/board/board_context.h"
#include "game/powerups/powerups_fixture.h"
#include "sound_fixture.h"

namespace game::sound {
namespace {

constexpr double kSeconds = 12;
constexpr double kAvalancheEvery = 3;
constexpr double kThrowEvery = 0.25;

class AvalancheMix : public powerups::testing::PowerUpsFixture {
protected:
    /// The avalanche script on a fresh board; the mix of what it played.
    std::vector<float> Play() {
        engine.random().Seed(11);
        Open();
        playerData.ChangeCurrencyValue(Data::GameData::RewardType::Balls, 1000, Data::GameData::FruitType::None);
        const int frames = static_cast<int>(kSeconds * 60);
        const engine::Vec3 spawn = built.spawnPosition->position();
        for (int frame = 0; frame < frames; ++frame) {
            if (frame % static_cast<int>(kAvalancheEvery * 60) == 0) {
                powerUps().EffectOf("Avalanche")();
            }
            if (frame % static_cast<int>(kThrowEvery * 60) == 0) {
                const float x = engine.random().Range(-2.3f, 2.3f);
                screen().Spawn(board::kBallTemplate, nullptr, {x, spawn.y, 0});
            }
            engine.RunFrames(1);
        }
        played = sound.Played().size();
        return sound.Mix();
    }

    testing::RecordedSound sound{engine};
    size_t played = 0;
};

SoundContent WithoutLimits() {
    SoundContent content = testing::ShippedSounds();
    content.bank.channels = 64;
    for (auto& def : content.bank.sounds) {
        def.voices = 64;
        def.perFrame = 64;
    }
    return content;
}

TEST_F(AvalancheMix, fifteen_balls_of_an_avalanche_never_clip_and_the_limits_are_what_holds_them) {
    const std::vector<float> mix = Play();
    const engine::audio::Level level = engine::audio::Measure(mix);
    EXPECT_TRUE(engine::audio::WriteMonoWav("avalanche_mix.wav", mix, sound.audio().bank().sampleRate).ok());
    std::cout << "avalanche mix: " << played << " sounds in " << kSeconds << " s, peak "
              << engine::audio::Dbfs(level.peak) << " dBFS, RMS " << engine::audio::Dbfs(level.rms) << " dBFS\n";
    EXPECT_EQ(level.clipped, 0);
    EXPECT_LT(engine::audio::Dbfs(level.peak), -1.0) << "a little room for the device's resampling";
    EXPECT_GT(engine::audio::Dbfs(level.rms), -30.0) << "the avalanche is heard";

    sound.Restart(WithoutLimits());
    const std::vector<float> piled = Play();
    const engine::audio::Level unlimited = engine::audio::Measure(piled);
    std::cout << "without the limits: " << played << " sounds, peak " << engine::audio::Dbfs(unlimited.peak)
              << " dBFS, RMS " << engine::audio::Dbfs(unlimited.rms) << " dBFS\n";
    // Three times the sounds pile up past full scale.
    EXPECT_GT(unlimited.peak, 1.0f);
    EXPECT_GT(unlimited.rms, 2 * level.rms);
}

} // namespace
} // namespace game::sound
