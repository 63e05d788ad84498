/*
 * Adds the island's tutorial to a screen: it builds the finger's layout and gives a TutoIsland the
 * buttons and places of its steps. Those controls live in layouts built earlier, the island's bar
 * and its build list, so their bindings first fill a StepControls, from which the step lists are
 * written. The island's Build gets its pointer to the tutorial last. If a needed layout, the
 * canvas or the sites are missing, an error is logged and no tutorial is built.
 */
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "game/hud/main.h"
#include "game/island/build.h"
#include "game/tutorial/tuto_island.h"
#include "game/tutorial/tutorial_part.h"

namespace game::tutorial {
namespace {

using layout::Bindings;

constexpr const char* kLayout = "tuto_island";

// The controls of the steps, from the layouts that hold them.
struct StepControls {
    // Filled in two goes: the bar gives the opener of the list and the way back to the board, the
    // list gives the buy place and the cross. One object may be bound twice, once as a button and
    // once as a place for the finger.
    engine::Ref<engine::ui::Button> openList;
    engine::ObjectHandle openListPosition;
    engine::ObjectHandle buyPosition;
    engine::Ref<engine::ui::Button> cross;
    engine::Ref<engine::ui::Button> backToBoard;
    engine::ObjectHandle backToBoardPosition;
};

const auto kFingerBindings = std::make_shared<const Bindings<TutoIsland>>(
    "TutoIsland", kLayout,
    std::initializer_list<Bindings<TutoIsland>::Entry>{{"Finger", &TutoIsland::finger},
                                                       {"Finger", &TutoIsland::fingerCanvasGroup},
                                                       {"TutoIslandDebugText", &TutoIsland::debugText}});

const auto kBarBindings =
    std::make_shared<const Bindings<StepControls>>("TutoIsland", "island_interface",
                                                   std::initializer_list<Bindings<StepControls>::Entry>{
                                                       {"BuildPopupOpen", &StepControls::openList},
                                                       {"BuildPopupOpen", &StepControls::openListPosition},
                                                       {"LoadingActivate Tumblo", &StepControls::backToBoard},
                                                       {"LoadingActivate Tumblo", &StepControls::backToBoardPosition},
                                                   });

const auto kListBindings = std::make_shared<const Bindings<StepControls>>(
    "TutoIsland", "build_popup",
    std::initializer_list<Bindings<StepControls>::Entry>{{"TutoBuyPosition", &StepControls::buyPosition},
                                                         {"BuildPopupClose", &StepControls::cross}});

void BuildTutoIsland(parts::PartContext& context) {
    // These two layouts are looked up, not built, so the parts that build them must come before
    // this one.
    const layout::BuiltLayout* bar = context.FindLayout(kBarBindings->layout());
    const layout::BuiltLayout* list = context.FindLayout(kListBindings->layout());
    island::Build* build = context.built.island.build;
    // Tested before BuildLayout, so a failure leaves no finger behind without its steps.
    if (context.built.canvas == nullptr || bar == nullptr || list == nullptr || build == nullptr) {
        engine::Log::Error("the island tutorial needs the island's bar, build list and sites");
        return;
    }
    const layout::BuiltLayout& layout = context.BuildLayout(kLayout, context.built.canvas);
    auto& tutorial =
        layout.Find("TutoIsland")->AddComponent<TutoIsland>(context.shared.gameData, context.shared.playerData);
    kFingerBindings->Apply(tutorial, layout);
    // The finger points at controls and never takes their taps.
    if (engine::ui::OpacityGroup* group = tutorial.fingerCanvasGroup.get()) {
        group->blocksRaycasts = false;
    }
    StepControls controls;
    kBarBindings->Apply(controls, *bar);
    kListBindings->Apply(controls, *list);
    tutorial.main = context.built.main;
    // The index is the step, here and in activeButton: 0 opens the list, 1 buys, 2 has neither
    // place nor button, 3 goes back to the board. Both lists must keep their four entries in the
    // same order.
    tutorial.stepPosition = {controls.openListPosition, controls.buyPosition, {}, controls.backToBoardPosition};
    // The first row's buy button is made with the list; the list turns it on itself.
    tutorial.activeButton = {controls.openList, {}, {}, controls.backToBoard};
    tutorial.crossButton = controls.cross;
    build->tutoIsland = &tutorial;
}

} // namespace

parts::ScreenPart TutoIslandPart() {
    return {"TutoIsland", {{kLayout}, {kFingerBindings, kBarBindings, kListBindings}, {}}, BuildTutoIsland};
}

} // namespace game::tutorial
