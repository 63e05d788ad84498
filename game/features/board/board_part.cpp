/*
 * Connects the board to the screen's assembly: BoardPart declares what the board needs and gives,
 * and BuildBoardPart gathers those pieces into a BoardContext, calls BuildBoard and stores the
 * results in context.built.
 */
#include "game/board/board_part.h"

#include "game/board/board_content.h"
#include "game/board/board_context.h"
#include "game/hud/main.h"
#include "game/shop/shop_content.h"

namespace game::board {
namespace {

const auto kCounterBindings =
    layout::MakeBindings<BoardContext>("Game", "hud", {{"BallsNumberText", &BoardContext::ballsNumberText}});

// The context must be complete before BuildBoard runs, including the label that Apply binds from
// the layout. The BoardContext itself is local to this call.
void BuildBoardPart(parts::PartContext& context) {
    parts::Built& built = context.built;
    BoardContext board;
    board.gameData = &context.shared.gameData;
    board.playerData = &context.shared.playerData;
    board.main = built.main;
    kCounterBindings->Apply(board, context.Layout(kCounterBindings->layout()));
    board.screenManager = built.screenManager;
    board.boardRoot = built.boardRoot;
    board.camera = built.camera;
    board.content = &context.Content(kBoardContent);
    board.shopItems = &context.Content(shop::kShopContent).shopItems;
    const BoardParts parts = BuildBoard(context.screen, board);
    built.game = parts.game;
    built.cones = parts.cones;
    built.buckets = parts.buckets;
    built.spawnPosition = parts.spawnPosition;
}

} // namespace

// The lists mirror BuildBoardPart: each built piece and content it reads is named here, so a
// change to one belongs in the other.
parts::ScreenPart BoardPart() {
    return {.name = "Board",
            .contract = {{}, {kCounterBindings}, {}},
            .content = {&kBoardContent, &shop::kShopContent},
            .needs = {parts::pieces::kMain, parts::pieces::kScreenManager, parts::pieces::kBoardRoot,
                      parts::pieces::kCamera},
            .gives = {parts::pieces::kBoard, parts::TemplatePiece(kBallTemplate),
                      parts::TemplatePiece(kRewardPopupTemplate)},
            .build = BuildBoardPart};
}

} // namespace game::board
