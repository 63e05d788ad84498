/*
 * Adds the board's tutorial to a screen: a finger with a place for each step, a popup about the
 * island, and a link to the island button of the board's bar. BuildTutorial builds the two
 * layouts, makes a TutoTumblo on an object of its own and fills it through the bindings, then with
 * the step places and the button. A click on that button validates step 1. Without the canvas or
 * its safe area nothing is built, while a missing button is only logged and the tutorial is still
 * set up.
 */
#include "game/tutorial/tutorial_part.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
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
// Used as an index into activeButton, so it must stay below kBoardSteps.
constexpr int kIslandStep = 1;

const auto kFingerBindings =
    std::make_shared<const Bindings<TutoTumblo>>("TutoTumblo", kFingerLayout,
                                                 std::initializer_list<Bindings<TutoTumblo>::Entry>{
                                                     {"TutoFinger", &TutoTumblo::finger},
                                                     {"TutoFinger", &TutoTumblo::fingerCanvasGroup},
                                                 });

// "TutoStepPosition<step>".
struct StepPlace {
    // Wrapped in a struct because a binding fills a member, and a pointer to member cannot name an
    // element of the stepPosition list.
    engine::ObjectHandle place;
};
// Makes one binding for each step on the first call and returns that same list from then on, so
// AllBindings and BuildTutorial work with the same objects.
const std::vector<std::shared_ptr<const Bindings<StepPlace>>>& StepBindings() {
    static const auto steps = [] {
        std::vector<std::shared_ptr<const Bindings<StepPlace>>> list;
        for (int step = 0; step < kBoardSteps; ++step) {
            list.push_back(std::make_shared<const Bindings<StepPlace>>(
                "TutoTumblo", kFingerLayout,
                std::initializer_list<Bindings<StepPlace>::Entry>{
                    {"TutoStepPosition" + std::to_string(step), &StepPlace::place}}));
        }
        return list;
    }();
    return steps;
}

const auto kPopupBindings =
    std::make_shared<const Bindings<TutoTumblo>>("TutoTumblo", kPopupLayout,
                                                 std::initializer_list<Bindings<TutoTumblo>::Entry>{
                                                     {"IslandTutoPopup", &TutoTumblo::islandTutoPopup},
                                                     {"IslandTutoPopup", &TutoTumblo::islandTutoPopupCanvasGroup},
                                                     {"IslandTutoPopupOpenPosition", &TutoTumblo::openPosition},
                                                     {"IslandTutoPopupFinalPosition", &TutoTumblo::finalPosition},
                                                 });

struct IslandControl {
    engine::Ref<engine::ui::Button> button;
};
const auto kBarBindings = std::make_shared<const Bindings<IslandControl>>(
    "TutoTumblo", kBarLayout,
    std::initializer_list<Bindings<IslandControl>::Entry>{{kIslandControl, &IslandControl::button}});

std::vector<std::shared_ptr<const layout::BindingList>> AllBindings() {
    std::vector<std::shared_ptr<const layout::BindingList>> all = {kFingerBindings, kPopupBindings, kBarBindings};
    // The begin and end come from two separate calls, which is valid only because both return the
    // same static list.
    all.insert(all.end(), StepBindings().begin(), StepBindings().end());
    return all;
}

void BindIslandControl(parts::PartContext& context, TutoTumblo& tutorial) {
    const layout::BuiltLayout* bar = context.FindLayout(kBarLayout);
    // Stays empty when there is no bar, so a missing bar and a missing button end in the same
    // error below.
    IslandControl island;
    if (bar != nullptr) {
        kBarBindings->Apply(island, *bar);
    }
    // Sized before the button is tested, so the list has entries for steps 0 and 1 even when the
    // button is missing. Step 0 keeps an empty one.
    tutorial.activeButton.assign(kBoardSteps, {});
    engine::ui::Button* button = island.button.get();
    if (button == nullptr) {
        engine::Log::Error("the board tutorial needs the island control of the board's bar");
        return;
    }
    tutorial.activeButton[kIslandStep] = button;
    // After the layout's own listener, which starts the change of screen (and stops every tween): the finger then
    // fades out under the loading overlay, and step 2 is left to the island.
    const engine::Ref<TutoTumblo> target = &tutorial;
    // Holds a Ref instead of a plain pointer and asks it on each click, so a click after the
    // tutorial is gone does nothing.
    button->onClick.AddListener([target] {
        if (TutoTumblo* shown = target.get()) {
            shown->TutoStepValidate(kIslandStep);
        }
    });
}

void BuildTutorial(parts::PartContext& context) {
    parts::Built& built = context.built;
    if (built.canvas == nullptr || built.safeArea == nullptr) {
        engine::Log::Error("the board tutorial needs the canvas and its safe area");
        return;
    }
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
        // Appended in step order: stepPosition[0] comes from TutoStepPosition0 and stepPosition[1]
        // from TutoStepPosition1.
        tutorial.stepPosition.push_back(place.place);
    }
    tutorial.main = built.main;
    BindIslandControl(context, tutorial);
    // Ties the popup's close operation to this tutorial, under the same name that TutoTumbloPart
    // lists for the part.
    context.operations.AddEach(engine::Ref<TutoTumblo>(&tutorial), {{kPopupClose, &TutoTumblo::IslandTutoPopupClose}});
    built.tutoTumblo = &tutorial;
}

} // namespace

parts::ScreenPart TutoTumbloPart() {
    return {"TutoTumblo", {{kFingerLayout, kPopupLayout}, AllBindings(), {kPopupClose}}, BuildTutorial};
}

} // namespace game::tutorial
