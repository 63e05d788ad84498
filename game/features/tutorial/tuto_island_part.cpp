/*
 * Puts the island's tutorial on the screen: its layout is built on the canvas, a TutoIsland
 * component is added to the layout's "TutoIsland" object, and bindings fill in what it points at.
 * The finger and the debug text come from that layout, while the step controls belong to the
 * island's bar and the build popup, which are looked up here and not built. The finished component
 * is then handed to Build.
 */
#include <memory>
#include <string>

#include "game/hud/main.h"
#include "game/island/build.h"
#include "game/tutorial/tuto_island.h"
#include "game/tutorial/tutorial_part.h"

namespace game::tutorial {
namespace {

constexpr const char* kLayout = "tuto_island";

// The controls of the steps, from the layouts that hold them.
struct StepControls {
    engine::Ref<engine::ui::Button> openList;
    engine::ObjectHandle openListPosition;
    engine::ObjectHandle buyPosition;
    engine::Ref<engine::ui::Button> cross;
    engine::Ref<engine::ui::Button> backToBoard;
    engine::ObjectHandle backToBoardPosition;
};

const auto kFingerBindings = layout::MakeBindings<TutoIsland>("TutoIsland", kLayout,
                                                              {{"Finger", &TutoIsland::finger},
                                                               {"Finger", &TutoIsland::fingerCanvasGroup},
                                                               {"TutoIslandDebugText", &TutoIsland::debugText}});

// Each control is bound twice from one object: as a button to unlock, and as a handle whose place
// the finger can take.
const auto kBarBindings =
    layout::MakeBindings<StepControls>("TutoIsland", "island_interface",
                                       {
                                           {"BuildPopupOpen", &StepControls::openList},
                                           {"BuildPopupOpen", &StepControls::openListPosition},
                                           {"LoadingActivate Tumblo", &StepControls::backToBoard},
                                           {"LoadingActivate Tumblo", &StepControls::backToBoardPosition},
                                       });

const auto kListBindings = layout::MakeBindings<StepControls>(
    "TutoIsland", "build_popup",
    {{"TutoBuyPosition", &StepControls::buyPosition}, {"BuildPopupClose", &StepControls::cross}});

void BuildTutoIsland(parts::PartContext& context) {
    const layout::BuiltLayout& layout = context.BuildLayout(kLayout, context.built.canvas);
    auto& tutorial =
        layout.Find("TutoIsland")->AddComponent<TutoIsland>(context.shared.gameData, context.shared.playerData);
    kFingerBindings->Apply(tutorial, layout);
    // The finger points at controls and never takes their taps.
    if (engine::ui::OpacityGroup* group = tutorial.fingerCanvasGroup.get()) {
        group->blocksRaycasts = false;
    }
    // A scratch holder: the two lists fill different fields of it, so both must be applied before
    // the arrays below copy from it.
    StepControls controls;
    kBarBindings->Apply(controls, context.Layout(kBarBindings->layout()));
    kListBindings->Apply(controls, context.Layout(kListBindings->layout()));
    tutorial.main = context.built.main;
    // This array and activeButton share their indexes. Slot 0 is the button that opens the list
    // and slot 3 the way back to the board; slot 1 has a place but no button, and slot 2 is empty
    // in both.
    tutorial.stepPosition = {controls.openListPosition, controls.buyPosition, {}, controls.backToBoardPosition};
    // The first row's buy button is made with the list; the list turns it on itself.
    tutorial.activeButton = {controls.openList, {}, {}, controls.backToBoard};
    tutorial.crossButton = controls.cross;
    context.built.build->tutoIsland = &tutorial;
}

} // namespace

parts::ScreenPart TutoIslandPart() {
    return {.name = "TutoIsland",
            .contract = {{kLayout}, {kFingerBindings, kBarBindings, kListBindings}, {}},
            .needs = {parts::pieces::kCanvas, parts::pieces::kMain, parts::pieces::kSites},
            .build = BuildTutoIsland};
}

} // namespace game::tutorial
