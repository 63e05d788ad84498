/*
 * Lays the base of a screen: one part creates the Main component, the other the canvas, the safe
 * area and the counters inside it. Main has to be built first, because the counters are bound to
 * it only if it is already in context.built. The canvas and the safe area are published there too,
 * as parents for the layouts of other parts.
 */
#include "game/hud/hud_parts.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/main.h"
#include "game/rewards/reward_popup.h"

namespace game::hud {
namespace {

const auto kMainBindings =
    std::make_shared<const layout::Bindings<Main>>("Main", "hud",
                                                   std::initializer_list<layout::Bindings<Main>::Entry>{
                                                       {"BallsNumberText", &Main::ballsNumberText},
                                                       {"SoftCurrencyNumberText", &Main::softCurrencyNumberText},
                                                       {"HardCurrencyNumberText", &Main::hardCurrencyNumberText},
                                                       {"FruitsNumberText", &Main::fruitsNumberText},
                                                   });

// Pay-outs shown on the interface, in canvas units: a flare behind a "+amount" a player reads from arm's length.
const rewards::RewardPopupLook kInterfaceRewardPopupLook{"popup/flare", 320.0f, 140.0f, 110.0f};

void BuildCounters(parts::PartContext& context) {
    engine::Screen& screen = context.screen;
    engine::DisplayObject& canvas = screen.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    engine::DisplayObject& safeArea = screen.CreateObject("SafeArea", &canvas);
    auto& safeRect = safeArea.AddComponent<engine::ui::RectTransform>();
    // Both anchors and the pivot sit at the middle of the top edge, so the area hangs from the top
    // of the canvas. As the anchors coincide, sizeDelta is the whole size, and the area starts out
    // as large as the canvas.
    safeRect.anchorMin = safeRect.anchorMax = {0.5f, 1.0f};
    safeRect.pivot = {0.5f, 1.0f};
    safeRect.sizeDelta = engine::ui::RectSizeOf(canvas);
    context.built.canvas = &canvas;
    context.built.safeArea = &safeArea;

    const layout::BuiltLayout& counters = context.BuildLayout("hud", &safeArea);
    screen.RegisterTemplate(rewards::kInterfaceRewardPopupTemplate, [](engine::DisplayObject& copy) {
        rewards::BuildInterfaceRewardPopup(copy, kInterfaceRewardPopupLook);
    });
    // Without a Main the canvas, the counters' layout and the template still exist, but the labels
    // are bound to nothing. Main receives the template's name, not an object, so the name must be
    // the one registered above.
    if (Main* main = context.built.main) {
        kMainBindings->Apply(*main, counters);
        main->rewardPopup = rewards::kInterfaceRewardPopupTemplate;
    }
}

} // namespace

parts::ScreenPart MainPart() {
    return {"Main", {}, [](parts::PartContext& context) {
                context.built.main = &context.screen.CreateObject("Main").AddComponent<Main>(context.shared.gameData,
                                                                                             context.shared.playerData);
            }};
}

parts::ScreenPart CountersPart() {
    return {"Counters", {{"hud"}, {kMainBindings}, {}}, BuildCounters};
}

} // namespace game::hud
