#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/click.h"
#include "engine/ui/label.h"
#include "game/app/app_parts.h"
#include "game/bingo/bingo_part.h"
#include "game/bingo/bingo_trigger.h"
#include "game/bingo/build_bingo.h"
#include "game/bingo/grid.h"
#include "game/board/board_context.h"
#include "game/board/board_part.h"
#include "game/board/game.h"
#include "game/chests/chests_part.h"
#include "game/data/game_data.h"
#include "game/fitting/fitting_parts.h"
#include "game/hud/hud_parts.h"
#include "game/hud/main.h"
#include "game/powerups/power_up_popup.h"
#include "game/powerups/power_ups.h"
#include "game/powerups/powerups_part.h"
#include "game/services/services_part.h"
#include "game/shop/shop_part.h"
#include "support/fake_ads.h"
#include "support/parts_fixture.h"

namespace game::powerups::testing {

/// A power-up of the given name and weight, its pictures named after it.
inline PowerUp Named(const std::string& name, int32_t probability, bool tuto = false) {
    return {name, name + "_button", name + "_icon", "What " + name + " does", probability, tuto};
}

/// The board screen built from the game's own parts up to the power-ups, with the shipped board, bingo and
/// power-ups content (tests may write their own list before `Open`), on a fake clock with a fixed seed, a new player
/// in memory, and an ad network with a video ready.
class PowerUpsFixture : public game::testing::PartsFixture {
protected:
    PowerUpsFixture() {
        boardContent = game::testing::ShippedBoard();
        bingoContent = game::testing::ShippedBingo();
        powerUpsContent = game::testing::ShippedPowerUps();
        ads.ready = true;
        engine.random().Seed(11);
        UseParts({hud::MainPart(), services::ServicesPart(), WorldPart("board_world"), hud::CountersPart(),
                  InterfacePart("board_interface"), fitting::BoardFittingPart(), board::BoardPart(), bingo::BingoPart(),
                  PowerUpsPart(), shop::ShopPart(), chests::ChestsPart(), LoadingPart()});
    }

    void Open() {
        PartsFixture::Open();
        ASSERT_NE(built.powerUps, nullptr);
        ASSERT_NE(built.powerUpPopup, nullptr);
    }

    /// A player who has taken every tutorial power-up of the shipped list: the offers are paid with a video.
    void TakeEveryTutorialPowerUp() {
        while (playerData.PowerUpTutoCounter() < bingo::BingoTrigger::kTutorialPowerUpsForOffer) {
            playerData.IncrementPowerUpTutoCounter();
        }
    }

    PowerUps& powerUps() { return *built.powerUps; }
    PowerUpPopup& popup() { return *built.powerUpPopup; }
    Main& main() { return *built.main; }

    /// Runs until the current countdown ends and the next offer has slid in (a video being ready).
    void WaitForOffer() {
        gameData.ChangeAdReady(true);
        for (int frame = 0; frame < 60 * 200 && !Offered(); ++frame) {
            engine.RunFrames(1);
        }
        ASSERT_TRUE(Offered()) << "no offer came";
        engine.RunSeconds(0.6); // the slide in
    }
    bool Offered() {
        return powerUps().powerUpStatus == PowerUpStatus::between && powerUps().powerUpButton->IsInteractable();
    }
    /// Opens the popup through the power-up button, as a tap does, and waits for it to stand open.
    void OpenPopup() {
        ASSERT_EQ(engine::ui::Click(screen(), "PowerUpPopupOpen"), engine::ui::ClickResult::Clicked);
        engine.RunSeconds(0.6);
    }
    std::string Text(const std::string& label) { return screen().Find(label)->GetComponent<engine::ui::Label>()->text; }
    bool Shown(const std::string& object) { return screen().Find(object)->activeInHierarchy(); }
};

} // namespace game::powerups::testing
