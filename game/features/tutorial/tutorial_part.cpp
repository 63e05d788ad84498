/*
 * Assembles the board's tutorial: the finger and popup layouts are built, a TutoTumblo component
 * is created on an object of its own, and bindings fill in its references. The island button is
 * taken from the board's bar, which is looked up and not built here, and a tap on it validates
 * step 1. The component is finally published in built.tutoTumblo, once its places, buttons and
 * operation are set.
 */
#include "game/tutorial/tutorial_part.h"

#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/opacity_group.h"
#include "game/hud/main.h"
#include "game/tutorial/tuto_tumblo.h"

namespace game::tutorial {
namespace {

using layout::Bindings;

constexpr const char* kFingerLayout = "tuto_tumblo";
constexpr const char* kPopupLayout = "tuto_tumblo_popup";
constexpr const char* kBarLayout = "board_interface";
constexpr const char* kPopupClose = "IslandTutoPopupClose";
/// The control of step 1: the island button of the board's bar.
constexpr const char* kIslandControl = "LoadingActivate Island";
/// The places of the finger, one for each step the board shows.
constexpr int kBoardSteps = 2;
constexpr int kIslandStep = 1;

const auto kFingerBindings = layout::MakeBindings<TutoTumblo>("TutoTumblo", kFingerLayout,
                                                              {
                                                                  {"TutoFinger", &TutoTumblo::finger},
                                                                  {"TutoFinger", &TutoTumblo::fingerCanvasGroup},
                                                              });

// "TutoStepPosition<step>".
struct StepPlace {
    engine::ObjectHandle place;
};
// The list is made on the first call and kept, so the contract and BuildTutorial work with the
// same binding objects. With kBoardSteps at 2 it looks for "TutoStepPosition0" and
// "TutoStepPosition1" in the finger's layout.
const std::vector<std::shared_ptr<const Bindings<StepPlace>>>& StepBindings() {
    static const auto steps = [] {
        std::vector<std::shared_ptr<const Bindings<StepPlace>>> list;
        for (int step = 0; step < kBoardSteps; ++step) {
            list.push_back(layout::MakeBindings<StepPlace>(
                "TutoTumblo", kFingerLayout, {{"TutoStepPosition" + std::to_string(step), &StepPlace::place}}));
        }
        return list;
    }();
    return steps;
}

const auto kPopupBindings =
    layout::MakeBindings<TutoTumblo>("TutoTumblo", kPopupLayout,
                                     {
                                         {"IslandTutoPopup", &TutoTumblo::islandTutoPopup},
                                         {"IslandTutoPopup", &TutoTumblo::islandTutoPopupCanvasGroup},
                                         {"IslandTutoPopupOpenPosition", &TutoTumblo::openPosition},
                                         {"IslandTutoPopupFinalPosition", &TutoTumblo::finalPosition},
                                     });

// Holds the bar's button just long enough to copy it into activeButton, whose slots are array
// elements and not fields a binding can name.
struct IslandControl {
    engine::Ref<engine::ui::Button> button;
};
const auto kBarBindings =
    layout::MakeBindings<IslandControl>("TutoTumblo", kBarLayout, {{kIslandControl, &IslandControl::button}});

// The lists bind to different types, so they are gathered through their common base, BindingList,
// for the part's contract.
std::vector<std::shared_ptr<const layout::BindingList>> AllBindings() {
    std::vector<std::shared_ptr<const layout::BindingList>> all = {kFingerBindings, kPopupBindings, kBarBindings};
    all.insert(all.end(), StepBindings().begin(), StepBindings().end());
    return all;
}

const auto kOperations = layout::MakeOperations<TutoTumblo>({{kPopupClose, &TutoTumblo::IslandTutoPopupClose}});

void BindIslandControl(parts::PartContext& context, TutoTumblo& tutorial) {
    IslandControl island;
    kBarBindings->Apply(island, context.Layout(kBarLayout));
    // The slots must exist before one is indexed. Slot 0 stays empty because step 0 is about drops
    // and has no button to unlock; LockForStep skips an empty slot.
    tutorial.activeButton.assign(kBoardSteps, {});
    engine::ui::Button* button = island.button.get();
    tutorial.activeButton[kIslandStep] = button;
    // After the layout's own listener, which starts the change of screen (and stops every tween): the finger then
    // fades out under the loading overlay, and step 2 is left to the island.
    const engine::Ref<TutoTumblo> target = &tutorial;
    // The listener stays on the button for good, but it acts only at step 1: TutoStepValidate(1)
    // returns early at any other step. At step 1 it tops up the soft currency to the first
    // building's price if needed and moves the player to step 2. The Ref lets the tap do nothing
    // once the tutorial is gone.
    button->onClick.AddListener([target] {
        if (TutoTumblo* shown = target.get()) {
            shown->TutoStepValidate(kIslandStep);
        }
    });
}

void BuildTutorial(parts::PartContext& context) {
    parts::Built& built = context.built;
    const layout::BuiltLayout& popup = context.BuildLayout(kPopupLayout, built.canvas);
    // Over the board's bars, whose controls it points at.
    const layout::BuiltLayout& finger = context.BuildLayout(kFingerLayout, built.safeArea);
    auto& tutorial = context.screen.CreateObject("TutoTumblo")
                         .AddComponent<TutoTumblo>(context.shared.gameData, context.shared.playerData);
    kFingerBindings->Apply(tutorial, finger);
    kPopupBindings->Apply(tutorial, popup);
    for (const auto& step : StepBindings()) {
        StepPlace place;
        step->Apply(place, finger);
        // The order of pushing is the step number, and the length of the list decides which steps
        // the board shows. With two places, ShownHere(1) is true and ShownHere(2) is false, so
        // step 2 neither locks the board nor moves the finger.
        tutorial.stepPosition.push_back(place.place);
    }
    tutorial.main = built.main;
    BindIslandControl(context, tutorial);
    kOperations->AddTo(context.operations, engine::Ref<TutoTumblo>(&tutorial));
    built.tutoTumblo = &tutorial;
}

} // namespace

parts::ScreenPart TutoTumbloPart() {
    using namespace parts::pieces;
    // After the consent popup, whose start must come first (see settings::ConsentPart).
    return {.name = "TutoTumblo",
            .contract = {{kFingerLayout, kPopupLayout}, AllBindings(), {kOperations}},
            .needs = {kCanvas, kSafeArea, kMain},
            .uses = {kConsentPopup},
            .gives = {kTutoTumblo},
            .build = BuildTutorial};
}

} // namespace game::tutorial
