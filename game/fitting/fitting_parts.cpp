/*
 * Creates the root objects of the board and the island with the components that fit them to the
 * screen. Both builders read the safe area and the canvas from context.built, so those must be
 * made first. The bars come from layouts that are looked up and may be absent. The board publishes
 * its root and its fitting component for later parts, while the island publishes neither.
 */
#include "game/fitting/fitting_parts.h"

#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/fitting/screen_manager.h"

namespace game::fitting {
namespace {

using layout::Bindings;

// One object supplies two fields: its rectangle and the horizontal group that lays out its
// children.
const auto kBoardBindings =
    std::make_shared<const Bindings<ScreenManager>>("ScreenManager", "board_interface",
                                                    std::initializer_list<Bindings<ScreenManager>::Entry>{
                                                        {"BottomUI", &ScreenManager::bottomUIRect},
                                                        {"BottomUI", &ScreenManager::bottomUIHorizontalGroup},
                                                    });

const auto kIslandBindings = std::make_shared<const Bindings<Island>>("Island", "island_interface",
                                                                      std::initializer_list<Bindings<Island>::Entry>{
                                                                          {"MiddleUI", &Island::middleUI},
                                                                          {"BottomUI", &Island::bottomUI},
                                                                      });

void BuildBoardFitting(parts::PartContext& context) {
    engine::DisplayObject& boardRoot = context.screen.CreateObject("Board");
    auto& fitting = boardRoot.AddComponent<ScreenManager>();
    fitting.safeArea = context.built.safeArea->GetComponent<engine::ui::RectTransform>();
    fitting.canvasRect = context.built.canvas->handle();
    // Without the bar's layout the component is still created and published; only its two BottomUI
    // fields stay unset.
    if (const layout::BuiltLayout* bar = context.FindLayout(kBoardBindings->layout())) {
        kBoardBindings->Apply(fitting, *bar);
    }
    context.built.boardRoot = &boardRoot;
    context.built.screenManager = &fitting;
}

void BuildIslandFitting(parts::PartContext& context) {
    engine::DisplayObject& islandRoot = context.screen.CreateObject("Island");
    auto& fitting = islandRoot.AddComponent<ScreenManagerIsland>();
    fitting.safeArea = context.built.safeArea->GetComponent<engine::ui::RectTransform>();
    fitting.canvasRect = context.built.canvas->handle();
    fitting.cam = context.built.camera;
    // Unlike on the board, the bound groups go to a second component on the same root, not to the
    // fitting component itself.
    auto& island = islandRoot.AddComponent<Island>();
    if (const layout::BuiltLayout* groups = context.FindLayout(kIslandBindings->layout())) {
        kIslandBindings->Apply(island, *groups);
    }
}

} // namespace

parts::ScreenPart BoardFittingPart() {
    // The list of layouts is empty because this part builds none; it only binds to a layout it
    // looks up.
    return {"BoardFitting", {{}, {kBoardBindings}, {}}, BuildBoardFitting};
}

parts::ScreenPart IslandFittingPart() {
    return {"IslandFitting", {{}, {kIslandBindings}, {}}, BuildIslandFitting};
}

} // namespace game::fitting
