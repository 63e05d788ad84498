#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/app/game_app.h"
#include "game/data/save_data.h"
#include "support/result.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using RewardType = Data::GameData::RewardType;

// The game as headless runs have it (the save written as the frame ends) and as the window has it (written while the
// frame is drawn).
class FrameSave : public ::testing::TestWithParam<bool> {
protected:
    FrameSave() {
        fs::remove_all(data_);
        AppOptions options;
        options.dataDir = data_;
        options.seed = 3;
        options.saveWhileDrawing = GetParam();
        auto created = GameApp::Create(options, std::make_unique<engine::FakeClock>());
        EXPECT_TRUE(Succeeded(created));
        app_ = *std::move(created);
        app_->Start();
        app_->engine().RunFrames(3);
    }
    ~FrameSave() override {
        app_.reset();
        fs::remove_all(data_);
    }

    double SavedCoins() const {
        const auto snapshot = Data::SaveData::ReadFile(Data::SaveData::SavePath(data_));
        EXPECT_TRUE(Succeeded(snapshot));
        return snapshot ? snapshot->softCurrencyNumber : -1;
    }

    fs::path data_ = fs::temp_directory_path() / ("tumblo-frame-save-" + std::to_string(::getpid()));
    std::unique_ptr<GameApp> app_;
};

// Twenty cones paid in one frame: the file is not touched while the frame runs, and holds all twenty before the frame
// shows and before the next frame begins.
TEST_P(FrameSave, a_frames_pay_outs_reach_the_file_before_it_shows_and_before_the_next_frame) {
    Data::PlayerData& player = app_->playerData();
    const double before = player.SoftCurrencyNumber();
    std::optional<double> savedWithinTheFrame;
    app_->engine().tweens().DelayedCall(0, [&] {
        for (int cone = 0; cone < 20; ++cone) {
            player.ChangeCurrencyValue(RewardType::SoftCurrency, 5);
        }
        savedWithinTheFrame = SavedCoins();
    });
    app_->engine().Frame(1.0 / 60.0);
    ASSERT_TRUE(savedWithinTheFrame);
    EXPECT_EQ(*savedWithinTheFrame, before);
    std::optional<double> savedAsTheNextBegins;
    app_->engine().tweens().DelayedCall(0, [&] { savedAsTheNextBegins = SavedCoins(); });
    app_->engine().Frame(1.0 / 60.0);
    ASSERT_TRUE(savedAsTheNextBegins);
    EXPECT_EQ(*savedAsTheNextBegins, before + 100);
    app_->playerData().WaitForSave(); // the window's wait before it shows a frame
    EXPECT_EQ(SavedCoins(), before + 100);

    // Between frames (a tool, a test) a change is written at once.
    player.ChangeCurrencyValue(RewardType::SoftCurrency, 1);
    EXPECT_EQ(SavedCoins(), before + 101);
}

// The balls cooldown counts down without writing: a minute of it leaves the file as it was (it held 3,600 writes a
// minute), and the time left on screen still runs. A start reckons it again from the time the balls ran out.
TEST_P(FrameSave, the_cooldowns_countdown_leaves_the_file_alone) {
    Data::PlayerData& player = app_->playerData();
    player.ChangeCurrencyValue(RewardType::Balls, static_cast<float>(-player.BallsNumber()));
    player.SetOutOfBallsAt(app_->engine().clock().Now());
    player.SetOutOfBalls(true);
    player.SetOutOfBallsTimer(600);
    const auto file = Data::SaveData::SavePath(data_);
    const auto written = fs::last_write_time(file);
    const auto before = Data::SaveData::ReadFile(file);
    ASSERT_TRUE(Succeeded(before));
    app_->engine().RunSeconds(60);
    player.WaitForSave();
    EXPECT_EQ(fs::last_write_time(file), written);
    const auto after = Data::SaveData::ReadFile(file);
    ASSERT_TRUE(Succeeded(after));
    EXPECT_EQ(*after, *before);
    EXPECT_NEAR(player.OutOfBallsTimer(), 540, 0.1);
    EXPECT_TRUE(player.OutOfBalls());
}

INSTANTIATE_TEST_SUITE_P(AsTheFrameEndsOrWhileItIsDrawn, FrameSave, ::testing::Bool());

} // namespace
} // namespace game
