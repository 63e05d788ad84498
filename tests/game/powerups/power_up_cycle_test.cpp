/*
 * Checks how power-ups are offered on the board screen, from the weighted order through the
 * countdown, the button and the popup to the reward. The fixture's Open builds the order, so a
 * test that sets its own list or tutorial count does so beforehand. Simulated time then moves the
 * cycle: from status button, a ready video leads to between with the button in view, and when
 * between ends the button hides and the next entry is prepared. The popup shares its title text
 * and the rewarded video with the one-more-number offer, so the last tests cover both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "powerups_fixture.h"

namespace game::powerups::testing {
namespace {

// Reduces an order to how often each name occurs, so that weights can be compared without knowing
// the sequence. A power-up of weight 0 adds nothing to the order and so has no key here, rather
// than a key with count 0.
std::map<std::string, int> Counted(const std::vector<PowerUp>& list) {
    std::map<std::string, int> counts;
    for (const PowerUp& powerUp : list) {
        ++counts[powerUp.name];
    }
    return counts;
}

class PowerUpCycle : public PowerUpsFixture {
protected:
    float ButtonX() { return powerUps().powerUpButtonObject->position().x; }
    // The marker must exist on the open screen, because the result of Find is used unchecked. The
    // slides are horizontal, so comparing x with ButtonX is enough to tell which place the button
    // has reached.
    float MarkerX(const std::string& marker) { return screen().Find(marker)->position().x; }
};

// Weights 3 and 1 give a first set of 4 entries. Opening prepares entry 0 and leaves the index at
// 1; the loop prepares entries 1 and 2; the next call brings the index to 4, the size, so the
// order is built again with 8 entries and starts at its own entry 0.
TEST_F(PowerUpCycle, the_order_grows_by_one_weighted_set_at_each_build) {
    powerUpsContent.powerUps = {Named("Avalanche", 3), Named("Bomb", 1)};
    playerData.IncrementPowerUpTutoCounter();
    Open();
    const std::map<std::string, int> firstSet = {{"Avalanche", 3}, {"Bomb", 1}};
    EXPECT_EQ(Counted(powerUps().powerUpsOrder), firstSet);
    // A copy, because the rebuild further down changes powerUpsOrder while the loop still needs
    // the names of the first set.
    const std::vector<PowerUp> first = powerUps().powerUpsOrder;

    // Each preparation offers the next entry of the order; the fourth uses it up and the order is built again.
    ASSERT_EQ(powerUps().powerUpIndex, 1);
    for (int entry = 1; entry < 3; ++entry) {
        powerUps().SetNextPowerUp();
        EXPECT_EQ(Text("PowerUpPopupTitle"), first[static_cast<size_t>(entry)].name);
    }
    powerUps().SetNextPowerUp();
    const std::map<std::string, int> twoSets = {{"Avalanche", 6}, {"Bomb", 2}};
    EXPECT_EQ(Counted(powerUps().powerUpsOrder), twoSets);
    EXPECT_EQ(powerUps().powerUpIndex, 1);
    EXPECT_EQ(Text("PowerUpPopupTitle"), powerUps().powerUpsOrder[0].name) << "the new order's first is prepared";
}

// The smallest order there can be. Weight 1 plus weight 0 gives one entry, and preparing it
// already uses the order up, so a second build follows within Open. With 2 entries the index of 1
// is inside the order again and the building ends.
TEST_F(PowerUpCycle, a_single_weight_builds_the_order_twice_and_stops) {
    powerUpsContent.powerUps = {Named("X2", 1), Named("Bomb", 0)};
    Open();
    EXPECT_EQ(powerUps().powerUpsOrder.size(), 2u);
    EXPECT_EQ(powerUps().powerUpIndex, 1);
}

TEST_F(PowerUpCycle, the_button_hides_until_the_first_countdown_ends_then_waits_for_a_video) {
    powerUpsContent.powerUps = {Named("Bomb", 1)};
    Open();
    EXPECT_EQ(powerUps().powerUpStatus, PowerUpStatus::button);
    EXPECT_FALSE(powerUps().powerUpButtonObject->activeSelf());
    EXPECT_FALSE(powerUps().timerObject->activeSelf());

    // The extra 0.1 s carries the run just past the 10 s countdown, which makes the button active
    // but does not yet move it.
    engine.RunSeconds(10.1);
    EXPECT_TRUE(powerUps().powerUpButtonObject->activeSelf()) << "shown at the hidden place after 10 s";
    EXPECT_NEAR(ButtonX(), MarkerX("PowerUpButtonHiddenPosition"), 1e-3);
    // No video: the cycle waits, the countdown going on below 0.
    EXPECT_EQ(powerUps().powerUpStatus, PowerUpStatus::button);
    EXPECT_LT(powerUps().timer, 0);
    EXPECT_FALSE(powerUps().powerUpButton->IsInteractable());

    // Readiness alone ends the wait: the countdown is already below 0, so the next frame makes the
    // transition and sets a new duration.
    gameData.ChangeAdReady(true);
    engine.RunFrames(1);
    EXPECT_EQ(powerUps().powerUpStatus, PowerUpStatus::between);
    EXPECT_FLOAT_EQ(powerUps().timer, static_cast<float>(gameData.PowerUpButtonDuration()));
    EXPECT_TRUE(powerUps().powerUpButton->IsInteractable());
    // Slightly longer than the slide, so the button and its timer label are read at rest at the
    // visible place.
    engine.RunSeconds(0.55);
    EXPECT_NEAR(ButtonX(), MarkerX("PowerUpButtonVisiblePosition"), 1e-3);
    EXPECT_NEAR(powerUps().timerObject->position().x, MarkerX("PowerUpButtonVisiblePosition"), 1e-3);
}

// One row of the status table: the state before a single PowerUpStatusUpdate call and what has to
// hold after it. The two pointers may be null, and null means that the update leaves that value
// alone.
struct Transition {
    const char* what;
    PowerUpStatus from;
    bool adReady;
    PowerUpStatus to;
    // The getter that supplies the new countdown. It is a member pointer, so the row follows the
    // configured duration instead of repeating a number; null expects the old timer value to stay.
    int32_t (Data::GameData::*timer)() const;
    bool interactable;
    // Name of the marker the button ends at, or null when it has to stay where it was.
    const char* slidesTo;
};

// Adds only the parameter interface, since PowerUpCycle already brings the test base class;
// TestWithParam would bring in a second one.
class PowerUpTransitions : public PowerUpCycle, public ::testing::WithParamInterface<Transition> {};

TEST_P(PowerUpTransitions, set_the_status_the_timer_the_button_and_the_slide) {
    const Transition& transition = GetParam();
    TakeEveryTutorialPowerUp(); // ordinary offers only
    Open();
    // The slide started by Open has to be over, or its movement and the entry it prepares would be
    // mixed up with those of the tested transition.
    engine.RunSeconds(1); // past the first hiding slide
    gameData.ChangeAdReady(transition.adReady);
    powerUps().powerUpStatus = transition.from;
    // An arbitrary value that serves as a mark: if it is still there after the update, the timer
    // was not set.
    powerUps().timer = 123;
    const float xBefore = ButtonX();
    const int32_t indexBefore = powerUps().powerUpIndex;
    // Called directly instead of letting the countdown run out, so exactly one transition happens
    // from the state set above.
    powerUps().PowerUpStatusUpdate();

    EXPECT_EQ(powerUps().powerUpStatus, transition.to);
    EXPECT_FLOAT_EQ(powerUps().timer, transition.timer ? static_cast<float>((gameData.*transition.timer)()) : 123);
    EXPECT_EQ(powerUps().powerUpButton->interactable, transition.interactable);
    // Without this the countdown would go on during the slide and could start a further transition
    // before the position and the index are read.
    main().gameInnactive = true; // the countdown stands still while the slide is watched
    engine.RunSeconds(0.55);
    EXPECT_NEAR(ButtonX(), transition.slidesTo ? MarkerX(transition.slidesTo) : xBefore, 1e-3);
    // Hiding prepares the next power-up once the slide has ended.
    EXPECT_EQ(powerUps().powerUpIndex,
              indexBefore +
                  (transition.to == PowerUpStatus::button && transition.from == PowerUpStatus::between ? 1 : 0));
}

// The second row, for example, starts at button with a video ready: 123 gives way to the button
// duration, the status becomes between and the button slides into view, while the index stays.
// Only the last row goes from between to button, so only there the index grows by 1. The row's
// text becomes the test name, so it must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    PowerUpCycle, PowerUpTransitions,
    ::testing::Values(Transition{"button_without_a_video_stays", PowerUpStatus::button, false, PowerUpStatus::button,
                                 nullptr, false, nullptr},
                      Transition{"button_with_a_video_offers", PowerUpStatus::button, true, PowerUpStatus::between,
                                 &Data::GameData::PowerUpButtonDuration, true, "PowerUpButtonVisiblePosition"},
                      Transition{"running_counts_the_running_time_down", PowerUpStatus::running, true,
                                 PowerUpStatus::between, &Data::GameData::PowerUpRunningDuration, false, nullptr},
                      Transition{"between_hides_and_prepares_the_next", PowerUpStatus::between, true,
                                 PowerUpStatus::button, &Data::GameData::PowerUpBetweenDuration, false,
                                 "PowerUpButtonHiddenPosition"}),
    [](const ::testing::TestParamInfo<Transition>& info) { return std::string(info.param.what); });

TEST_F(PowerUpCycle, a_new_player_is_offered_the_tutorial_power_ups_free_and_in_list_order) {
    // The first entry is an ordinary one, so the test shows that the tutorial power-ups go ahead
    // of it and are not simply taken from the top of the list.
    powerUpsContent.powerUps = {Named("Draw Number", 1), Named("Bomb", 1, true), Named("Remove Blocks", 1, true)};
    Open();
    const std::vector<PowerUp> order = powerUps().powerUpsOrder;
    for (const char* tutorial : {"Bomb", "Remove Blocks"}) {
        WaitForOffer();
        OpenPopup();
        EXPECT_EQ(Text("PowerUpPopupTitle"), tutorial);
        EXPECT_TRUE(Shown("popupFreeButton"));
        EXPECT_FALSE(Shown("ShowAd"));
        // Read before the click, because taking the free power-up raises the counter at once.
        const int32_t taken = playerData.PowerUpTutoCounter();
        ASSERT_EQ(engine::ui::Click(screen(), "popupFreeButton"), engine::ui::ClickResult::Clicked);
        EXPECT_EQ(playerData.PowerUpTutoCounter(), taken + 1);
        EXPECT_FALSE(popup().popupOpen) << "taking it closes the popup";
        EXPECT_EQ(powerUps().powerUpStatus, PowerUpStatus::button) << "the effect ran and moved the cycle on";
    }
    // The third is the order's second: the first was prepared when the screen opened, and replaced by the tutorial.
    WaitForOffer();
    OpenPopup();
    EXPECT_EQ(Text("PowerUpPopupTitle"), order[1].name);
    EXPECT_FALSE(Shown("popupFreeButton"));
    EXPECT_TRUE(Shown("ShowAd"));
}

// A player who took some of the free power-ups and left the board gets the others on the next board, in their order:
// the card's offer of one more number waits for all three.
TEST_F(PowerUpCycle, tutorial_power_ups_left_over_are_offered_on_the_next_board_until_all_are_taken) {
    struct Case {
        int32_t taken;
        std::vector<std::string> offeredFree;
    };
    // The counter works as a position among the tutorial power-ups: with 1 taken the second and
    // third are still offered, with 3 taken none is.
    const Case cases[] = {{1, {"Bomb", "Bingo Number"}}, {2, {"Bingo Number"}}, {3, {}}};
    for (const Case& c : cases) {
        // The cases share one player, so the counter has to go back to 0 before it is raised to
        // the number of this case.
        playerData.ClearPlayerData();
        for (int i = 0; i < c.taken; ++i) {
            playerData.IncrementPowerUpTutoCounter();
        }
        Open();
        std::vector<std::string> offeredFree;
        for (int offer = 0; offer < 3; ++offer) {
            WaitForOffer();
            OpenPopup();
            // The first offer without a free button ends the loop and leaves its popup open, which
            // the ShowAd check below relies on. With 1 taken before, two offers are free and the
            // third gets here.
            if (!Shown("popupFreeButton")) {
                break;
            }
            offeredFree.push_back(Text("PowerUpPopupTitle"));
            ASSERT_EQ(engine::ui::Click(screen(), "popupFreeButton"), engine::ui::ClickResult::Clicked);
        }
        EXPECT_EQ(offeredFree, c.offeredFree) << c.taken << " taken before";
        EXPECT_EQ(playerData.PowerUpTutoCounter(), 3) << c.taken << " taken before";
        EXPECT_TRUE(Shown("ShowAd")) << "then the offers are paid with a video";
    }
}

TEST_F(PowerUpCycle, a_player_who_took_every_tutorial_power_up_gets_ordinary_offers_from_the_second_entry) {
    // Four different names of weight 1 keep order[0] and order[1] distinct, so an offer of the
    // wrong entry shows up in its title.
    powerUpsContent.powerUps = {Named("Bomb", 1, true), Named("X2", 1), Named("Slow Down", 1), Named("Pinballs", 1)};
    playerData.IncrementPowerUpTutoCounter();
    Open();
    const std::vector<PowerUp> order = powerUps().powerUpsOrder;
    WaitForOffer();
    OpenPopup();
    EXPECT_FALSE(Shown("popupFreeButton")) << "the one tutorial power-up is taken";
    EXPECT_EQ(Text("PowerUpPopupTitle"), order[1].name);
    // The button carries the entry's image and the popup its iconImage; the two fields must not be
    // swapped.
    EXPECT_EQ(screen().Find("PowerUpPopupOpen")->GetComponent<engine::ui::Image>()->sprite, order[1].image);
    EXPECT_EQ(screen().Find("PowerUpPopupIcon")->GetComponent<engine::ui::Image>()->sprite, order[1].iconImage);
    EXPECT_EQ(Text("PowerUpPopupDescription"), order[1].description);
    EXPECT_TRUE(Shown("ShowAd"));
}

// An exact half goes to the even neighbour, so 8.5 gives 8 but 9.5 gives 10, while 8.51 is past
// the half and gives 9. Negative values matter too, since the timer runs below 0 while the cycle
// waits for a video.
TEST(PowerUpCountdown, shows_whole_seconds_rounded_halves_to_even) {
    const std::pair<float, const char*> cases[] = {
        {60.0f, "60s"}, {9.5f, "10s"}, {8.5f, "8s"}, {8.51f, "9s"}, {0.4f, "0s"}, {-2.5f, "-2s"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(PowerUps::CountdownText(seconds), text) << seconds;
    }
}

TEST_F(PowerUpCycle, the_countdown_label_follows_the_timer_every_frame) {
    Open();
    WaitForOffer();
    engine.RunSeconds(2);
    EXPECT_EQ(Text("PowerUpTimerText"), PowerUps::CountdownText(powerUps().timer));
    // The fixed text also pins the timer itself: it must lie between 56.5 and 57.5 two seconds
    // after the offer appeared.
    EXPECT_EQ(Text("PowerUpTimerText"), "57s");
}

TEST_F(PowerUpCycle, an_open_popup_stops_the_countdown_until_it_closes) {
    Open();
    WaitForOffer();
    OpenPopup();
    EXPECT_TRUE(main().gameInnactive);
    const float held = powerUps().timer;
    engine.RunSeconds(5);
    EXPECT_FLOAT_EQ(powerUps().timer, held);

    ASSERT_EQ(engine::ui::Click(screen(), "PowerUpPopupClose"), engine::ui::ClickResult::Clicked);
    EXPECT_FALSE(main().gameInnactive);
    engine.RunSeconds(1);
    // The tolerance allows for the countdown moving in whole frames.
    EXPECT_NEAR(powerUps().timer, held - 1, 0.05);
}

TEST_F(PowerUpCycle, the_popup_grows_from_its_open_place_and_shrinks_back) {
    Open();
    engine::DisplayObject& shown = popup().object();
    EXPECT_EQ(shown.localScale().x, 0);
    EXPECT_EQ(popup().powerupPopupCanvasGroup->alpha, 0);
    WaitForOffer();
    ASSERT_EQ(engine::ui::Click(screen(), "PowerUpPopupOpen"), engine::ui::ClickResult::Clicked);
    EXPECT_NEAR(shown.position().x, popup().openPosition->position().x, 1e-3);
    // Half of a 0.5 s growth. A linear one would stand at 0.5 here; slowing down quadratically
    // gives 1 - 0.5 * 0.5 = 0.75.
    engine.RunSeconds(0.25);
    EXPECT_NEAR(shown.localScale().x, 0.75f, 0.02f) << "half way with the default ease";
    engine.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(shown.localScale().x, 1);
    EXPECT_FLOAT_EQ(popup().powerupPopupCanvasGroup->alpha, 1);
    EXPECT_NEAR(shown.position().x, popup().finalPosition->position().x, 1e-3);

    popup().PowerUpPopupClose();
    engine.RunSeconds(0.55);
    EXPECT_FLOAT_EQ(shown.localScale().x, 0);
    EXPECT_FLOAT_EQ(popup().powerupPopupCanvasGroup->alpha, 0);
    EXPECT_NEAR(shown.position().x, popup().openPosition->position().x, 1e-3);
    EXPECT_EQ(engine::ui::Click(screen(), "PowerUpPopupClose"), engine::ui::ClickResult::NotInteractable)
        << "a closed popup takes no taps";
}

TEST_F(PowerUpCycle, the_video_button_shows_whether_a_video_is_ready_while_the_popup_is_open) {
    TakeEveryTutorialPowerUp(); // an ordinary offer, with the video button
    Open();
    WaitForOffer();
    OpenPopup();
    EXPECT_EQ(Text("ShowAdText"), "GET");
    EXPECT_TRUE(popup().videoButton->IsInteractable());
    // Changes the ad service and not gameData, so the frame that follows has to carry the news to
    // the label, the button and gameData.
    ads.ready = false;
    engine.RunFrames(1);
    EXPECT_EQ(Text("ShowAdText"), "Not Ready");
    EXPECT_FALSE(popup().videoButton->IsInteractable());
    EXPECT_FALSE(gameData.AdReady());
}

TEST_F(PowerUpCycle, a_watched_video_runs_the_offered_effect_once_and_closes_the_popup) {
    powerUpsContent.powerUps = {Named("Pinballs", 1)};
    playerData.IncrementPowerUpTutoCounter();
    Open();
    WaitForOffer();
    OpenPopup();
    // Opening the popup sets this type, which tells the coming reward apart from that of the
    // one-more-number offer.
    EXPECT_EQ(gameData.RewardedType(), "PowerUp");
    ASSERT_EQ(engine::ui::Click(screen(), "ShowAd"), engine::ui::ClickResult::Clicked);
    EXPECT_EQ(ads.shows.size(), 1u);
    ads.Send(&engine::platform::RewardedAdListener::RewardReceived);
    EXPECT_EQ(powerUps().pinballs, PowerUps::kPinballThrows);
    // A repeated reward for the same video must not run the effect again.
    ads.Send(&engine::platform::RewardedAdListener::RewardReceived);
    EXPECT_EQ(powerUps().pinballs, PowerUps::kPinballThrows);
    engine.RunFrames(1);
    EXPECT_FALSE(popup().popupOpen);
    EXPECT_FALSE(main().gameInnactive);
    EXPECT_EQ(powerUps().powerUpStatus, PowerUpStatus::button);
}

TEST_F(PowerUpCycle, the_one_more_number_offer_is_made_in_the_popup_and_pays_a_number) {
    // The one-more-number offer is held back until three tutorial power-ups are taken.
    for (int i = 0; i < 3; ++i) {
        playerData.IncrementPowerUpTutoCounter();
    }
    Open();
    bingo::BingoTrigger& trigger = *built.bingoTrigger;
    engine::DisplayObject& ball = screen().CreateObject("Ball(Clone)");
    // Five balls bring up the offer. Each gets 1.05 s, enough for its number to be drawn before
    // the next ball enters.
    for (int draw = 0; draw < 5; ++draw) {
        trigger.OnTriggerEnter(ball);
        engine.RunSeconds(1.05);
    }
    engine.RunSeconds(0.6);
    ASSERT_TRUE(popup().popupOpen);
    EXPECT_EQ(Text("PowerUpPopupTitle"), "One More Number");
    EXPECT_EQ(Text("PowerUpPopupDescription"), "Get another chance");
    EXPECT_EQ(screen().Find("PowerUpPopupIcon")->GetComponent<engine::ui::Image>()->sprite, bingoContent.oneMoreIcon);
    EXPECT_EQ(gameData.RewardedType(), "OneMoreBall");

    const int32_t drawn = playerData.DrawIndex();
    ads.Send(&engine::platform::RewardedAdListener::RewardReceived);
    engine.RunSeconds(1.05);
    EXPECT_EQ(playerData.DrawIndex(), drawn + 1);
    EXPECT_FALSE(popup().popupOpen);
}

TEST_F(PowerUpCycle, the_power_up_button_shows_its_own_offer_again_after_the_one_more_number_offer) {
    powerUpsContent.powerUps = {Named("Bomb", 1)};
    for (int i = 0; i < 3; ++i) {
        playerData.IncrementPowerUpTutoCounter();
    }
    Open();
    WaitForOffer();
    // Puts the shared title into the state the other offer leaves behind; opening from the button
    // has to write the power-up's own name over it.
    built.bingoTrigger->powerUpPopupTitle->text = "One More Number";
    OpenPopup();
    EXPECT_EQ(Text("PowerUpPopupTitle"), "Bomb");
}

} // namespace
} // namespace game::powerups::testing
