#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/build.h"
#include "game/app/app_parts.h"
#include "game/bingo/bingo_content.h"
#include "game/bingo/bingo_part.h"
#include "game/bingo/bingo_popup.h"
#include "game/bingo/bingo_trigger.h"
#include "game/bingo/bingo_tube.h"
#include "game/bingo/build_bingo.h"
#include "game/bingo/grid.h"
#include "game/bingo/offer_popup.h"
#include "game/bingo/rating_invitation.h"
#include "game/board/board_context.h"
#include "game/board/board_part.h"
#include "game/board/game.h"
#include "game/chests/chests_part.h"
#include "game/data/reward_kinds.h"
#include "game/fitting/fitting_parts.h"
#include "game/fitting/screen_manager.h"
#include "game/hud/hud_parts.h"
#include "game/hud/main.h"
#include "game/rewards/reward_popup.h"
#include "game/services/services_part.h"
#include "game/shop/shop_part.h"
#include "support/parts_fixture.h"

namespace game::bingo::testing {

using RewardType = Data::RewardType;
using FruitType = Data::FruitType;

class CountingOfferPopup final : public engine::Behaviour, public OfferPopup {
public:
    void PowerUpPopupOpen() override { ++opened; }
    int opened = 0;
};

class CountingRating final : public engine::Behaviour, public RatingInvitation {
public:
    void RatingPopupOpen() override { ++opened; }
    int opened = 0;
};

/// The board screen with the shipped bingo content, as the game builds it, on a fake clock, a new player's state in
/// memory, the launcher's reward table taken from `rewards` (copied in when the screen is built), and popups that
/// count their openings. `Open` (re)loads the screen and runs its first frame, as a start of the game does.
class BingoFixture : public game::testing::PartsFixture {
protected:
    BingoFixture() {
        boardContent = game::testing::ShippedBoard();
        bingoContent = game::testing::ShippedBingo();
        engine.random().Seed(7);
        UseParts({hud::MainPart(),
                  services::ServicesPart(),
                  WorldPart("board_world"),
                  hud::CountersPart(),
                  InterfacePart("board_interface"),
                  fitting::BoardFittingPart(),
                  board::BoardPart(),
                  {.name = "TestRewards",
                   .needs = {parts::pieces::kBoard},
                   .build = [this](parts::PartContext& context) { context.built.game->Rewards = rewards; }},
                  BingoPart(),
                  {.name = "TestPopups",
                   .needs = {parts::pieces::kBingo},
                   .build =
                       [this](parts::PartContext& context) {
                           engine::DisplayObject& popups = context.screen.CreateObject("TestPopups");
                           offerPopup = &popups.AddComponent<CountingOfferPopup>();
                           ratingPopup = &popups.AddComponent<CountingRating>();
                           context.built.bingoTrigger->oneMoreBall = offerPopup;
                           context.built.bingoPopup->ratingPopup = ratingPopup;
                       }},
                  shop::ShopPart(),
                  chests::ChestsPart(),
                  LoadingPart()});
    }

    void Open() {
        PartsFixture::Open();
        parts = {built.grid, built.bingoTrigger, built.bingoTube, built.bingoPopup};
        main = built.main;
        game = built.game;
    }

    Grid& grid() { return *parts.grid; }
    BingoTrigger& trigger() { return *parts.bingoTrigger; }

    /// The card of the given columns: column c holds 15c + 1 + row from the top (1-5, 16-20, 31-35, 46-50, 61-65).
    void SaveOrderedCard() {
        for (int i = 0; i < Grid::kCells; ++i) {
            playerData.SetGridNumberSave(i, OrderedValue(i / 5, i % 5));
        }
    }
    static int32_t OrderedValue(int column, int row) { return 15 * column + 1 + row; }
    static int CellOf(int column, int row) { return 5 * column + row; }

    /// Draws through a live ball entering the trigger and runs until the number has reached the card.
    void DrawByBall() {
        trigger().OnTriggerEnter(Ball());
        engine.RunSeconds(1.05);
    }
    engine::DisplayObject& Ball() {
        engine::DisplayObject* ball = screen().Find("Ball(Clone)");
        return ball != nullptr ? *ball : screen().CreateObject("Ball(Clone)");
    }
    std::vector<int32_t> CardValues() {
        std::vector<int32_t> values;
        for (const GridNumber& cell : grid().gridNumbers) {
            values.push_back(cell.value);
        }
        return values;
    }
    std::vector<int32_t> DrawList() { return playerData.DrawNumbers().value_or(std::vector<int32_t>{}); }
    int Count(const std::string& name) { return static_cast<int>(screen().FindAll(name).size()); }

    /// The launcher's reward table on the next screen built.
    std::vector<rewards::Reward> rewards;
    board::Game* game = nullptr;
    BingoContent& content = bingoContent;
    CountingOfferPopup* offerPopup = nullptr;
    CountingRating* ratingPopup = nullptr;
    BingoParts parts;
    Main* main = nullptr;
};

} // namespace game::bingo::testing
