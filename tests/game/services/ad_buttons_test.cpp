/*
 * Checks how ad buttons placed in a screen's layouts follow the ad service. The fixture builds a
 * small screen from the game's parts and a test layout, and the tests then play the ad network:
 * they send listener calls through the fake ads, tap buttons, and read captions, shown ads and
 * granted rewards. Two controllers listen at once, the screen's and the one on the video button,
 * so several tests make sure that a thing heard or tapped twice happens once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/click.h"
#include "engine/ui/label.h"
#include "game/app/app_parts.h"
#include "game/data/game_data.h"
#include "game/hud/hud_parts.h"
#include "game/services/rewarded_ad_button.h"
#include "game/services/rewarded_ad_init.h"
#include "game/services/services_part.h"
#include "support/parts_fixture.h"

namespace game {
namespace {

using engine::platform::RewardedAdListener;

// A playing screen whose layouts hold three ad buttons named "ShowAd": one with its caption beneath it, one in a
// hidden popup with its caption on itself, and one that carries its own RewardedAdButton.
class AdButtons : public testing::PartsFixture {
protected:
    // The test layout has to stand beside the shipped ones for `BuildLayout` to find it by name,
    // so the `ui` folder is copied and the layout added to the copy. The shipped content stays
    // untouched.
    AdButtons() {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::copy(std::filesystem::path(TUMBLO_CONTENT_DIR) / "ui", dir_ / "ui",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(std::filesystem::path(TUMBLO_TEST_SOURCE_DIR) / "game/services/ad_buttons.json",
                                   dir_ / "ui" / "ad_buttons.json");
        // The part declares that it needs the safe area because its build step hangs the layout
        // under it.
        const parts::ScreenPart adButtons{
            .name = "AdButtons",
            .contract = {{"ad_buttons"}, {}, {}},
            .needs = {parts::pieces::kSafeArea},
            .build = [](parts::PartContext& context) { context.BuildLayout("ad_buttons", context.built.safeArea); }};
        UseParts({hud::MainPart(), services::ServicesPart(), WorldPart("board_world"), hud::CountersPart(), adButtons},
                 dir_);
        Open();
    }
    ~AdButtons() override { std::filesystem::remove_all(dir_); }

    struct Shown {
        std::string caption;
        bool interactable;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    // Reads the buttons in the order the screen finds them. The `true` lets the search take in
    // inactive objects, without which the caption in the hidden popup would be missed.
    std::vector<Shown> Buttons() {
        std::vector<Shown> shown;
        for (engine::DisplayObject* object : screen().FindAll("ShowAd")) {
            shown.push_back({object->GetComponentInChildren<engine::ui::Label>(true)->text,
                             object->GetComponent<engine::ui::Button>()->interactable});
        }
        return shown;
    }
    RewardedAdButton& VideoButton() { return *screen().Find("VideoButton/ShowAd")->GetComponent<RewardedAdButton>(); }

    // Set before the constructor's body runs, which already fills this folder. The process id
    // keeps parallel runs apart.
    const std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("tumblo-ad-buttons-" + std::to_string(::getpid()));
};

TEST_F(AdButtons, every_ad_button_of_the_screen_says_get_only_while_an_ad_is_ready) {
    ASSERT_EQ(built.rewardedAdInit->adButtons.size(), 3u);
    const std::vector<Shown> off(3, Shown{"Not Ready", false});
    const std::vector<Shown> on(3, Shown{"GET", true});
    EXPECT_EQ(Buttons(), off);
    ads.Send(&RewardedAdListener::AdLoaded);
    EXPECT_EQ(Buttons(), on);
    // The reward is given something to grant before it arrives. Once it has been received, all
    // three buttons are back to "Not Ready" until another ad loads.
    gameData.SetRewaredAction([] {}, "PowerUp");
    ads.Send(&RewardedAdListener::RewardReceived);
    EXPECT_EQ(Buttons(), off);
}

TEST_F(AdButtons, the_controllers_ask_for_the_ad_unit_of_the_settings) {
    EXPECT_EQ(built.rewardedAdInit->rewardedAdUnitId(), rewardedAdUnitId);
    EXPECT_EQ(VideoButton().rewardedAdUnitId(), rewardedAdUnitId);
    // Two loads of the same unit, one for each controller, are asked for by the time the screen is
    // open.
    EXPECT_EQ(ads.loads, (std::vector<std::string>{rewardedAdUnitId, rewardedAdUnitId}));
}

TEST_F(AdButtons, a_tap_shows_the_ad_once_and_only_when_the_service_has_one_ready) {
    EXPECT_EQ(engine::ui::Click(screen(), "ShowAd"), engine::ui::ClickResult::NotInteractable);
    ads.Send(&RewardedAdListener::AdLoaded);
    // The buttons say GET, but the service has lost its ad meanwhile.
    EXPECT_EQ(engine::ui::Click(screen(), "ShowAd"), engine::ui::ClickResult::Clicked);
    // A button's caption follows the last message heard, while showing asks the service again at
    // the tap. The tap is therefore accepted and yet no ad is shown.
    EXPECT_TRUE(ads.shows.empty());

    ads.ready = true;
    // The button with its own controller is bound to both; the first shows the ad, the second finds none ready.
    EXPECT_EQ(engine::ui::Click(screen(), "VideoButton/ShowAd"), engine::ui::ClickResult::Clicked);
    EXPECT_EQ(ads.shows, (std::vector<std::string>{rewardedAdUnitId}));
}

TEST_F(AdButtons, a_reward_heard_by_the_screen_and_the_button_controller_is_granted_once) {
    int granted = 0;
    gameData.SetRewaredAction([&granted] { ++granted; }, "OneMoreBall");
    ads.Send(&RewardedAdListener::RewardReceived);
    // Both controllers hear the one reward, yet the count goes from 0 to 1 and a single impression
    // is logged. The stored action is empty afterwards, so hearing the reward again has nothing
    // left to run.
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"Rewarded_impression"}));
    EXPECT_FALSE(gameData.RewardedAction());
}

} // namespace
} // namespace game
