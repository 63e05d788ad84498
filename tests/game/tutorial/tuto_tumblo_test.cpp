#include "game/tutorial/tuto_tumblo.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/click.h"
#include "engine/ui/opacity_group.h"
#include "game/app/screens.h"
#include "game/board/game.h"
#include "game/data/reward_kinds.h"
#include "game/hud/main.h"
#include "support/parts_fixture.h"

namespace game::tutorial {
namespace {

using engine::ui::Click;
using engine::ui::ClickResult;
using RewardType = Data::RewardType;

constexpr const char* kIsland = "LoadingActivate Island";

/// The board screen as the game builds it, for a player who has accepted the privacy terms and is at `step` of the
/// tutorial with `soft` coins.
class BoardTutorial : public game::testing::PartsFixture {
protected:
    BoardTutorial() {
        boardContent = game::testing::ShippedBoard();
        bingoContent = game::testing::ShippedBingo();
        powerUpsContent = game::testing::ShippedPowerUps();
        UseParts(BoardScreenParts());
        playerData.ChangeGdpr(true);
    }

    void OpenAt(int step, double soft = 0) {
        while (playerData.TutoStep() < step) {
            playerData.TutoIncrement();
        }
        playerData.ChangeCurrencyValue(RewardType::SoftCurrency, static_cast<float>(soft));
        Open();
        ASSERT_NE(built.tutoTumblo, nullptr);
    }
    TutoTumblo& tutorial() { return *built.tutoTumblo; }
    Main& main() { return *built.main; }
    void Pay(double soft) { main().UpdateIndicators(RewardType::SoftCurrency, static_cast<float>(soft)); }

    bool Interactable(const std::string& name) {
        return screen().Find(name)->GetComponent<engine::ui::Button>()->IsInteractable();
    }
    float FingerAlpha() { return tutorial().fingerCanvasGroup->alpha; }
    engine::DisplayObject& Finger() { return *tutorial().finger.get(); }
    engine::DisplayObject& Popup() { return *tutorial().islandTutoPopup.get(); }
    int Balls() { return playerData.BallsNumber(); }
};

TEST_F(BoardTutorial, step_zero_lets_the_player_drop_balls_with_every_control_off_and_the_finger_pulsing) {
    OpenAt(0);
    EXPECT_FALSE(main().gameInnactive);
    for (const char* control :
         {"ShopPopupOpen", kIsland, "ChestPopupOpen", "SettingsPopupOpen", "RulesPopupOpenGrid"}) {
        EXPECT_FALSE(Interactable(control)) << control;
    }
    built.game->ThrowBall();
    EXPECT_EQ(Balls(), 49);

    // The finger shows 0.5 s after the step began, at its place, fading in over 0.7 s, then pulses to 1.2.
    engine.RunSeconds(0.45);
    EXPECT_FLOAT_EQ(FingerAlpha(), 0);
    engine.RunSeconds(0.1);
    EXPECT_EQ(Finger().position(), tutorial().stepPosition[0]->position());
    EXPECT_GT(FingerAlpha(), 0);
    EXPECT_LT(FingerAlpha(), 1);
    engine.RunSeconds(0.7 + 0.5);
    EXPECT_FLOAT_EQ(FingerAlpha(), 1);
    EXPECT_NEAR(Finger().localScale().x, 1.2f, 0.01f);
    EXPECT_EQ(FingerPulses(), 1);
}

// The goal counts from the coins held when the screen started, and strictly beyond 100.
TEST_F(BoardTutorial, step_zero_ends_on_more_than_one_hundred_coins_earned_since_the_screen_started) {
    const struct {
        double earned;
        int step;
    } cases[] = {{100, 0}, {100.5, 1}};
    for (const auto& c : cases) {
        playerData.ClearPlayerData();
        playerData.ChangeGdpr(true);
        OpenAt(0, 60);
        engine.RunSeconds(2);
        Pay(c.earned);
        engine.RunFrames(1);
        EXPECT_EQ(playerData.TutoStep(), c.step) << c.earned;
    }
}

TEST_F(BoardTutorial, step_one_turns_the_finger_to_the_island_control_and_slides_the_invitation_in) {
    OpenAt(0);
    engine.RunSeconds(2);
    Pay(101);
    engine.RunFrames(1);
    ASSERT_EQ(playerData.TutoStep(), 1);
    EXPECT_EQ(FingerPulses(), 0); // the pulse stopped at once
    // The finger fades out over 0.3 s; then step 1 locks the throws and frees the island control alone.
    engine.RunSeconds(0.35);
    EXPECT_FLOAT_EQ(FingerAlpha(), 0);
    EXPECT_TRUE(main().gameInnactive);
    EXPECT_TRUE(Interactable(kIsland));
    EXPECT_FALSE(Interactable("ShopPopupOpen"));
    built.game->ThrowBall();
    EXPECT_EQ(Balls(), 50);
    // 0.5 s later: the finger at its second place, turned 90°, and the invitation growing from its place.
    engine.RunSeconds(0.5);
    ASSERT_GT(FingerAlpha(), 0);
    EXPECT_EQ(Finger().position(), tutorial().stepPosition[1]->position());
    EXPECT_FLOAT_EQ(Finger().rotation(), 90);
    engine.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(Popup().localScale().x, 1);
    EXPECT_FLOAT_EQ(tutorial().islandTutoPopupCanvasGroup->alpha, 1);
    EXPECT_NEAR(Popup().position().y, tutorial().finalPosition->position().y, 1e-4);

    // Its close control takes the invitation away, not the step: the finger still shows the way, and the island
    // control is still the only one on, with no throws.
    ASSERT_EQ(Click(screen(), "IslandTutoPopupClose"), ClickResult::Clicked);
    engine.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(Popup().localScale().x, 0);
    EXPECT_EQ(playerData.TutoStep(), 1);
    EXPECT_TRUE(main().gameInnactive);
    EXPECT_TRUE(Interactable(kIsland));
    for (const char* control : {"ShopPopupOpen", "ChestPopupOpen", "SettingsPopupOpen", "RulesPopupOpenGrid"}) {
        EXPECT_FALSE(Interactable(control)) << control;
    }
    built.game->ThrowBall();
    EXPECT_EQ(Balls(), 50);
    EXPECT_EQ(FingerPulses(), 1);
}

// A popup that opens and closes over a step (the power-up's offer comes during step 0) gives the screen back to the
// step; once the tutorial is over, to the player.
TEST_F(BoardTutorial, a_popup_closed_over_a_step_gives_the_screen_back_to_the_step) {
    const struct {
        int step;
        bool throws;
        bool island;
        bool shop;
    } cases[] = {{0, true, false, false}, {1, false, true, false}, {6, true, true, true}};
    for (const auto& c : cases) {
        playerData.ClearPlayerData();
        playerData.ChangeGdpr(true);
        OpenAt(c.step, 10);
        engine.RunSeconds(2);
        main().GameInnactive(true);
        engine.RunSeconds(0.5);
        main().GameInnactive(false);
        engine.RunFrames(1);
        EXPECT_EQ(!main().gameInnactive, c.throws) << c.step;
        EXPECT_EQ(Interactable(kIsland), c.island) << c.step;
        EXPECT_EQ(Interactable("ShopPopupOpen"), c.shop) << c.step;
        EXPECT_EQ(Interactable("SettingsPopupOpen"), c.shop) << c.step;
    }
}

// A validate of another step than the current one changes nothing; only at step 1 are the coins still raised to
// the first building's price.
TEST_F(BoardTutorial, a_validate_of_another_step_changes_nothing_but_the_step_one_top_up) {
    const struct {
        int step;
        int validated;
        double soft;
        double softAfter;
    } cases[] = {{0, 1, 40, 40}, {0, 2, 40, 40}, {1, 0, 40, 100}, {1, 3, 150, 150}};
    for (const auto& c : cases) {
        playerData.ClearPlayerData();
        playerData.ChangeGdpr(true);
        OpenAt(c.step, c.soft);
        engine.RunSeconds(2);
        tutorial().TutoStepValidate(c.validated);
        engine.RunSeconds(1);
        EXPECT_EQ(playerData.TutoStep(), c.step) << c.step << " " << c.validated;
        EXPECT_DOUBLE_EQ(playerData.SoftCurrencyNumber(), c.softAfter) << c.step << " " << c.validated;
        EXPECT_FLOAT_EQ(FingerAlpha(), 1) << "the finger stays";
        EXPECT_EQ(FingerPulses(), 1) << "the pulse goes on";
    }
}

TEST_F(BoardTutorial, the_island_control_raises_the_coins_to_the_first_building_and_hands_step_two_to_the_island) {
    const struct {
        double soft;
        double atLeast;
        double below;
    } cases[] = {
        {40, 100, 100.0000001},  // exactly the price
        {0.3, 100, 100.00001},   // 100 − 0.3 as a 32-bit amount rounds down: the top-up must still reach it
        {250, 250, 250.0000001}, // enough already
    };
    for (const auto& c : cases) {
        playerData.ClearPlayerData();
        playerData.ChangeGdpr(true);
        OpenAt(1);
        playerData.ChangeCurrencyValue(RewardType::SoftCurrency, static_cast<float>(c.soft));
        engine.RunSeconds(1.5);
        ASSERT_TRUE(Interactable(kIsland));
        ASSERT_EQ(Click(screen(), kIsland), ClickResult::Clicked);
        EXPECT_EQ(playerData.TutoStep(), 2) << c.soft;
        EXPECT_GE(playerData.SoftCurrencyNumber(), c.atLeast) << c.soft;
        EXPECT_LT(playerData.SoftCurrencyNumber(), c.below) << c.soft;
        EXPECT_TRUE(screen().Find("Loading")->activeSelf()) << "the island is on its way";
        // Step 2 is the island's: the board shows no finger for it while the overlay fades in.
        engine.RunSeconds(0.45);
        EXPECT_NEAR(FingerAlpha(), 0, 1e-3);
    }
}

TEST_F(BoardTutorial, a_finished_tutorial_hides_the_finger_and_locks_nothing) {
    OpenAt(6);
    engine.RunSeconds(2);
    EXPECT_FALSE(Finger().activeSelf());
    EXPECT_FALSE(main().gameInnactive);
    EXPECT_TRUE(Interactable("ShopPopupOpen"));
    EXPECT_TRUE(Interactable(kIsland));
    Pay(500);
    engine.RunSeconds(1);
    EXPECT_EQ(playerData.TutoStep(), 6);
    EXPECT_FLOAT_EQ(Popup().localScale().x, 0);
}

// A board opened at one of the island's steps (the player came back from the island in the middle of them) shows no
// finger for it, and must not lock the board with nothing to follow.
TEST_F(BoardTutorial, a_step_of_the_island_leaves_the_board_playable) {
    OpenAt(3, 300);
    engine.RunSeconds(2);
    EXPECT_FALSE(main().gameInnactive);
    EXPECT_TRUE(Interactable("ShopPopupOpen"));
    EXPECT_TRUE(Interactable(kIsland));
    EXPECT_FLOAT_EQ(FingerAlpha(), 0);
    EXPECT_EQ(playerData.TutoStep(), 3);
}

// Coins already earned beyond the goal when the tutorial starts count step 0 as done without showing it.
TEST_F(BoardTutorial, a_goal_reached_behind_the_consent_popup_goes_straight_to_step_one) {
    playerData.ChangeGdpr(false);
    OpenAt(0);
    Pay(150); // say, by balls already falling
    engine.RunSeconds(1);
    EXPECT_EQ(playerData.TutoStep(), 0) << "no tutorial before the consent";
    ASSERT_EQ(Click(screen(), "GdprClose"), ClickResult::Clicked);
    engine.RunSeconds(0.75);
    EXPECT_EQ(playerData.TutoStep(), 1);
    EXPECT_TRUE(main().gameInnactive);
    engine.RunSeconds(0.6);
    EXPECT_EQ(Finger().position(), tutorial().stepPosition[1]->position());
    EXPECT_FLOAT_EQ(Finger().rotation(), 90);
}

} // namespace
} // namespace game::tutorial
