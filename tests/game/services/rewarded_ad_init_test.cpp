#include "game/services/rewarded_ad_init.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/services/analytics_manager.h"
#include "support/fake_ads.h"
#include "support/fake_analytics.h"

namespace game {
namespace {

class RewardedAdInitTest : public ::testing::Test {
protected:
    RewardedAdInitTest() {
        engine.RegisterScreen("Tumblo", [this](engine::Screen& screen) {
            screen.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>(analytics);
            first = &screen.CreateObject("RewardedAdInit").AddComponent<RewardedAdInit>(ads, gameData);
            second = &screen.CreateObject("RewardedAdInit").AddComponent<RewardedAdInit>(ads, gameData);
        });
        engine.LoadScreen("Tumblo");
        engine.RunFrames(1);
    }

    testing::FakeAnalytics analytics;
    testing::NoAds ads;
    Data::GameData gameData;
    // Last, so that its screen's controllers unsubscribe from the ads before those go.
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    RewardedAdInit* first = nullptr;
    RewardedAdInit* second = nullptr;
};

TEST_F(RewardedAdInitTest, a_reward_heard_by_two_controllers_is_granted_once_and_cleared) {
    int granted = 0;
    gameData.SetRewaredAction([&granted] { ++granted; }, "OutOfBalls");
    first->RewardReceived({});
    second->RewardReceived({});
    first->RewardReceived({});
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(gameData.RewardedAction());
    EXPECT_EQ(gameData.RewardedType(), std::nullopt);
    ASSERT_EQ(analytics.Sent().size(), 1u);
    EXPECT_EQ(analytics.Sent()[0].name, "Rewarded_impression");
    ASSERT_EQ(analytics.Sent()[0].parameters.size(), 1u);
    EXPECT_EQ(analytics.Sent()[0].parameters[0].name, "Type");
}

TEST_F(RewardedAdInitTest, a_reward_without_a_pending_action_sends_nothing) {
    first->RewardReceived({});
    EXPECT_TRUE(analytics.Sent().empty());
}

TEST_F(RewardedAdInitTest, an_action_that_registers_another_still_ends_with_none_pending) {
    int granted = 0;
    gameData.SetRewaredAction(
        [&] {
            ++granted;
            gameData.SetRewaredAction([&granted] { granted += 10; }, "PowerUp");
        },
        "PowerUp");
    first->RewardReceived({});
    second->RewardReceived({});
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(gameData.RewardedAction());
}

} // namespace
} // namespace game
