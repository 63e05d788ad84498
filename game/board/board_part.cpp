/*
 * Defines the "Board" screen part, whose build step fills a BoardContext from the shared data and
 * the objects built so far, then stores what BuildBoard returns in context.built for later parts.
 */
#include "game/board/board_part.h"

#include "game/hud/main.h"
#include "game/shop/shop_content.h"

namespace game::board {

parts::ScreenPart BoardPart() {
    return {"Board", {}, [](parts::PartContext& context) {
                const parts::Built& built = context.built;
                BoardContext board;
                board.gameData = &context.shared.gameData;
                board.playerData = &context.shared.playerData;
                board.main = built.main;
                // The label belongs to the main controller, so without one the board gets none.
                board.ballsNumberText = built.main != nullptr ? built.main->ballsNumberText : nullptr;
                board.screenManager = built.screenManager;
                board.boardRoot = built.boardRoot;
                board.camera = built.camera;
                board.content = context.shared.boardContent;
                // Points into the shop content without copying it, so that content must outlive
                // the board's use of it; without a shop, shopItems keeps its default.
                if (const shop::ShopContent* shop = context.shared.shopContent) {
                    board.shopItems = &shop->shopItems;
                }
                context.built.board = BuildBoard(context.screen, board);
            }};
}

} // namespace game::board
