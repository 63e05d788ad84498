/*
 * Creates the objects that adapt the board and the island to the screen's shape, and connects them
 * to the safe area, the canvas and the interface groups they resize or show. Each build function
 * fills its component from context.built, so the pieces it reads there are listed as the part's
 * needs. The board part also publishes its root and its fitting component for the parts that
 * follow, while the island part publishes nothing.
 */
#include "game/fitting/fitting_parts.h"

#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/fitting/screen_manager.h"

namespace game::fitting {
namespace {

// BottomUI fills two fields: ScreenManager::Fit changes the size of its rectangle and the spacing
// of its horizontal group.
const auto kBoardBindings =
    layout::MakeBindings<ScreenManager>("ScreenManager", "board_interface",
                                        {
                                            {"BottomUI", &ScreenManager::bottomUIRect},
                                            {"BottomUI", &ScreenManager::bottomUIHorizontalGroup},
                                        });

const auto kIslandBindings = layout::MakeBindings<Island>("Island", "island_interface",
                                                          {
                                                              {"MiddleUI", &Island::middleUI},
                                                              {"BottomUI", &Island::bottomUI},
                                                          });

void BuildBoardFitting(parts::PartContext& context) {
    engine::DisplayObject& boardRoot = context.screen.CreateObject("Board");
    auto& fitting = boardRoot.AddComponent<ScreenManager>();
    fitting.safeArea = context.built.safeArea->GetComponent<engine::ui::RectTransform>();
    fitting.canvasRect = context.built.canvas->handle();
    // The layout is looked up by name and not built here, which is why the contract's list of
    // layouts is empty.
    kBoardBindings->Apply(fitting, context.Layout(kBoardBindings->layout()));
    // These two assignments deliver what BoardFittingPart promises in its gives; a piece added to
    // one belongs in the other too.
    context.built.boardRoot = &boardRoot;
    context.built.screenManager = &fitting;
}

void BuildIslandFitting(parts::PartContext& context) {
    engine::DisplayObject& islandRoot = context.screen.CreateObject("Island");
    auto& fitting = islandRoot.AddComponent<ScreenManagerIsland>();
    fitting.safeArea = context.built.safeArea->GetComponent<engine::ui::RectTransform>();
    fitting.canvasRect = context.built.canvas->handle();
    // The island is fitted through the camera's orthographic size, where the board is fitted by
    // scaling its root.
    fitting.cam = context.built.camera;
    auto& island = islandRoot.AddComponent<Island>();
    kIslandBindings->Apply(island, context.Layout(kIslandBindings->layout()));
}

} // namespace

parts::ScreenPart BoardFittingPart() {
    return {.name = "BoardFitting",
            .contract = {{}, {kBoardBindings}, {}},
            .needs = {parts::pieces::kCanvas, parts::pieces::kSafeArea},
            .gives = {parts::pieces::kScreenManager, parts::pieces::kBoardRoot},
            .build = BuildBoardFitting};
}

parts::ScreenPart IslandFittingPart() {
    return {.name = "IslandFitting",
            .contract = {{}, {kIslandBindings}, {}},
            .needs = {parts::pieces::kCanvas, parts::pieces::kSafeArea, parts::pieces::kCamera},
            .build = BuildIslandFitting};
}

} // namespace game::fitting
