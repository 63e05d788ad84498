#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/app/screens.h"
#include "game/board/board_context.h"
#include "game/hud/hud_parts.h"
#include "game/island/timer_popup.h"
#include "game/rewards/reward_popup.h"
#include "support/parts_fixture.h"

namespace game::parts {
namespace {

using Parts = std::vector<ScreenPart>;

size_t IndexOf(const Parts& parts, const std::string& name) {
    const auto found =
        std::find_if(parts.begin(), parts.end(), [&name](const ScreenPart& part) { return part.name == name; });
    EXPECT_NE(found, parts.end()) << name;
    return static_cast<size_t>(found - parts.begin());
}

// The list with the part of that name taken out and put back at `at`.
Parts Moved(Parts parts, const std::string& name, size_t at) {
    const size_t from = IndexOf(parts, name);
    ScreenPart part = parts[from];
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(from));
    parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(at), part);
    return parts;
}

Parts Without(Parts parts, const std::string& name) {
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(IndexOf(parts, name)));
    return parts;
}

Parts With(Parts parts, ScreenPart part) {
    parts.push_back(std::move(part));
    return parts;
}

// A part that says it gives the shop and gives nothing.
ScreenPart EmptyPromise() {
    return {.name = "EmptyPromise", .gives = {pieces::kShop}, .build = [](PartContext&) {}};
}

// A part that builds the timer popup and forgets its operation.
ScreenPart Forgetful() {
    static const auto kOperations =
        layout::MakeOperations<island::TimerPopup>({{"TimerPopupClose", &island::TimerPopup::TimerPopupClose}});
    return {.name = "Forgetful",
            .contract = {{"timer_popup"}, {}, {kOperations}},
            .needs = {pieces::kCanvas},
            .build = [](PartContext& context) { context.BuildLayout("timer_popup", context.built.canvas); }};
}

// A part that spawns the board's balls.
ScreenPart BallSpawner() {
    return {.name = "BallSpawner", .needs = {TemplatePiece(board::kBallTemplate)}, .build = [](PartContext&) {}};
}

// A popup that shows the interface's reward popup as it starts, as the game's popups show a pay-out.
struct RewardShower : engine::Behaviour {
    std::string rewardPopup;
    void Start() override { screen().Spawn(rewardPopup); }
};

// A part whose popup spawns the interface's reward popup; `named`: the part names the template in what it needs.
ScreenPart RewardShowerPart(bool named) {
    std::vector<Piece> needs;
    if (named) {
        needs.push_back(TemplatePiece(rewards::kInterfaceRewardPopupTemplate));
    }
    return {.name = "RewardShower", .needs = needs, .build = [](PartContext& context) {
                auto& shower = context.screen.CreateObject("RewardShower").AddComponent<RewardShower>();
                shower.rewardPopup = context.Template(rewards::kInterfaceRewardPopupTemplate);
            }};
}

struct WrongOrder {
    const char* what;
    std::function<Parts()> parts;
    const char* line;
};

class PartOrder : public testing::PartsFixture, public ::testing::WithParamInterface<WrongOrder> {};

// The order is checked before anything is built: the screen stays empty, the log quiet, and the one line says which
// part misses what.
TEST_P(PartOrder, a_wrong_order_builds_nothing_and_says_so_in_one_line) {
    boardContent = testing::ShippedBoard();
    bingoContent = testing::ShippedBingo();
    powerUpsContent = testing::ShippedPowerUps();
    const Parts parts = GetParam().parts();
    EXPECT_EQ(CheckOrder(parts).fault().line, GetParam().line);
    UseParts(parts);
    const engine::LogCapture log;
    engine.LoadScreen("Tumblo");
    EXPECT_EQ(screenBuilt.fault().line, GetParam().line);
    EXPECT_TRUE(screen().roots().empty());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PartOrder,
    ::testing::Values(
        WrongOrder{"the rating moved up to second", [] { return Moved(BoardScreenParts(), "Rating", 1); },
                   "Rating needs the canvas, which Counters gives after it"},
        WrongOrder{"the board without its bingo", [] { return Without(BoardScreenParts(), "Bingo"); },
                   "PowerUps needs the bingo, which no part of the screen gives"},
        WrongOrder{"the power-ups before the board", [] { return Moved(BoardScreenParts(), "PowerUps", 5); },
                   "PowerUps needs the board, which Board gives after it"},
        WrongOrder{"the fitting before the bar it binds", [] { return Moved(BoardScreenParts(), "BoardFitting", 4); },
                   "BoardFitting binds content/ui/board_interface.json, which Interface builds after it"},
        WrongOrder{"the out-of-balls popup before the board's launcher",
                   [] { return Moved(BoardScreenParts(), "OutOfBalls", 6); },
                   "OutOfBalls uses the board, which Board gives after it"},
        WrongOrder{"the board tutorial before the consent popup",
                   [] { return Moved(BoardScreenParts(), "TutoTumblo", IndexOf(BoardScreenParts(), "Consent")); },
                   "TutoTumblo uses the consent popup, which Consent gives after it"},
        WrongOrder{"a template that no part of the screen makes",
                   [] { return With(IslandScreenParts(), BallSpawner()); },
                   "BallSpawner needs the template Ball, which no part of the screen gives"},
        WrongOrder{"a popup spawning a template on a screen without the part that makes it",
                   [] {
                       return Parts{hud::MainPart(), RewardShowerPart(true)};
                   },
                   "RewardShower needs the template InterfaceRewardPopup, which no part of the screen gives"},
        WrongOrder{"a second Main", [] { return With(BoardScreenParts(), hud::MainPart()); },
                   "Main and Main both give Main"}),
    [](const ::testing::TestParamInfo<WrongOrder>& info) { return "case_" + std::to_string(info.index); });

class PartPromises : public testing::PartsFixture {};

// What only the build can tell ends the build with its line, at the part that broke its word.
TEST_F(PartPromises, a_part_that_does_not_give_what_it_says_fails_the_build) {
    UseParts({hud::MainPart(), EmptyPromise(), hud::CountersPart()});
    engine.LoadScreen("Tumblo");
    EXPECT_EQ(screenBuilt.fault().line, "EmptyPromise did not give the shop");
    EXPECT_EQ(screen().Find("Canvas"), nullptr) << "no part after it is built";
}

// A template spawned by name is one the part names, so the start has checked it; one it does not name fails the build
// at that part, whether or not the screen happens to have it, instead of a missing copy at play.
TEST_F(PartPromises, a_part_spawning_a_template_it_does_not_name_fails_the_build) {
    for (const bool screenHasIt : {false, true}) {
        Parts parts = {hud::MainPart(), RewardShowerPart(false)};
        if (screenHasIt) {
            parts.insert(parts.begin() + 1, hud::CountersPart());
        }
        ASSERT_TRUE(CheckOrder(parts).ok()) << screenHasIt;
        UseParts(parts);
        engine.LoadScreen("Tumblo");
        EXPECT_EQ(screenBuilt.fault().line,
                  "RewardShower spawns the template InterfaceRewardPopup, which it does not name")
            << screenHasIt;
    }
}

TEST_F(PartPromises, a_part_spawning_a_template_it_names_gets_the_copy) {
    UseParts({hud::MainPart(), hud::CountersPart(), RewardShowerPart(true)});
    const engine::LogCapture log;
    Open();
    EXPECT_NE(screen().Find("InterfaceRewardPopup(Clone)"), nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(PartPromises, a_button_whose_operation_has_no_handler_fails_the_build) {
    UseParts({hud::MainPart(), hud::CountersPart(), Forgetful()});
    engine.LoadScreen("Tumblo");
    EXPECT_EQ(screenBuilt.fault().line, "content/ui/timer_popup.json: TimerPopupClose: no such operation");
}

} // namespace
} // namespace game::parts
