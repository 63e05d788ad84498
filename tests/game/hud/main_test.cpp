/*
 * Tests Main alone, with four bare labels in place of a whole screen. UpdateIndicators changes the
 * player data, reports newly passed thresholds to analytics and rewrites the matching label. The
 * cooldown's state lives in the player data as a flag, a start stamp and a timer: TimerUpdate
 * derives the timer from the clock, and Update shows it and pays the refill once it is low enough.
 * Most cases call these methods directly, without running frames, so that the expected numbers
 * stay exact.
 */
#include "game/hud/main.h"

#include <limits>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/app/app_fixture.h"

namespace game {
namespace {

using RewardType = Data::GameData::RewardType;
using FruitType = Data::GameData::FruitType;

class MainTest : public testing::AppFixture {
protected:
    // The screen owns the objects and components; main only points into it and must not outlive
    // it.
    MainTest() {
        engine::DisplayObject& object = screen().CreateObject("Main");
        main = &object.AddComponent<Main>(gameData, playerData);
        main->ballsNumberText = &screen().CreateObject("BallsNumberText").AddComponent<engine::ui::Label>();
        main->softCurrencyNumberText = &screen().CreateObject("Soft").AddComponent<engine::ui::Label>();
        main->hardCurrencyNumberText = &screen().CreateObject("Hard").AddComponent<engine::ui::Label>();
        main->fruitsNumberText = &screen().CreateObject("Fruits").AddComponent<engine::ui::Label>();
    }
    std::string BallsText() { return main->ballsNumberText->text; }
    // Sets the flag and the start stamp but not the timer, so TimerUpdate has to follow before the
    // timer means anything. A negative secondsAgo puts the start in the future.
    void StartOutOfBalls(double secondsAgo) {
        playerData.SetOutOfBalls(true);
        playerData.SetOutOfBallsAt(engine.clock().Now() -
                                   static_cast<engine::Ticks>(secondsAgo * engine::kTicksPerSecond));
    }

    Main* main = nullptr;
};

TEST_F(MainTest, format_number_gives_the_short_price_texts) {
    struct Case {
        float number;
        bool onlyMillion;
        const char* text;
    };
    // The unit is picked before rounding: 999999 is below a million, so it stays in thousands and
    // rounds to "1,000K". Thousands keep one decimal unless it is zero (12345 gives 12.3K, 99999
    // gives 100K), while millions are whole (2400000 gives 2M). With onlyMillion set, 150000 is
    // written out in full.
    const Case cases[] = {{0, false, "0"},          {950, false, "950"},       {9999, false, "9,999"},
                          {10000, false, "10K"},    {12345, false, "12.3K"},   {99999, false, "100K"},
                          {150000, false, "150K"},  {999999, false, "1,000K"}, {2400000, false, "2M"},
                          {2500000, false, "3M"},   {2600000, false, "3M"},    {15000000, false, "15M"},
                          {150000, true, "150,000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(main->FormatNumber(c.number, c.onlyMillion), c.text) << c.number;
    }
}

TEST_F(MainTest, counters_show_their_formats) {
    main->UpdateIndicators(RewardType::SoftCurrency, 1234.5f);
    main->UpdateIndicators(RewardType::HardCurrency, 0.125f);
    main->UpdateIndicators(RewardType::Balls, 1000);
    main->UpdateIndicators(RewardType::Fruit, 2, FruitType::Kiwi);
    // The soft half rounds up here, 1234.5 to 1,235, while the hard counter shows 0.125 as 0.12.
    // The balls read 1,050 because a new player starts with 50, and two kiwis count as one kind.
    EXPECT_EQ(main->softCurrencyNumberText->text, "1,235");
    EXPECT_EQ(main->hardCurrencyNumberText->text, "0.12");
    EXPECT_EQ(BallsText(), "1,050");
    EXPECT_EQ(main->ballsNumberText->color, Main::kBallsTextColor);
    EXPECT_EQ(main->fruitsNumberText->text, "1/15");
    // This kind of reward must leave the soft balance as it was.
    main->UpdateIndicators(RewardType::SoftToHard, 5);
    EXPECT_EQ(playerData.SoftCurrencyNumber(), 1234.5);
}

TEST_F(MainTest, one_payment_over_three_floors_reports_each_in_ascending_order) {
    LoadTuning(R"({"softCurrencyFloors": [100, 500, 1000]})");
    main->UpdateIndicators(RewardType::SoftCurrency, 40);
    EXPECT_TRUE(analytics.Sent().empty());
    // The balance goes from 40 to 1240 and so passes 100, 500 and 1000 in a single call.
    main->UpdateIndicators(RewardType::SoftCurrency, 1200);
    ASSERT_EQ(analytics.Sent().size(), 3u);
    const int64_t expected[] = {100, 500, 1000};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(analytics.Sent()[i].name, "Soft_currency");
        ASSERT_EQ(analytics.Sent()[i].parameters.size(), 1u);
        EXPECT_EQ(analytics.Sent()[i].parameters[0].name, "Floor");
        EXPECT_EQ(std::get<int64_t>(analytics.Sent()[i].parameters[0].value), expected[i]);
    }
    // The stored floor is the number of thresholds already reported, not the last threshold's
    // value.
    EXPECT_EQ(playerData.SoftCurrencyFloor(), 3);
    // Spending below a threshold never lowers the counter; later payments find nothing new.
    main->UpdateIndicators(RewardType::SoftCurrency, -1200);
    // The balance fell to 40 and now rises to 2040, passing all three thresholds again; the stored
    // count of 3 keeps them from being sent twice.
    main->UpdateIndicators(RewardType::SoftCurrency, 2000);
    EXPECT_EQ(analytics.Sent().size(), 3u);
    EXPECT_EQ(playerData.SoftCurrencyFloor(), 3);
}

TEST_F(MainTest, a_refresh_without_change_still_reports_floors) {
    LoadTuning(R"({"hardCurrencyFloors": [1, 5], "ballsFloors": [10, 25, 50]})");
    // Changing the player data directly sends nothing, so the zero update that follows is what
    // finds the passed floors. A balance of 6 passes both 1 and 5. The 50 starting balls give
    // three events, which shows that reaching a threshold exactly counts.
    playerData.ChangeCurrencyValue(RewardType::HardCurrency, 6);
    main->UpdateIndicators(RewardType::HardCurrency, 0);
    main->UpdateIndicators(RewardType::Balls, 0);
    EXPECT_EQ(analytics.Names(),
              (std::vector<std::string>{"Hard_currency", "Hard_currency", "Balls", "Balls", "Balls"}));
}

TEST_F(MainTest, fruit_is_reported_once_per_kind_beyond_the_most_ever_held) {
    // One kind is already on record, so holding three gives 3 - 1 = 2 events.
    playerData.SetFruitTypesNumber(1);
    for (FruitType kind : {FruitType::Apple, FruitType::Kiwi, FruitType::Plum}) {
        playerData.ChangeCurrencyValue(RewardType::Fruit, 1, kind);
    }
    main->UpdateIndicators(RewardType::Fruit, 0);
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"Fruit", "Fruit"}));
    EXPECT_EQ(playerData.FruitsTypesNumber(), 3);
    EXPECT_EQ(main->fruitsNumberText->text, "3/15");
    // Losing the last plum lowers the shown number of kinds but sends no event.
    main->UpdateIndicators(RewardType::Fruit, -1, FruitType::Plum);
    EXPECT_EQ(analytics.Sent().size(), 2u);
    EXPECT_EQ(main->fruitsNumberText->text, "2/15");
}

// A damaged save may hold a count below zero: only the kinds actually held are reported, whatever it says.
TEST_F(MainTest, fruit_is_reported_at_most_once_per_kind_held_after_a_count_below_zero) {
    // A plain difference would give 2 - (-3) = 5 events in the first case; two are expected. The
    // lowest 32-bit value also checks that the subtraction cannot overflow.
    const struct {
        int32_t saved;
        int kindsHeld;
    } cases[] = {{-3, 2}, {std::numeric_limits<int32_t>::min(), 0}, {std::numeric_limits<int32_t>::min(), 1}};
    const FruitType kinds[] = {FruitType::Apple, FruitType::Kiwi};
    for (const auto& c : cases) {
        // Fruit and events of one case must not reach the next, and the saved count is set only
        // after the clearing.
        playerData.ClearPlayerData();
        analytics.Clear();
        playerData.SetFruitTypesNumber(c.saved);
        for (int i = 0; i < c.kindsHeld; ++i) {
            playerData.ChangeCurrencyValue(RewardType::Fruit, 1, kinds[i]);
        }
        main->UpdateIndicators(RewardType::Fruit, 0);
        // Stops at the first wrong count: before this was mended the lowest count sent two billion events.
        ASSERT_EQ(analytics.Sent().size(), static_cast<size_t>(c.kindsHeld)) << c.saved;
        EXPECT_EQ(playerData.FruitsTypesNumber(), c.kindsHeld) << c.saved;
    }
}

TEST_F(MainTest, the_cooldown_counts_down_in_minutes_and_seconds) {
    struct Case {
        float timer;
        const char* text;
    };
    // No frame has run, so the countdown takes nothing off: the texts are those of the timers as set.
    const Case cases[] = {{59.5f, "01:00"}, {58.5f, "00:58"}, {6000.0f, "100:00"}, {1.0f, "00:01"}};
    // Halves go to the even second: 59.5 shows as 60, so "01:00", and 58.5 shows as 58. Minutes
    // run past 59 without turning into hours. A timer of exactly 1 is still shown, since the
    // refill is paid only below one second.
    for (const auto& c : cases) {
        playerData.SetOutOfBalls(true);
        playerData.SetOutOfBallsTimer(c.timer);
        main->Update();
        EXPECT_EQ(BallsText(), c.text) << c.timer;
    }
}

TEST_F(MainTest, the_balls_counter_keeps_the_time_while_the_cooldown_runs) {
    playerData.ChangeCurrencyValue(RewardType::Balls, -50);
    playerData.SetOutOfBalls(true);
    playerData.SetOutOfBallsTimer(30);
    main->Update();
    const std::string shown = BallsText();
    // The balance is 0 here, so an ordinary refresh would write a number over the time.
    main->UpdateIndicators(RewardType::Balls, 0);
    EXPECT_EQ(BallsText(), shown);
}

TEST_F(MainTest, the_refill_is_paid_when_the_timer_falls_below_one_second) {
    playerData.ChangeCurrencyValue(RewardType::Balls, -50);
    playerData.SetOutOfBalls(true);
    // Just under the one-second limit, so this single Update pays instead of showing a time.
    playerData.SetOutOfBallsTimer(0.9f);
    main->Update();
    EXPECT_FALSE(playerData.OutOfBalls());
    EXPECT_EQ(playerData.BallsNumber(), gameData.BallsRefill());
    EXPECT_EQ(BallsText(), std::to_string(gameData.BallsRefill()));
}

TEST_F(MainTest, timer_update_recomputes_the_cooldown_from_the_clock) {
    playerData.ChangeCurrencyValue(RewardType::Balls, -50);
    // One second past the 60-second cooldown: TimerUpdate pays the refill of 20 itself, without
    // waiting for a frame.
    StartOutOfBalls(61);
    main->TimerUpdate();
    EXPECT_FALSE(playerData.OutOfBalls());
    EXPECT_EQ(playerData.BallsNumber(), 20);

    // Exactly the cooldown: not yet; the timer is 0 and the next frame pays.
    playerData.ChangeCurrencyValue(RewardType::Balls, -20);
    StartOutOfBalls(60);
    main->TimerUpdate();
    EXPECT_TRUE(playerData.OutOfBalls());
    EXPECT_FLOAT_EQ(playerData.OutOfBallsTimer(), 0);
    engine.RunFrames(1);
    EXPECT_FALSE(playerData.OutOfBalls());
    EXPECT_EQ(playerData.BallsNumber(), 20);

    // A clock put back behind the start (it ran ahead when the balls ran out): the cooldown starts anew now, so no
    // more than the cooldown is left, at this reckoning and at the next ones.
    playerData.ChangeCurrencyValue(RewardType::Balls, -20);
    // This many seconds does not fit in a signed 32-bit integer, so the case also catches a narrow
    // conversion of the difference.
    StartOutOfBalls(-2.3e9);
    main->TimerUpdate();
    EXPECT_FLOAT_EQ(playerData.OutOfBallsTimer(), 60);
    // The stamp itself must move to the present. If only the timer were capped, the next reckoning
    // would again see a start far in the future.
    EXPECT_EQ(playerData.OutOfBallsAt(), engine.clock().Now());
    // Moves the clock without running a frame, so the change can come only from TimerUpdate.
    dynamic_cast<engine::FakeClock&>(engine.clock()).Advance(61);
    main->TimerUpdate();
    EXPECT_FALSE(playerData.OutOfBalls());
    EXPECT_EQ(playerData.BallsNumber(), 20);
}

TEST_F(MainTest, a_damaged_time_stamp_at_either_end_of_its_range_neither_overflows_nor_garbles_the_counter) {
    playerData.ChangeCurrencyValue(RewardType::Balls, -50);
    // So long ago that the difference does not fit in 64 bits: the refill is due.
    playerData.SetOutOfBalls(true);
    playerData.SetOutOfBallsAt(std::numeric_limits<int64_t>::min());
    main->TimerUpdate();
    EXPECT_FALSE(playerData.OutOfBalls());
    EXPECT_EQ(playerData.BallsNumber(), gameData.BallsRefill());

    // At the far end of time: the cooldown starts now.
    playerData.ChangeCurrencyValue(RewardType::Balls, -static_cast<float>(gameData.BallsRefill()));
    playerData.SetOutOfBalls(true);
    playerData.SetOutOfBallsAt(std::numeric_limits<int64_t>::max());
    main->TimerUpdate();
    // TimerUpdate sets the timer to the full 60 seconds and Update writes it to the label. No
    // frame has passed, so nothing is taken off.
    main->Update();
    EXPECT_TRUE(playerData.OutOfBalls());
    EXPECT_EQ(BallsText(), "01:00");
}

TEST_F(MainTest, format_number_of_a_value_without_digits_gives_its_name) {
    EXPECT_EQ(main->FormatNumber(std::numeric_limits<float>::infinity(), false), "Infinity");
    EXPECT_EQ(main->FormatNumber(std::numeric_limits<float>::quiet_NaN(), true), "NaN");
}

TEST_F(MainTest, game_innactive_blocks_the_listed_buttons) {
    auto& button = screen().CreateObject("Shop").AddComponent<engine::ui::Button>();
    // Main reaches the buttons through this list of pointers, so it must be filled before the
    // switch is thrown.
    main->buttonsToDeactivate.push_back(&button);
    main->GameInnactive(true);
    EXPECT_TRUE(main->gameInnactive);
    EXPECT_FALSE(button.interactable);
    main->GameInnactive(false);
    EXPECT_TRUE(button.interactable);
}

} // namespace
} // namespace game

namespace game {
namespace {

// What is drawn rolls; the label's text, which scripts and the game read, is the new value at once.
TEST_F(MainTest, a_counter_draws_its_number_rolling_to_the_new_value_while_its_text_has_it_at_once) {
    // Lets the counter take its first value, which is shown without rolling; the next change then
    // has a number to roll from.
    engine.RunFrames(1);
    engine::ui::Label& soft = *main->softCurrencyNumberText.get();
    EXPECT_TRUE(soft.shownText.empty()) << "the first value is shown as it is";
    main->UpdateIndicators(Data::GameData::RewardType::SoftCurrency, 1000);
    EXPECT_EQ(soft.text, "1,000");
    engine.RunSeconds(0.1);
    ASSERT_FALSE(soft.shownText.empty());
    // A tenth of a second in, the drawn number must be strictly between the ends, neither the old
    // value nor the new one.
    EXPECT_NE(soft.shownText, "1,000");
    EXPECT_NE(soft.shownText, "0");
    engine.RunSeconds(0.4);
    // An empty shownText means that no roll is running, and drawnText then falls back to the
    // label's own text.
    EXPECT_TRUE(soft.shownText.empty()) << "done: the text itself is drawn";
    EXPECT_EQ(soft.drawnText(), "1,000");
}

} // namespace
} // namespace game
