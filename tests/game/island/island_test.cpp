/*
 * Runs the island screen with its real parts and a controllable clock, from the formatting of
 * times to purchases, waiting rewards and doubled rewards after a video. A test first writes
 * ownership and periods into the player data, then calls Open, whose start-up reckons the periods
 * against the clock. From there it taps objects by name or by screen position and lets frames or
 * clock time pass. Each site's period is held as a start stamp, which lasts while the game is
 * closed, and a timer, which frames count down; many checks are about keeping the two in step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/click.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "game/app/screens.h"
#include "game/data/player_data_to_save.h"
#include "game/data/reward_kinds.h"
#include "game/hud/main.h"
#include "game/island/build.h"
#include "game/island/building_reward.h"
#include "game/island/building_rewards.h"
#include "game/island/island_tutorial.h"
#include "game/island/timer_popup.h"
#include "game/rewards/reward_popup.h"
#include "support/parts_fixture.h"

namespace game::island {
namespace {

using RewardType = Data::RewardType;
using engine::platform::SentEvent;
using engine::ui::Click;
using engine::ui::ClickResult;

struct PeriodCase {
    int32_t seconds;
    const char* text;
};

class PeriodText : public ::testing::TestWithParam<PeriodCase> {};

// FrequencyText is called without a screen, so these cases need no fixture.
TEST_P(PeriodText, is_written_in_whole_units) {
    EXPECT_EQ(Build::FrequencyText(GetParam().seconds), GetParam().text);
}

// The largest unit that fits is used and the rest is dropped: 90 seconds give 1min and 3599 give
// 59min. The values sit on both sides of each change of unit, and the singular "day" belongs to
// exactly 86400.
INSTANTIATE_TEST_SUITE_P(Periods, PeriodText,
                         ::testing::Values(PeriodCase{7, "/ 7s"}, PeriodCase{45, "/ 45s"}, PeriodCase{59, "/ 59s"},
                                           PeriodCase{60, "/ 1min"}, PeriodCase{90, "/ 1min"},
                                           PeriodCase{300, "/ 5min"}, PeriodCase{3599, "/ 59min"},
                                           PeriodCase{3600, "/ 1h"}, PeriodCase{86399, "/ 23h"},
                                           PeriodCase{86400, "/ 1 day"}, PeriodCase{86401, "/ 1 days"},
                                           PeriodCase{172800, "/ 2 days"}));

struct TimeLeftCase {
    float seconds;
    const char* text;
};

class TimeLeft : public ::testing::TestWithParam<TimeLeftCase> {};

TEST_P(TimeLeft, reads_as_a_clock_with_days_from_one_day_on) {
    EXPECT_EQ(TimerPopup::TimeLeftText(GetParam().seconds), GetParam().text);
}

// Less than a second reads as zero, so 0.6 is not rounded up. Above that, halves go to the even
// second: 2.5 gives 2 and 3.5 gives 4. For 3725 the parts are 3600 + 2 * 60 + 5, so 01:02:05. The
// days part appears from 86400 on.
INSTANTIATE_TEST_SUITE_P(Times, TimeLeft,
                         ::testing::Values(TimeLeftCase{0.6f, "00:00:00"}, TimeLeftCase{2.5f, "00:00:02"},
                                           TimeLeftCase{3.5f, "00:00:04"}, TimeLeftCase{3725, "01:02:05"},
                                           TimeLeftCase{86399, "23:59:59"},
                                           TimeLeftCase{86400 + 3600 + 61, "01 days 01:01:01"},
                                           // A damaged timer reads as nothing left instead of a garbled text.
                                           TimeLeftCase{std::numeric_limits<float>::quiet_NaN(), "00:00:00"}));

/// What the tutorial hears of the island.
class FakeTutorial final : public engine::Behaviour, public IslandTutorial {
public:
    // Keeps the steps in the order they came, so a test can also see that a step was validated
    // just once.
    void TutoStepValidate(int32_t step) override { validated.push_back(step); }
    // Remembers the last button pointed at and ignores the position. The button belongs to the
    // screen.
    void TutoStep4Part2(engine::ui::Button* button, engine::Vec3) override { pointedAt = button; }

    std::vector<int32_t> validated;
    engine::ui::Button* pointedAt = nullptr;
};

/// The island screen built from the game's own list of parts, for a player who has finished the tutorials.
class IslandFixture : public game::testing::PartsFixture {
protected:
    // The number of tutorial steps to advance from a new player's state.
    static constexpr int32_t kFinishedTutorials = 6;

    // The step can be reached only by counting up, so the constructor advances it tutoStep times.
    // A derived fixture passes a smaller number to stop in the middle of the tutorial.
    explicit IslandFixture(int32_t tutoStep = kFinishedTutorials) {
        // The lists the start-up makes for a new player.
        playerData.InitBuildingOwned();
        playerData.InitRewardReady();
        playerData.InitRewardCollectedAt();
        playerData.InitRewardTimer();
        for (int i = 0; i < tutoStep; ++i) {
            playerData.TutoIncrement();
        }
        UseParts(IslandScreenParts());
    }
    void Open() {
        PartsFixture::Open();
        ASSERT_NE(built.build, nullptr);
    }
    // A cast to a reference throws if the engine runs on another clock, so a wrong set-up fails at
    // once.
    engine::FakeClock& clock() { return dynamic_cast<engine::FakeClock&>(engine.clock()); }
    Build& build() { return *built.build; }
    const Building& Site(int i) { return buildingsContent.buildings[static_cast<size_t>(i)]; }
    // Writes the stamp and the timer so that they agree: with half the period gone, the other half
    // is left. Passing the period plus one leaves -1, a reward overdue by a second, and a negative
    // secondsAgo puts the start in the future. Call it before Open, so that the start-up finds the
    // site owned.
    void Own(int site, double secondsAgo) {
        playerData.OwnBuilding(site);
        playerData.SetRewardCollectedAt(site, engine.clock().Now() -
                                                  static_cast<engine::Ticks>(secondsAgo * engine::kTicksPerSecond));
        playerData.SetRewardTimer(site, static_cast<float>(Site(site).frequency - secondsAgo));
    }
    // Adds to the balances directly, past the counters and their events. A new player has no soft
    // currency, so paying exactly a price leaves exactly that price to spend.
    void Pay(double soft, float hard) {
        playerData.ChangeCurrencyValue(RewardType::SoftCurrency, soft);
        playerData.ChangeCurrencyValue(RewardType::HardCurrency, hard);
    }
    // Reads the names in the order the search returns them, which lets a test compare the order of
    // the rows as well.
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (engine::DisplayObject* row : screen().FindAll("BuildingName")) {
            names.push_back(row->GetComponent<engine::ui::Label>()->text);
        }
        return names;
    }
    // Gives null both for an absent object and for one without a Button, so callers check it
    // before use.
    engine::ui::Button* Button(const std::string& name) {
        engine::DisplayObject* object = screen().Find(name);
        return object != nullptr ? object->GetComponent<engine::ui::Button>() : nullptr;
    }
    // An object that does not exist counts as not shown, and so does one under an inactive parent.
    bool Shown(const std::string& name) {
        engine::DisplayObject* object = screen().Find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    float BubbleAlpha(int site) {
        return screen().Find("Reward " + std::to_string(site))->GetComponent<engine::ui::OpacityGroup>()->alpha;
    }
    // Leaves time for the opening animation, so that the rows can be tapped when this returns.
    void OpenBuildPopup() {
        ASSERT_EQ(Click(screen(), "BuildPopupOpen"), ClickResult::Clicked);
        engine.RunSeconds(0.6);
    }
};

TEST_F(IslandFixture, the_popup_lists_the_first_five_unbuilt_sites_in_order_and_a_price_equal_to_the_balance_buys) {
    // With sites 1 and 3 built, the first five that remain are 0, 2, 4, 5 and 6.
    Own(1, 0);
    Own(3, 0);
    Open();
    Pay(Site(0).price, 0);
    OpenBuildPopup();
    EXPECT_TRUE(built.main->IsGameInnactive());
    EXPECT_THAT(RowNames(), ::testing::ElementsAre(Site(0).buildingName, Site(2).buildingName, Site(4).buildingName,
                                                   Site(5).buildingName, Site(6).buildingName));
    EXPECT_FALSE(Shown("NextIsland"));
    ASSERT_NE(Button("BuyBuilding 0"), nullptr);
    EXPECT_TRUE(Button("BuyBuilding 0")->interactable);
    EXPECT_FALSE(Button("BuyBuilding 2")->interactable) << "the balance is spent on the first site's price";

    // Opened again, the rows are made afresh, not added to the old ones.
    ASSERT_EQ(Click(screen(), "BuildPopupClose"), ClickResult::Clicked);
    engine.RunSeconds(0.6);
    EXPECT_FALSE(built.main->IsGameInnactive());
    OpenBuildPopup();
    EXPECT_EQ(RowNames().size(), 5u);
}

TEST_F(IslandFixture, each_building_s_button_and_bubble_stand_over_it_after_the_interface_is_laid_out) {
    Own(3, 0);
    // Past its period, so this site shows a reward bubble, while site 3, just started, shows its
    // timer button.
    Own(5, Site(5).frequency + 1.0);
    Open();
    // The positions are right only after the interface has been laid out, which takes frames.
    engine.RunFrames(2);
    const auto at = [&](const std::string& name) { return screen().Find(name)->position(); };
    EXPECT_NEAR(at("TimerPopupOpen 3").x, build().buildings[3].mainMesh->position().x, 1e-3);
    EXPECT_NEAR(at("TimerPopupOpen 3").y, build().buildings[3].mainMesh->position().y, 1e-3);
    EXPECT_NEAR(at("RewardCollect 5").x, build().buildings[5].rewardPosition->position().x, 1e-3);
    EXPECT_NEAR(at("RewardCollect 5").y, build().buildings[5].rewardPosition->position().y, 1e-3);
}

// The windmill stands under the waiting bubble of the fruit market below it: the bubbles that are not up must not
// take its taps, and the one that is up must.
TEST_F(IslandFixture, a_tap_on_a_building_opens_its_timer_and_a_tap_on_a_waiting_bubble_collects_it) {
    // Sites 2 and 3 have just started, so their bubbles are down; site 0 is overdue and its bubble
    // comes up.
    Own(2, 0);
    Own(3, 0);
    Own(0, Site(0).frequency + 1.0);
    Open();
    // Time for the waiting bubble to fade in fully before it is tapped.
    engine.RunSeconds(1.1);
    // Sends a real press and release at the projected point. Unlike Click, which goes straight to
    // a named object, this lets overlapping objects compete for the tap, and that is what this
    // test is about.
    const auto tap = [&](engine::Vec3 world) {
        const engine::Vec2 point = built.camera->WorldToScreenPoint(world);
        engine.input().QueuePointer(point, true);
        engine.input().QueuePointer(point, false);
        engine.RunFrames(2);
    };
    // Low on the windmill, where the fruit market's bubble floats when it is up.
    tap(build().buildings[3].mainMesh->position() - engine::Vec3{0, 4, 0});
    EXPECT_TRUE(built.timerPopup->popupVisible);
    EXPECT_EQ(built.timerPopup->index, 3);
    // The popup has to be gone before the next tap, which is aimed at the island behind it.
    built.timerPopup->TimerPopupClose(3);
    engine.RunSeconds(0.6);
    const double soft = playerData.SoftCurrencyNumber();
    tap(build().buildings[0].rewardPosition->position());
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), soft + Site(0).rewardValue);
}

// A player state whose list holds no entry for the site (a new player's file may give a short one): the purchase
// cannot own it, and so takes nothing.
TEST_F(IslandFixture, a_site_the_player_state_cannot_own_is_not_paid_for) {
    // Takes a copy of the whole state, empties one list and loads it back, so that the other data
    // stays as it was.
    Data::PlayerDataToSave shortList(playerData);
    shortList.buildingOwned = std::vector<bool>{};
    playerData.LoadSnapshot(shortList);
    Open();
    Pay(Site(0).price, 0);
    OpenBuildPopup();
    // The button can be tapped because the balance covers the price; the refusal has to come from
    // the purchase itself.
    EXPECT_EQ(Click(screen(), "BuyBuilding 0"), ClickResult::Clicked);
    EXPECT_EQ(playerData.SoftCurrencyNumber(), Site(0).price);
    EXPECT_FALSE(Shown("Site 0/Meshes"));
    EXPECT_THAT(analytics.Sent(),
                ::testing::Not(::testing::Contains(SentEvent{"Buy_building", {{"Type", int64_t{0}}}})));
}

TEST_F(IslandFixture, with_every_site_built_the_popup_has_no_row_and_shows_the_next_island_and_the_map_its_soon_panel) {
    for (int i = 0; i < Data::PlayerData::kBuildings; ++i) {
        Own(i, 0);
    }
    Open();
    OpenBuildPopup();
    EXPECT_TRUE(RowNames().empty());
    EXPECT_TRUE(Shown("NextIsland"));
    ASSERT_EQ(Click(screen(), "BuildPopupClose"), ClickResult::Clicked);
    engine.RunSeconds(0.6);
    ASSERT_EQ(Click(screen(), "MapPopupOpen"), ClickResult::Clicked);
    engine.RunSeconds(0.6);
    EXPECT_TRUE(Shown("MapSoon"));
    EXPECT_FALSE(Shown("MapUnlock"));
}

TEST_F(IslandFixture, a_purchase_takes_the_price_once_raises_the_building_and_starts_its_period) {
    Open();
    Pay(Site(0).price, 0);
    OpenBuildPopup();
    EXPECT_FALSE(Shown("Site 0/Meshes"));
    ASSERT_EQ(Click(screen(), "BuyBuilding 0"), ClickResult::Clicked);
    // A second tap while the popup goes takes nothing more.
    Click(screen(), "BuyBuilding 0");
    // The price was paid in exactly once, so a second charge would leave a balance other than
    // zero.
    EXPECT_EQ(playerData.SoftCurrencyNumber(), 0);
    EXPECT_TRUE(playerData.BuildingOwned()->at(0));
    EXPECT_THAT(analytics.Sent(), ::testing::Contains(SentEvent{"Buy_building", {{"Type", int64_t{0}}}}));
    // The purchase sets both the timer and the stamp: the first is counted down by frames, the
    // second is what a later start reckons from.
    EXPECT_FLOAT_EQ(playerData.RewardTimer()->at(0), static_cast<float>(Site(0).frequency));
    EXPECT_EQ(playerData.RewardCollectedAt()->at(0), engine.clock().Now());

    engine::DisplayObject* meshes = build().buildings[0].meshes.get();
    ASSERT_NE(meshes, nullptr);
    // The meshes are active at once and covered by fog while they grow; their final scale and
    // height are checked after the 3.5 seconds of the rise.
    EXPECT_TRUE(meshes->activeInHierarchy());
    EXPECT_TRUE(build().buildings[0].fog->isAlive());
    engine.RunSeconds(3.5);
    EXPECT_NEAR(meshes->localScale().y, Build::kGrownScale, 1e-4);
    EXPECT_NEAR(meshes->localPosition().y, 0, 1e-4);
    EXPECT_TRUE(Shown("TimerPopupOpen 0"));
    EXPECT_NEAR(screen().Find("TimerPopupOpen 0")->position().y, build().buildings[0].mainMesh->position().y, 1e-3)
        << "the building's button stands over the risen building, not the flat site";
    engine.RunSeconds(0.5);
    EXPECT_NEAR(screen().Find("Hammer")->localScale().x, 0, 1e-4) << "the hammer has gone";
}

/// The island tutorial's purchase step.
class IslandTutorialFixture : public IslandFixture {
protected:
    // Three steps forward is where the tutorial waits for a purchase, the same number that the
    // test expects to be validated.
    IslandTutorialFixture() : IslandFixture(3) {}
};

TEST_F(IslandTutorialFixture, its_purchase_has_a_seven_second_first_period_and_the_tutorial_points_at_its_bubble) {
    Open();
    // Attached by hand after Open, because build() has nothing to return until the screen exists.
    auto& tutorial = screen().CreateObject("Tutorial").AddComponent<FakeTutorial>();
    build().tutoIsland = &tutorial;
    build().BuyBuilding(0);
    EXPECT_THAT(tutorial.validated, ::testing::ElementsAre(3));
    EXPECT_FLOAT_EQ(playerData.RewardTimer()->at(0), 7.0f);
    EXPECT_FALSE(Shown("TimerPopupOpen 0"));
    // The fake only records, so the test itself moves the tutorial on. This has to happen before
    // the building has risen, when the tutorial is told about the bubble.
    playerData.TutoIncrement();
    engine.RunSeconds(3.5);
    EXPECT_EQ(tutorial.pointedAt, built.buildingRewards->RewardButton(0));
    // In all 6.5 of the 7 seconds have now passed, which leaves 0.5, below the one-second limit
    // for a reward to be ready.
    engine.RunSeconds(3.0);
    EXPECT_TRUE(playerData.RewardReady()->at(0)) << "ready once less than a second is left";
}

TEST_F(IslandFixture, periods_run_while_the_game_is_closed_and_are_reckoned_again_on_coming_back) {
    Own(0, Site(0).frequency + 1.0); // closed longer than its period
    Own(1, Site(1).frequency / 2.0); // closed for half of it
    Open();
    EXPECT_TRUE(playerData.RewardReady()->at(0));
    EXPECT_FALSE(Shown("TimerPopupOpen 0"));
    // The bubble fades in during this time, and the same 1.1 seconds come off the timer of site 1.
    engine.RunSeconds(1.1);
    EXPECT_NEAR(BubbleAlpha(0), 1, 1e-4);
    EXPECT_TRUE(Button("RewardCollect 0")->interactable);

    EXPECT_FALSE(playerData.RewardReady()->at(1));
    // The tolerance of 1.2 covers the 1.1 seconds of frames already run.
    EXPECT_NEAR(playerData.RewardTimer()->at(1), Site(1).frequency / 2.0, 1.2);
    ASSERT_EQ(Click(screen(), "TimerPopupOpen 1"), ClickResult::Clicked);
    EXPECT_EQ(screen().Find("TimerPopupSecondText")->GetComponent<engine::ui::Label>()->text,
              TimerPopup::TimeLeftText(playerData.RewardTimer()->at(1)));
    EXPECT_EQ(screen().Find("TimerPopupFirstText")->GetComponent<engine::ui::Label>()->text,
              "Your " + std::to_string(Site(1).rewardValue));

    // In the background for a minute: the frames stop, the clock does not.
    engine.NotifyPause(true);
    // Moves the clock without frames, so the countdown itself cannot take this minute off. It must
    // come from the reckoning on return: 1.1 seconds of frames and 60 of clock time give the 61.1
    // below.
    clock().Advance(60);
    engine.NotifyPause(false);
    engine.RunFrames(1);
    EXPECT_NEAR(playerData.RewardTimer()->at(1), Site(1).frequency / 2.0 - 61.1, 1.2);
}

// The clock ran years ahead when the kiosk's period began, and has been put right: the period begins anew now and
// leaves no more than itself to wait, at this start and at every later reckoning.
TEST_F(IslandFixture, a_period_begun_after_the_clock_s_present_leaves_no_more_than_the_period) {
    // About 73 years in seconds, more than a signed 32-bit integer can hold.
    constexpr double kSeventyThreeYears = 2.3e9;
    Own(1, -kSeventyThreeYears);
    Open();
    // The stamp has to be rewritten, not just the timer limited; otherwise the return from the
    // background below would find the start still ahead of the clock.
    EXPECT_EQ(playerData.RewardCollectedAt()->at(1), engine.clock().Now());
    EXPECT_LE(playerData.RewardTimer()->at(1), static_cast<float>(Site(1).frequency));
    ASSERT_EQ(Click(screen(), "TimerPopupOpen 1"), ClickResult::Clicked);
    EXPECT_EQ(screen().Find("TimerPopupSecondText")->GetComponent<engine::ui::Label>()->text,
              TimerPopup::TimeLeftText(static_cast<float>(Site(1).frequency)));

    // In the background for longer than the period: the bubble is up on coming back.
    engine.NotifyPause(true);
    // One second more than the period, counted from the new stamp.
    clock().Advance(Site(1).frequency + 1.0);
    engine.NotifyPause(false);
    engine.RunFrames(1);
    EXPECT_TRUE(playerData.RewardReady()->at(1));
}

// The island's start hears "resumed" and "focused" before its bubbles have their sites: the first site, whose
// index every bubble holds until then, must still wait out its period.
TEST_F(IslandFixture, the_first_site_closed_for_half_its_period_waits_the_other_half) {
    Own(0, Site(0).frequency / 2.0);
    Open();
    engine.RunSeconds(1.1);
    EXPECT_FALSE(playerData.RewardReady()->at(0));
    EXPECT_TRUE(Shown("TimerPopupOpen 0"));
    EXPECT_NEAR(BubbleAlpha(0), 0, 1e-4);
    // The start must leave the half already waited as it is; after that only the 1.1 seconds of
    // frames come off.
    EXPECT_NEAR(playerData.RewardTimer()->at(0), Site(0).frequency / 2.0 - 1.1, 0.1);
    ASSERT_EQ(Click(screen(), "TimerPopupOpen 0"), ClickResult::Clicked);
    EXPECT_EQ(screen().Find("TimerPopupSecondText")->GetComponent<engine::ui::Label>()->text,
              TimerPopup::TimeLeftText(playerData.RewardTimer()->at(0)));
    // A fixed text, so it depends on the shipped period of site 0: half of it less 1.1 seconds has
    // to read as 21.
    EXPECT_EQ(TimerPopup::TimeLeftText(playerData.RewardTimer()->at(0)), "00:00:21");
    // The bubble exists while its site is counting, but it is transparent and cannot be pressed.
    EXPECT_EQ(Click(screen(), "RewardCollect 0"), ClickResult::NotInteractable);
}

TEST_F(IslandFixture, a_collection_pays_once_and_starts_the_next_period_and_the_double_rewards_pay_twice) {
    Own(0, Site(0).frequency + 1.0);
    Own(1, Site(1).frequency + 1.0);
    Own(2, 0);
    Open();
    engine::DisplayObject* x2 = screen().Find("X2PressButton");
    // Taken before any video is ready, while the button is still out of view; later positions are
    // compared with it.
    const float hiddenX = screen().Find("X2HiddenPosition")->position().x;
    // Both are needed: the flag answers when the game asks for a video, and the message tells its
    // listeners that one has arrived.
    ads.ready = true;
    ads.Send(&engine::platform::RewardedAdListener::AdLoaded);
    engine.RunSeconds(1.1);
    const double soft = playerData.SoftCurrencyNumber();
    ASSERT_EQ(Click(screen(), "RewardCollect 0"), ClickResult::Clicked);
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), soft + Site(0).rewardValue);
    EXPECT_THAT(analytics.Sent(), ::testing::Contains(SentEvent{"Building_reward",
                                                                {{"Type", std::string("SoftCurrency")},
                                                                 {"Amount", int64_t{Site(0).rewardValue}}}}));
    EXPECT_FALSE(playerData.RewardReady()->at(0));
    EXPECT_FLOAT_EQ(playerData.RewardTimer()->at(0), static_cast<float>(Site(0).frequency));
    // The bubble is closed to taps as soon as it has paid, so a quick second tap cannot pay again.
    EXPECT_EQ(Click(screen(), "RewardCollect 0"), ClickResult::NotInteractable);

    // Rewards wait and a video is ready: the double-rewards button has come in.
    EXPECT_LT(x2->position().x, hiddenX);
    ASSERT_EQ(Click(screen(), "X2PressButton"), ClickResult::Clicked);
    EXPECT_EQ(ads.shows.size(), 1u);
    // Site 0 was collected by hand and is counting again, so of the three sites only site 1 is
    // left to be doubled.
    ads.Send(&engine::platform::RewardedAdListener::RewardReceived);
    engine.RunFrames(1);
    EXPECT_FALSE(playerData.RewardReady()->at(1));
    EXPECT_THAT(analytics.Sent(),
                ::testing::Contains(SentEvent{"Building_reward",
                                              {{"Type", std::string(Data::RewardTypeName(Site(1).rewardType))},
                                               {"Amount", int64_t{2 * Site(1).rewardValue}}}}));
    EXPECT_FALSE(playerData.RewardReady()->at(2)) << "a site still counting is left alone";
    // Nothing waits any more: the button goes back out.
    engine.RunSeconds(1.1);
    // Back at exactly the place measured at the start.
    EXPECT_FLOAT_EQ(x2->position().x, hiddenX);
}

// The reward comes as the video ends, while the video still covers the island until the player closes it: the
// doubled rewards are paid at once (a game killed before the close keeps them), and each flies from its building
// before the player's eyes once the video is closed.
TEST_F(IslandFixture, the_doubled_rewards_are_paid_at_the_reward_and_shown_when_the_player_comes_back) {
    Own(0, Site(0).frequency + 1.0);
    Own(1, Site(1).frequency + 1.0);
    Open();
    ads.ready = true;
    ads.Send(&engine::platform::RewardedAdListener::AdLoaded);
    engine.RunSeconds(1.1);
    const double soft = playerData.SoftCurrencyNumber();
    // Copies made from a template carry "(Clone)" after its name, so this finds the popups that
    // were spawned and not the template.
    const auto popupTexts = [this] {
        std::vector<std::string> texts;
        for (engine::DisplayObject* popup :
             screen().FindAll(std::string(rewards::kInterfaceRewardPopupTemplate) + "(Clone)")) {
            texts.push_back(popup->GetComponent<rewards::RewardPopup>()->rewardValueText->text);
        }
        return texts;
    };
    ASSERT_EQ(Click(screen(), "X2PressButton"), ClickResult::Clicked);
    // Tells the game that the video now covers the screen, which is what makes it hold the popups
    // back until AdHidden.
    ads.Send(&engine::platform::RewardedAdListener::AdDisplayed);
    engine.RunSeconds(15);
    ads.Send(&engine::platform::RewardedAdListener::RewardReceived);
    engine.RunSeconds(3); // the player looks at the video's end a while
    EXPECT_FALSE(playerData.RewardReady()->at(0));
    EXPECT_FALSE(playerData.RewardReady()->at(1));
    // Counts a site only if it pays soft currency, so the check still holds when a shipped
    // building pays in another kind.
    EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber() - soft,
                     2.0 * (Site(0).rewardType == RewardType::SoftCurrency ? Site(0).rewardValue : 0) +
                         2.0 * (Site(1).rewardType == RewardType::SoftCurrency ? Site(1).rewardValue : 0));
    EXPECT_TRUE(popupTexts().empty()) << "nothing is shown under the video";

    ads.Send(&engine::platform::RewardedAdListener::AdHidden);
    // One frame after the close is enough for the held popups to appear.
    engine.RunFrames(1);
    // Built by appending: gcc 12's Release build warns falsely on "+" + std::string (-Wrestrict).
    const auto shown = [](int32_t value) { return std::string("+").append(std::to_string(value)); };
    // Each site gets its own popup with its doubled amount; their order does not matter.
    EXPECT_THAT(popupTexts(),
                ::testing::UnorderedElementsAre(shown(2 * Site(0).rewardValue), shown(2 * Site(1).rewardValue)));
}

} // namespace
} // namespace game::island
