/*
 * Plays the island's part of the tutorial on a built screen, reading the step from playerData and
 * the guidance from the finger's place and alpha and from which buttons are interactable. The
 * fixture's constructor brings the player to a step and grants coins; Open then builds the screen
 * and picks up the tutorial component, so it has to run before the helpers are used. Within a test
 * the timed runs add up, so changing one shifts the checks after it.
 */
#include "game/tutorial/tuto_island.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/click.h"
#include "game/app/screens.h"
#include "game/data/game_data.h"
#include "game/hud/main.h"
#include "support/parts_fixture.h"

namespace game::tutorial {
namespace {

using RewardType = Data::GameData::RewardType;
using engine::ui::Click;
using engine::ui::ClickResult;

/// The island screen for a player the board tutorial has sent there (step 2) with the first building's price.
class TutoIslandFixture : public game::testing::PartsFixture {
protected:
    // Steps are reached by counting up from zero, so step is also the number of increments. The
    // coins granted are exactly the first building's price, enough for the one purchase the
    // tutorial asks for.
    explicit TutoIslandFixture(int32_t step = TutoIsland::kFirstStep) {
        playerData.InitBuildingOwned();
        playerData.InitRewardReady();
        playerData.InitRewardCollectedAt();
        playerData.InitRewardTimer();
        for (int i = 0; i < step; ++i) {
            playerData.TutoIncrement();
        }
        playerData.ChangeCurrencyValue(RewardType::SoftCurrency, gameData.FirstBuildingPrice());
        UseParts(IslandScreenParts());
    }
    void Open() {
        PartsFixture::Open();
        tutorial = screen().Find("TutoIsland")->GetComponent<TutoIsland>();
        ASSERT_NE(tutorial, nullptr);
    }
    engine::ui::Button& Button(const std::string& name) {
        return *screen().Find(name)->GetComponent<engine::ui::Button>();
    }
    engine::DisplayObject& Finger() { return *tutorial->finger.get(); }
    float FingerAlpha() { return tutorial->fingerCanvasGroup->alpha; }
    // Reports through EXPECT_NEAR which coordinate is off and by how much, and returns the verdict
    // so that the caller's EXPECT_TRUE marks the line that asked. Depth is not compared.
    bool FingerAt(const std::string& control) {
        const engine::Vec3 at = Finger().position();
        const engine::Vec3 target = screen().Find(control)->position();
        EXPECT_NEAR(at.x, target.x, 1e-3) << control;
        EXPECT_NEAR(at.y, target.y, 1e-3) << control;
        return std::abs(at.x - target.x) < 1e-3f && std::abs(at.y - target.y) < 1e-3f;
    }

    TutoIsland* tutorial = nullptr;
};

TEST_F(TutoIslandFixture, the_first_step_points_at_the_build_list_a_second_later_and_locks_the_rest) {
    Open();
    EXPECT_FLOAT_EQ(FingerAlpha(), 0);
    EXPECT_FALSE(Button("MapPopupOpen").interactable);
    EXPECT_FALSE(Button("LoadingActivate Tumblo").interactable);
    engine.RunSeconds(1.05);
    EXPECT_TRUE(FingerAt("BuildPopupOpen"));
    EXPECT_TRUE(Button("BuildPopupOpen").interactable);
    // Now 1.40 s after opening. The bounds are wide so that they show a fade under way without
    // fixing its curve.
    engine.RunSeconds(0.35);
    EXPECT_GT(FingerAlpha(), 0.2f) << "fading in";
    EXPECT_LT(FingerAlpha(), 0.95f) << "fading in";
    engine.RunSeconds(0.35 + 0.5);
    EXPECT_NEAR(FingerAlpha(), 1, 1e-4);
    EXPECT_NEAR(Finger().localScale().x, TutoIsland::kPulseScale, 0.02) << "the pulse's first swell";
    EXPECT_FALSE(Button("MapPopupOpen").interactable);

    // Another step's report changes nothing.
    tutorial->TutoStepValidate(3);
    EXPECT_EQ(playerData.TutoStep(), 2);
}

// From the build list to the first reward and back to the board, by the controls the finger shows.
TEST_F(TutoIslandFixture, leads_from_the_list_to_the_first_building_its_reward_and_the_board) {
    Open();
    engine.RunSeconds(1.1);
    ASSERT_EQ(Click(screen(), "BuildPopupOpen"), ClickResult::Clicked);
    EXPECT_EQ(playerData.TutoStep(), 3);
    engine.RunSeconds(0.4);
    EXPECT_FALSE(Button("BuildPopupClose").interactable) << "the list cannot be left before the purchase";
    EXPECT_EQ(Click(screen(), "BuyBuilding 0"), ClickResult::NotInteractable) << "the player reads the list first";
    engine.RunSeconds(1.7);
    EXPECT_TRUE(FingerAt("TutoBuyPosition"));
    ASSERT_EQ(Click(screen(), "BuyBuilding 0"), ClickResult::Clicked);
    EXPECT_EQ(playerData.TutoStep(), 4);
    EXPECT_FLOAT_EQ(playerData.RewardTimer()->at(0), 7.0f);

    // The finger waits for the building to stand, then points at its reward.
    engine.RunSeconds(3.0);
    EXPECT_NEAR(FingerAlpha(), 0, 1e-4);
    engine.RunSeconds(0.5);
    EXPECT_TRUE(FingerAt("RewardCollect 0"));
    EXPECT_FALSE(Button("BuildPopupClose").interactable);
    // Ready with less than a second left (about 6 s after the purchase), shown over 1 s, tappable 1 s later.
    engine.RunSeconds(3.0);
    EXPECT_TRUE(playerData.RewardReady()->at(0));
    EXPECT_EQ(Click(screen(), "RewardCollect 0"), ClickResult::NotInteractable);
    engine.RunSeconds(2.0);
    // Read after the building is paid for, so that the rise below comes from the reward and not
    // from the purchase.
    const double soft = playerData.SoftCurrencyNumber();
    ASSERT_EQ(Click(screen(), "RewardCollect 0"), ClickResult::Clicked);
    EXPECT_GT(playerData.SoftCurrencyNumber(), soft);
    EXPECT_EQ(playerData.TutoStep(), 5);
    EXPECT_TRUE(Button("BuildPopupClose").interactable);

    engine.RunSeconds(1.4);
    EXPECT_TRUE(FingerAt("LoadingActivate Tumblo"));
    EXPECT_FALSE(Button("BuildPopupOpen").interactable);
    ASSERT_EQ(Click(screen(), "LoadingActivate Tumblo"), ClickResult::Clicked);
    EXPECT_EQ(playerData.TutoStep(), gameData.TutoTotalSteps());
}

// TEST_F builds its fixture without arguments, so another starting step needs a class of its own
// to pass it on.
class FinishedTutoIsland : public TutoIslandFixture {
protected:
    FinishedTutoIsland() : TutoIslandFixture(6) {}
};

TEST_F(FinishedTutoIsland, shows_no_finger_and_locks_nothing) {
    Open();
    // Longer than the second after which the first step shows its finger, so one that came late
    // would be caught too.
    engine.RunSeconds(1.5);
    EXPECT_FALSE(Finger().activeSelf());
    EXPECT_TRUE(Button("MapPopupOpen").interactable);
    EXPECT_TRUE(Button("BuildPopupOpen").interactable);
    EXPECT_FALSE(built.main->IsGameInnactive());
}

} // namespace
} // namespace game::tutorial
