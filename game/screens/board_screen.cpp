/*
 * Assembles the board screen in steps that feed each other. The shared frame comes first, since it
 * supplies the camera, canvas, safe area and `Main`; the board is built on these, and the bingo
 * part takes the game object that building the board returns. The closing step adds the loading
 * overlay and must stay last.
 */
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/app/game_app.h"
#include "game/app/screen_manager.h"
#include "game/bingo/bingo_context.h"
#include "game/bingo/build_bingo.h"
#include "game/board/board_context.h"
#include "game/screens/playing_screen.h"
#include "game/screens/screens.h"

namespace game {

void BuildBoardScreen(engine::Screen& screen, GameApp& app) {
    content::ContentReader reader("content/screens.json");
    PlayingScreen frame = BuildPlayingScreen(screen, app, "board", reader);

    engine::DisplayObject& boardRoot = screen.CreateObject("Board");
    auto& fitting = boardRoot.AddComponent<ScreenManager>();
    fitting.safeArea = frame.safeArea->GetComponent<engine::ui::RectTransform>();
    fitting.canvasRect = frame.canvas->handle();
    // The bar comes from the authored layout, so it may be absent; the fitting component then
    // keeps its two bottom fields unset.
    if (engine::DisplayObject* bottomBar = screen.Find("BottomUI")) {
        fitting.bottomUIRect = bottomBar->GetComponent<engine::ui::RectTransform>();
        fitting.bottomUIHorizontalGroup = bottomBar->GetComponent<engine::ui::HorizontalLayoutGroup>();
    }

    board::BoardContext boardContext;
    boardContext.main = frame.main;
    boardContext.screenManager = &fitting;
    boardContext.boardRoot = &boardRoot;
    boardContext.camera = frame.camera;
    boardContext.content = &app.boardContent();
    const board::BoardParts board = board::BuildBoard(screen, boardContext);

    bingo::BingoContext bingoContext;
    bingoContext.content = &app.bingoContent();
    bingoContext.main = frame.main;
    bingoContext.screenManager = &fitting;
    // This value exists only once BuildBoard has returned, which fixes the order of the two
    // builds.
    bingoContext.game = board.game;
    bingoContext.boardRoot = &boardRoot;
    bingoContext.canvas = frame.canvas;
    bingoContext.rewardPopupTemplate = board::kRewardPopupTemplate;
    bingo::BuildBingo(screen, bingoContext);

    FinishPlayingScreen(screen, app, frame, reader);
}

} // namespace game
