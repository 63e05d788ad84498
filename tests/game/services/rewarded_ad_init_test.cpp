#include "game/services/rewarded_ad_init.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/rewarded_ad_button.h"
#include "support/fake_ads.h"
#include "support/fake_analytics.h"

namespace game {
namespace {

using engine::platform::RewardedAdListener;

constexpr const char* kUnit = "83e9f0596a957bf1";

// A screen with both kinds of controller: the screen's RewardedAdInit and a RewardedAdButton on a button with its
// caption beneath it. Both hear every notice of one ad network.
class RewardedAdControllers : public ::testing::Test {
protected:
    RewardedAdControllers() {
        engine.RegisterScreen("Tumblo", [this](engine::Screen& screen) {
            screen.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>(analytics);
            init = &screen.CreateObject("RewardedAdInit").AddComponent<RewardedAdInit>(ads, gameData, kUnit);
            engine::DisplayObject& button = screen.CreateObject("ShowAd");
            myButton = &button.AddComponent<engine::ui::Button>();
            caption = &screen.CreateObject("ShowAdText", &button).AddComponent<engine::ui::Label>();
            caption->text = "Watch";
            single = &button.AddComponent<RewardedAdButton>(ads, gameData, kUnit);
        });
        engine.LoadScreen("Tumblo");
        engine.RunFrames(1);
    }

    /// Runs frames until the controllers ask for another ad; the seconds that took (at most two minutes).
    double SecondsUntilNextLoad() {
        const size_t before = ads.loads.size();
        int frames = 0;
        while (ads.loads.size() == before && frames < 120 * 60) {
            engine.RunFrames(1);
            ++frames;
        }
        return frames / 60.0;
    }

    /// The waits before each retry, for `failures` failed loads in a row.
    std::vector<double> RetryWaits(int failures) {
        std::vector<double> waits;
        for (int i = 0; i < failures; ++i) {
            ads.Send(&RewardedAdListener::AdFailedToLoad);
            waits.push_back(SecondsUntilNextLoad());
        }
        return waits;
    }

    static void ExpectWaits(const std::vector<double>& waits, const std::vector<double>& expected) {
        ASSERT_EQ(waits.size(), expected.size());
        for (size_t i = 0; i < waits.size(); ++i) {
            // A delayed call fires in the first frame that reaches its delay.
            EXPECT_NEAR(waits[i], expected[i], 1.5 / 60) << "retry " << i + 1;
        }
    }

    testing::FakeAnalytics analytics;
    testing::FakeAds ads;
    Data::GameData gameData;
    // The screen's controllers leave the services as the engine goes, so it goes first.
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    RewardedAdInit* init = nullptr;
    RewardedAdButton* single = nullptr;
    engine::ui::Button* myButton = nullptr;
    engine::ui::Label* caption = nullptr;
};

TEST_F(RewardedAdControllers, start_switches_the_button_off_and_asks_each_for_an_ad_of_the_unit) {
    EXPECT_EQ(single->myButton.get(), myButton);
    EXPECT_EQ(single->myButtonText.get(), caption);
    EXPECT_FALSE(myButton->interactable);
    EXPECT_EQ(caption->text, "Not Ready");
    EXPECT_FALSE(gameData.AdReady());
    EXPECT_EQ(ads.listeners.size(), 2u);
    EXPECT_EQ(ads.loads, (std::vector<std::string>{kUnit, kUnit}));
}

TEST_F(RewardedAdControllers, a_loaded_ad_turns_the_button_on_until_its_reward_is_granted) {
    ads.Send(&RewardedAdListener::AdLoaded);
    EXPECT_TRUE(myButton->interactable);
    EXPECT_EQ(caption->text, "GET");
    EXPECT_TRUE(gameData.AdReady());

    init->Unsubscribe(); // the button's own controller grants the reward
    gameData.SetRewaredAction([] {}, "PowerUp");
    ads.Send(&RewardedAdListener::RewardReceived);
    EXPECT_FALSE(myButton->interactable);
    EXPECT_EQ(caption->text, "Not Ready");
    EXPECT_FALSE(gameData.AdReady());
}

TEST_F(RewardedAdControllers, three_failed_loads_wait_2_4_and_8_seconds_and_a_success_starts_again_at_2) {
    ExpectWaits(RetryWaits(3), {2, 4, 8});
    EXPECT_EQ(init->retryAttempt(), 3);
    ads.Send(&RewardedAdListener::AdLoaded);
    EXPECT_EQ(init->retryAttempt(), 0);
    EXPECT_EQ(single->retryAttempt(), 0);
    ExpectWaits(RetryWaits(1), {2});
}

TEST_F(RewardedAdControllers, past_six_failed_loads_every_retry_waits_64_seconds) {
    ExpectWaits(RetryWaits(9), {2, 4, 8, 16, 32, 64, 64, 64, 64});
}

// The network answers each load with a notice of its own, and both controllers hear each: a controller counts the
// failure of its own load only, and a failure heard while its retry waits (another's load) leaves the retry as it was.
TEST_F(RewardedAdControllers, each_controller_counts_the_failures_of_its_own_loads) {
    ads.Send(&RewardedAdListener::AdFailedToLoad); // the screen controller's load at the start
    ads.Send(&RewardedAdListener::AdFailedToLoad); // the button's
    EXPECT_EQ(init->retryAttempt(), 1);
    EXPECT_EQ(single->retryAttempt(), 1);
    ExpectWaits({SecondsUntilNextLoad()}, {2});

    ads.Send(&RewardedAdListener::AdFailedToLoad);
    ads.Send(&RewardedAdListener::AdFailedToLoad);
    engine.RunSeconds(1);
    ads.Send(&RewardedAdListener::AdFailedToLoad); // a third controller's load
    ExpectWaits({SecondsUntilNextLoad()}, {3});
    EXPECT_EQ(init->retryAttempt(), 2);
}

TEST_F(RewardedAdControllers, a_load_that_succeeds_while_a_retry_waits_cancels_the_retry) {
    ads.Send(&RewardedAdListener::AdFailedToLoad);
    ads.Send(&RewardedAdListener::AdLoaded);
    EXPECT_EQ(engine.tweens().count(), 0);
    const size_t loads = ads.loads.size();
    engine.RunSeconds(3);
    EXPECT_EQ(ads.loads.size(), loads);
}

TEST_F(RewardedAdControllers, a_controller_that_goes_drops_its_waiting_retry) {
    ads.Send(&RewardedAdListener::AdFailedToLoad);
    EXPECT_EQ(engine.tweens().count(), 2);
    single->object().Destroy();
    engine.RunFrames(1);
    EXPECT_EQ(engine.tweens().count(), 1) << "only the screen controller's retry is left";
    EXPECT_EQ(ads.listeners.size(), 1u);
    const size_t loads = ads.loads.size();
    engine.RunSeconds(2.1);
    EXPECT_EQ(ads.loads.size(), loads + 1);
}

TEST_F(RewardedAdControllers, a_failed_display_and_a_closed_ad_load_another_at_once) {
    struct Case {
        testing::FakeAds::Notice notice;
        const char* name;
        size_t loadsAsked;
    };
    const Case cases[] = {
        {&RewardedAdListener::AdFailedToDisplay, "failed to display", 2},
        {&RewardedAdListener::AdHidden, "hidden", 2},
        {&RewardedAdListener::AdDisplayed, "displayed", 0},
        {&RewardedAdListener::AdClicked, "clicked", 0},
    };
    for (const Case& c : cases) {
        const size_t before = ads.loads.size();
        ads.Send(c.notice);
        EXPECT_EQ(ads.loads.size() - before, c.loadsAsked) << c.name;
    }
}

TEST_F(RewardedAdControllers, show_ad_shows_only_an_ad_the_service_has_ready) {
    init->ShowAd();
    single->ShowAd();
    EXPECT_TRUE(ads.shows.empty());
    ads.ready = true;
    single->ShowAd();
    init->ShowAd(); // the video already plays: nothing is ready any more
    EXPECT_EQ(ads.shows, (std::vector<std::string>{kUnit}));
}

TEST_F(RewardedAdControllers, a_reward_heard_by_both_controllers_is_granted_once_and_cleared) {
    int granted = 0;
    gameData.SetRewaredAction([&granted] { ++granted; }, "OutOfBalls");
    ads.Send(&RewardedAdListener::RewardReceived);
    ads.Send(&RewardedAdListener::RewardReceived);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(gameData.RewardedAction());
    EXPECT_EQ(gameData.RewardedType(), std::nullopt);
    ASSERT_EQ(analytics.Sent().size(), 1u);
    EXPECT_EQ(analytics.Sent()[0].name, "Rewarded_impression");
    EXPECT_EQ(analytics.Sent()[0].parameters,
              (std::vector<engine::platform::AnalyticsParameter>{{"Type", std::string("OutOfBalls")}}));
}

TEST_F(RewardedAdControllers, a_reward_without_a_pending_action_sends_nothing_and_keeps_the_button) {
    ads.Send(&RewardedAdListener::AdLoaded);
    ads.Send(&RewardedAdListener::RewardReceived);
    EXPECT_TRUE(analytics.Sent().empty());
    EXPECT_EQ(caption->text, "GET");
    EXPECT_TRUE(gameData.AdReady());
}

TEST_F(RewardedAdControllers, an_action_that_registers_another_still_ends_with_none_pending) {
    int granted = 0;
    gameData.SetRewaredAction(
        [&] {
            ++granted;
            gameData.SetRewaredAction([&granted] { granted += 10; }, "PowerUp");
        },
        "PowerUp");
    ads.Send(&RewardedAdListener::RewardReceived);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(gameData.RewardedAction());
}

} // namespace
} // namespace game
