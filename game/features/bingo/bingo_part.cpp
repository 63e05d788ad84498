/*
 * Describes the bingo as one part of a screen and builds it. BingoPart lists the content, the
 * pieces that must exist beforehand and the pieces the bingo supplies, and names BuildBingoPart as
 * its build step. That step gathers the shared data and the pieces already built into a
 * BingoContext, runs BuildBingo and writes the resulting grid, trigger, tube and popup back for
 * others to use.
 */
#include "game/bingo/bingo_part.h"

#include "game/bingo/bingo_content.h"
#include "game/bingo/build_bingo.h"
#include "game/board/board_context.h"
#include "game/hud/main.h"

namespace game::bingo {
namespace {

void BuildBingoPart(parts::PartContext& context) {
    parts::Built& built = context.built;
    BingoContext bingo;
    bingo.gameData = &context.shared.gameData;
    bingo.playerData = &context.shared.playerData;
    bingo.content = &context.Content(kBingoContent);
    bingo.main = built.main;
    bingo.screenManager = built.screenManager;
    bingo.game = built.game;
    bingo.boardRoot = built.boardRoot;
    bingo.canvas = built.canvas;
    bingo.rewardPopupTemplate = context.Template(board::kRewardPopupTemplate);
    const BingoParts parts = BuildBingo(context.screen, bingo);
    // BuildBingo returns empty parts when a required input is missing, and these four members then
    // take over that emptiness.
    built.grid = parts.grid;
    built.bingoTrigger = parts.bingoTrigger;
    built.bingoTube = parts.bingoTube;
    built.bingoPopup = parts.bingoPopup;
}

} // namespace

parts::ScreenPart BingoPart() {
    return {.name = "Bingo",
            .content = {&kBingoContent},
            .needs = {parts::pieces::kMain, parts::pieces::kScreenManager, parts::pieces::kBoard,
                      parts::pieces::kBoardRoot, parts::pieces::kCanvas,
                      parts::TemplatePiece(board::kRewardPopupTemplate)},
            .gives = {parts::pieces::kBingo, parts::TemplatePiece(kMarkerTemplate),
                      parts::TemplatePiece(kGridRewardTemplate), parts::TemplatePiece(kStarExplosionNumberTemplate),
                      parts::TemplatePiece(kStarExplosionBingoTemplate),
                      parts::TemplatePiece(kStarExplosionSuperBingoTemplate)},
            .build = BuildBingoPart};
}

} // namespace game::bingo
