/*
 * Plays the popup offered to a player without balls, with taps on a built screen, and checks the
 * ways a refill arrives: bought with hard currency, earned with a video, or waited for. The
 * fixture empties the ball balance first; then OpenBoard or OpenIsland builds a screen, and the
 * tests reach its pieces through `built`. On the board a throw without balls opens the popup, on
 * the island a button does. The player's state outlives a rebuilt screen, so a test that opens the
 * board repeatedly sets its balances anew.
 */
#include "game/balls/out_of_balls_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/click.h"
#include "engine/ui/label.h"
#include "game/app/screens.h"
#include "game/board/game.h"
#include "game/data/game_data.h"
#include "game/hud/main.h"
#include "game/rewards/reward_popup.h"
#include "support/parts_fixture.h"

namespace game::balls {
namespace {

using RewardType = Data::GameData::RewardType;
using engine::ui::Click;
using engine::ui::ClickResult;

// A spawned copy bears its template's name with "(Clone)" added, so a search for this name counts
// popups on show and not the template.
const std::string kRewardPopupCopy = std::string(rewards::kInterfaceRewardPopupTemplate) + "(Clone)";

/// A playing screen built from the game's own list of parts, for a player who has just dropped the last ball.
class OutOfBallsFixture : public game::testing::PartsFixture {
protected:
    OutOfBallsFixture() {
        boardContent = game::testing::ShippedBoard();
        bingoContent = game::testing::ShippedBingo();
        powerUpsContent = game::testing::ShippedPowerUps();
        // ChangeCurrencyValue takes a change and not a new balance, so the whole balance goes in
        // negated: 50 balls get a change of -50.
        playerData.ChangeCurrencyValue(RewardType::Balls, -static_cast<float>(playerData.BallsNumber()));
    }

    // The player is seeded ahead of Open, so the screen starts with that state. The return type
    // has to stay void, because ASSERT_NE leaves the function with a bare return.
    void OpenBoard() {
        UseParts(BoardScreenParts());
        SeedReturningPlayer(); // the consent popup and the tutorial have their own tests
        Open();
        ASSERT_NE(built.outOfBallsPopup, nullptr);
    }
    void OpenIsland() {
        UseParts(IslandScreenParts());
        Open();
        ASSERT_NE(built.outOfBallsPopup, nullptr);
    }
    /// Runs the popup's grow-in or shrink-away to its end.
    void Settle() { engine.RunSeconds(0.6); }
    OutOfBallsPopup& popup() { return *built.outOfBallsPopup; }
    size_t RewardPopups() { return screen().FindAll(kRewardPopupCopy).size(); }
    // Passes the difference to the wanted balance: going from 0.49 to 3.0 is a change of 2.51.
    void SetHard(float hard) {
        playerData.ChangeCurrencyValue(RewardType::HardCurrency, hard - playerData.HardCurrencyNumber());
    }
};

TEST_F(OutOfBallsFixture, a_tap_at_no_balls_opens_the_popup_which_holds_the_board_until_closed) {
    OpenBoard();
    // The balance is zero here, so the throw opens the popup, and the popup holds the board
    // through gameInnactive.
    built.game->ThrowBall();
    EXPECT_TRUE(playerData.OutOfBalls()) << "the tap starts the cooldown";
    EXPECT_TRUE(popup().popupOpen);
    EXPECT_TRUE(built.main->gameInnactive);
    Settle();
    EXPECT_EQ(screen().Find("BallsRefillText")->GetComponent<engine::ui::Label>()->text,
              std::to_string(gameData.BallsRefill()));
    EXPECT_EQ(gameData.RewardedType(), "OutOfBalls");

    ASSERT_EQ(Click(screen(), "OutOfBallsPopupClose"), ClickResult::Clicked);
    Settle();
    EXPECT_FALSE(popup().popupOpen);
    EXPECT_FALSE(built.main->gameInnactive);
    // The button is still found after closing; it refuses the tap instead of being gone.
    EXPECT_EQ(Click(screen(), "OutOfBallsPopupClose"), ClickResult::NotInteractable) << "a closed popup takes no taps";
}

// The price is 0.5: a balance equal to it buys, and leaves nothing; a hundredth less cannot.
TEST_F(OutOfBallsFixture, the_hard_button_takes_taps_only_for_a_player_who_can_pay_the_half) {
    struct Case {
        float hard;
        bool buys;
    };
    for (const Case c : {Case{0.5f, true}, Case{0.49f, false}, Case{3.0f, true}}) {
        SCOPED_TRACE(c.hard);
        // Events add up over the cases. Without this the 3.0 case would count two purchases, its
        // own and that of the 0.5 case.
        analytics.Clear();
        // A case that buys leaves a full refill behind, and the next throw needs an empty balance
        // to open the popup.
        playerData.ChangeCurrencyValue(RewardType::Balls, -static_cast<float>(playerData.BallsNumber()));
        SetHard(c.hard);
        OpenBoard();
        built.game->ThrowBall();
        Settle();
        EXPECT_EQ(popup().hardButton->IsInteractable(), c.buys);
        EXPECT_EQ(Click(screen(), "BuyBallsWithHard"), c.buys ? ClickResult::Clicked : ClickResult::NotInteractable);
        const auto names = analytics.Names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "Buy_balls"), c.buys ? 1 : 0);
        EXPECT_EQ(playerData.BallsNumber(), c.buys ? gameData.BallsRefill() : 0);
        // The price comes off once: 0.5 leaves 0 and 3.0 leaves 2.5, while 0.49 stays as it was.
        EXPECT_FLOAT_EQ(playerData.HardCurrencyNumber(), c.buys ? c.hard - 0.5f : c.hard);
        EXPECT_EQ(playerData.OutOfBalls(), !c.buys);
        EXPECT_EQ(popup().popupOpen, !c.buys) << "a refill closes the popup";
        EXPECT_EQ(RewardPopups(), c.buys ? 1u : 0u) << "the refill shows with the reward popup";
    }
}

TEST_F(OutOfBallsFixture, a_bought_refill_ends_the_cooldown_which_pays_no_second_refill) {
    SetHard(1.0f);
    OpenBoard();
    built.game->ThrowBall();
    Settle();
    ASSERT_EQ(Click(screen(), "BuyBallsWithHard"), ClickResult::Clicked);
    EXPECT_EQ(screen().Find("BallsNumberText")->GetComponent<engine::ui::Label>()->text,
              std::to_string(gameData.BallsRefill()));
    // Runs past the moment the cooldown would have ended. Had the purchase left it running, the
    // balance would now be two refills.
    engine.RunSeconds(gameData.BallsCoolDown() + 5.0);
    EXPECT_EQ(playerData.BallsNumber(), gameData.BallsRefill());
}

TEST_F(OutOfBallsFixture, a_video_watched_on_the_island_grants_the_refill_once) {
    ads.ready = true;
    OpenIsland();
    // No ball is thrown in this test, so the state of having run out is written by hand. The whole
    // cooldown is left on the timer, so the refill checked below comes from the video and not from
    // waiting.
    playerData.SetOutOfBalls(true);
    playerData.SetOutOfBallsTimer(static_cast<float>(gameData.BallsCoolDown()));
    ASSERT_EQ(Click(screen(), "OutOfBallsPopupOpen"), ClickResult::Clicked);
    Settle();
    EXPECT_TRUE(built.main->gameInnactive);
    ads.Send(&engine::platform::RewardedAdListener::AdLoaded);
    ASSERT_EQ(Click(screen(), "ShowAd"), ClickResult::Clicked);
    ASSERT_EQ(ads.shows.size(), 1u);
    ads.Send(&engine::platform::RewardedAdListener::RewardReceived);
    // The reward callback comes twice for one video. The second must change nothing: one refill in
    // the balance and one popup on the screen.
    ads.Send(&engine::platform::RewardedAdListener::RewardReceived);
    EXPECT_EQ(playerData.BallsNumber(), gameData.BallsRefill());
    EXPECT_FALSE(playerData.OutOfBalls());
    EXPECT_FALSE(popup().popupOpen);
    EXPECT_FALSE(built.main->gameInnactive);
    EXPECT_EQ(RewardPopups(), 1u);
    const auto names = analytics.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Buy_balls"), 0) << "a video refill is no purchase";
}

TEST_F(OutOfBallsFixture, the_cooldown_refill_shows_with_the_reward_popup_over_the_balls_counter) {
    OpenBoard();
    built.game->ThrowBall();
    ASSERT_EQ(Click(screen(), "OutOfBallsPopupClose"), ClickResult::Clicked);
    EXPECT_EQ(RewardPopups(), 0u);
    // Stops 0.9 s short of a whole cooldown. The refill has to be in the balance by then, with its
    // popup on the screen.
    engine.RunSeconds(gameData.BallsCoolDown() - 0.9);
    ASSERT_EQ(playerData.BallsNumber(), gameData.BallsRefill());
    const auto shown = screen().FindAll(kRewardPopupCopy);
    ASSERT_EQ(shown.size(), 1u);
    const engine::DisplayObject* counter = screen().Find("BallsNumberText");
    EXPECT_EQ(shown[0]->parent(), counter);
    // World y grows upwards, so the smaller value is the lower place.
    EXPECT_LT(shown[0]->position().y, counter->position().y) << "under the counter, whose count stays readable";
}

} // namespace
} // namespace game::balls
