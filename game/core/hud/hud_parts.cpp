/*
 * Builds the counters interface and declares it as two screen parts. MainPart creates the object
 * that carries the Main component; CountersPart creates the canvas, a safe area on it and the
 * "hud" layout, then binds the layout's number labels to that Main. The two meet in
 * `context.built`: BuildMain must have stored its pointer before BuildCounters dereferences it,
 * which the counters part states by needing the piece the main part gives.
 */
#include "game/hud/hud_parts.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/main.h"
#include "game/rewards/reward_popup.h"

namespace game::hud {
namespace {

const auto kMainBindings = layout::MakeBindings<Main>("Main", "hud",
                                                      {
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
    // Both anchors share one point, so sizeDelta is the rect's full size and not a margin around
    // it. With the pivot at the same top centre, the area hangs from the canvas's upper edge.
    safeRect.anchorMin = safeRect.anchorMax = {0.5f, 1.0f};
    safeRect.pivot = {0.5f, 1.0f};
    safeRect.sizeDelta = engine::ui::RectSizeOf(canvas);
    context.built.canvas = &canvas;
    context.built.safeArea = &safeArea;

    const layout::BuiltLayout& counters = context.BuildLayout("hud", &safeArea);
    // Registered before `context.Template` below asks for it by the same name. The lambda needs no
    // capture because the look is a constant at namespace scope.
    screen.RegisterTemplate(rewards::kInterfaceRewardPopupTemplate, [](engine::DisplayObject& copy) {
        rewards::BuildInterfaceRewardPopup(copy, kInterfaceRewardPopupLook);
    });
    Main& main = *context.built.main;
    kMainBindings->Apply(main, counters);
    main.rewardPopup = context.Template(rewards::kInterfaceRewardPopupTemplate);
}

void BuildMain(parts::PartContext& context) {
    context.built.main =
        &context.screen.CreateObject("Main").AddComponent<Main>(context.shared.gameData, context.shared.playerData);
}

} // namespace

parts::ScreenPart MainPart() {
    return {.name = "Main", .gives = {parts::pieces::kMain}, .build = BuildMain};
}

parts::ScreenPart CountersPart() {
    return {.name = "Counters",
            .contract = {{"hud"}, {kMainBindings}, {}},
            .needs = {parts::pieces::kMain},
            .gives = {parts::pieces::kCanvas, parts::pieces::kSafeArea,
                      parts::TemplatePiece(rewards::kInterfaceRewardPopupTemplate)},
            .build = BuildCounters};
}

} // namespace game::hud
