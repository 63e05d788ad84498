/*
 * Defines the "Bingo" screen part, whose build step gathers the shared data and the objects in
 * context.built, hands them to BuildBingo and stores the result back in context.built.
 */
#include "game/bingo/bingo_part.h"

#include "game/board/board_context.h"
#include "game/hud/main.h"

namespace game::bingo {

parts::ScreenPart BingoPart() {
    return {"Bingo", {}, [](parts::PartContext& context) {
                const parts::Built& built = context.built;
                BingoContext bingo;
                bingo.gameData = &context.shared.gameData;
                bingo.playerData = &context.shared.playerData;
                bingo.content = context.shared.bingoContent;
                bingo.main = built.main;
                bingo.screenManager = built.screenManager;
                // BoardPart fills built.board, so the board has to be built first for bingo to
                // receive its game.
                bingo.game = built.board.game;
                bingo.boardRoot = built.boardRoot;
                bingo.canvas = built.canvas;
                bingo.rewardPopupTemplate = board::kRewardPopupTemplate;
                context.built.bingo = BuildBingo(context.screen, bingo);
            }};
}

} // namespace game::bingo
