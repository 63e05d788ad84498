#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/build.h"
#include "game/app/app_fixture.h"
#include "game/app/main.h"
#include "game/app/screen_manager.h"
#include "game/bingo/bingo_content.h"
#include "game/bingo/bingo_popup.h"
#include "game/bingo/bingo_trigger.h"
#include "game/bingo/bingo_tube.h"
#include "game/bingo/build_bingo.h"
#include "game/bingo/grid.h"
#include "game/bingo/offer_popup.h"
#include "game/bingo/rating_invitation.h"
#include "game/board/board_context.h"
#include "game/board/game.h"
#include "game/rewards/reward_popup.h"

namespace game::bingo::testing {

using RewardType = Data::GameData::RewardType;
using FruitType = Data::GameData::FruitType;

class CountingOfferPopup final : public OfferPopup {
public:
    void PowerUpPopupOpen() override { ++opened; }
    int opened = 0;
};

class CountingRating final : public RatingInvitation {
public:
    void RatingPopupOpen() override { ++opened; }
    int opened = 0;
};

/// The board screen with the shipped bingo content on a fake clock, a new player's state in memory, a launcher that
/// only holds the reward table (`rewards`, copied in when the screen is built), and popups that count their openings.
/// `Open` (re)loads the screen and runs its first frame, as a start of the game does.
class BingoFixture : public ::testing::Test {
protected:
    BingoFixture() : engine(std::make_unique<engine::FakeClock>(engine::TicksFromCivil(2027, 1, 1, 9, 0, 0))) {
        EXPECT_EQ(content::FaultOf(playerData.LoadNewPlayer(TUMBLO_CONTENT_DIR)), std::nullopt);
        auto loaded = LoadBingoContent(TUMBLO_CONTENT_DIR);
        EXPECT_TRUE(std::holds_alternative<BingoContent>(loaded)) << std::get<std::string>(loaded);
        content = std::get<BingoContent>(std::move(loaded));
        engine.random().Seed(7);
        engine.RegisterScreen("Tumblo", [this](engine::Screen& screen) { BuildScreen(screen); });
    }

    void Open() {
        engine.LoadScreen("Tumblo");
        engine.RunFrames(1);
    }

    engine::Screen& screen() { return *engine.screen(); }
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

    game::testing::RecordingAnalytics analytics;
    Data::GameData gameData;
    Data::PlayerData playerData;
    /// The launcher's reward table on the next screen built.
    std::vector<rewards::Reward> rewards;
    board::Game* game = nullptr;
    BingoContent content;
    CountingOfferPopup offerPopup;
    CountingRating ratingPopup;
    BingoParts parts;
    Main* main = nullptr;
    engine::Engine engine;

private:
    void BuildScreen(engine::Screen& screen) {
        screen.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>(analytics);
        main = &screen.CreateObject("Main").AddComponent<Main>(gameData, playerData);
        game = &screen.CreateObject("Game").AddComponent<board::Game>();
        game->Rewards = rewards;
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas(screen, "Canvas");
        engine::DisplayObject& board = screen.CreateObject("Board");
        auto& fitting = board.AddComponent<ScreenManager>();
        screen.RegisterTemplate(board::kRewardPopupTemplate, [](engine::DisplayObject& copy) {
            rewards::BuildWorldRewardPopup(copy, rewards::RewardPopupLook{});
        });
        BingoContext context;
        context.content = &content;
        context.main = main;
        context.screenManager = &fitting;
        context.game = game;
        context.boardRoot = &board;
        context.canvas = &canvas.object();
        context.oneMoreBall = &offerPopup;
        context.ratingPopup = &ratingPopup;
        parts = BuildBingo(screen, context);
    }
};

} // namespace game::bingo::testing
