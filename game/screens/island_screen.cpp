/*
 * Assembles the island screen between the two halves of the shared frame: the first supplies the
 * canvas, safe area and camera that the fitting component needs, the second lays the loading
 * overlay over the result.
 */
#include "engine/ui/rect_transform.h"
#include "game/app/game_app.h"
#include "game/app/screen_manager.h"
#include "game/screens/playing_screen.h"
#include "game/screens/screens.h"

namespace game {

void BuildIslandScreen(engine::Screen& screen, GameApp& app) {
    content::ContentReader reader("content/screens.json");
    PlayingScreen frame = BuildPlayingScreen(screen, app, "island", reader);

    engine::DisplayObject& islandRoot = screen.CreateObject("Island");
    auto& fitting = islandRoot.AddComponent<ScreenManagerIsland>();
    fitting.safeArea = frame.safeArea->GetComponent<engine::ui::RectTransform>();
    fitting.canvasRect = frame.canvas->handle();
    fitting.cam = frame.camera;
    auto& island = islandRoot.AddComponent<Island>();
    // Both panels are found by name in the authored layout; one that is missing leaves its handle
    // unset.
    if (engine::DisplayObject* middle = screen.Find("MiddleUI")) {
        island.middleUI = middle->handle();
    }
    if (engine::DisplayObject* bottom = screen.Find("BottomUI")) {
        island.bottomUI = bottom->handle();
    }

    FinishPlayingScreen(screen, app, frame, reader);
}

} // namespace game
