/*
 * Builds the out-of-balls popup from its layout and connects it to the rest of the screen. The
 * part declares its layout, bindings and operation names up front; the build step then creates the
 * component, fills it through those same bindings, registers its operations and publishes it in
 * the context.
 */
#include "game/balls/out_of_balls_part.h"

#include "engine/core/log.h"
#include "game/balls/out_of_balls_popup.h"
#include "game/board/game.h"
#include "game/hud/main.h"
#include "game/rewards/reward_popup.h"

namespace game::balls {
namespace {

using layout::Bindings;

constexpr const char* kLayout = "out_of_balls_popup";
constexpr const char* kOpen = "OutOfBallsPopupOpen";
constexpr const char* kClose = "OutOfBallsPopupClose";
// Used twice: as the name of the layout object bound to `hardButton` and as the name of the
// operation, so changing it affects both.
constexpr const char* kBuy = "BuyBallsWithHard";

const auto kBindings = std::make_shared<const Bindings<OutOfBallsPopup>>(
    "OutOfBallsPopup", kLayout,
    std::initializer_list<Bindings<OutOfBallsPopup>::Entry>{
        {"OutOfBallsPopup", &OutOfBallsPopup::outOfBallsPopupCanvasGroup},
        {"BallsRefillText", &OutOfBallsPopup::ballsRefillText},
        {kBuy, &OutOfBallsPopup::hardButton},
    });

const auto kPlaces = std::make_shared<const Bindings<ui::PopupPlaces>>(
    "OutOfBallsPopup", kLayout,
    std::initializer_list<Bindings<ui::PopupPlaces>::Entry>{
        {"OutOfBallsPopupOpenPosition", &ui::PopupPlaces::openPosition},
        {"OutOfBallsPopupFinalPosition", &ui::PopupPlaces::finalPosition},
    });

void AddOperations(parts::PartContext& context, OutOfBallsPopup& popup) {
    const engine::Ref<OutOfBallsPopup> shown = &popup;
    context.operations.AddEach(shown, {
                                          {kOpen, &OutOfBallsPopup::OutOfBallsPopupOpen},
                                          {kClose, &OutOfBallsPopup::OutOfBallsPopupClose},
                                          {kBuy, &OutOfBallsPopup::BuyBallsWithHard},
                                      });
}

void BuildOutOfBalls(parts::PartContext& context) {
    parts::Built& built = context.built;
    // Without a canvas the popup is left out: no operations are registered and
    // `built.outOfBallsPopup` is not set.
    if (built.canvas == nullptr) {
        engine::Log::Error("the out-of-balls popup needs the canvas");
        return;
    }
    const layout::BuiltLayout& popupLayout = context.BuildLayout(kLayout, built.canvas);
    engine::DisplayObject* root = popupLayout.Find("OutOfBallsPopup");
    // A behaviour's wake-up step runs inside AddComponent, before the bindings below are applied,
    // so it cannot use the bound fields.
    auto& popup = root->AddComponent<OutOfBallsPopup>(context.shared.gameData, context.shared.playerData);
    kBindings->Apply(popup, popupLayout);
    kPlaces->Apply(popup.places, popupLayout);
    popup.main = built.main;
    popup.rewardPopup = rewards::kInterfaceRewardPopupTemplate;
    // The launcher opens it when a tap finds no balls left.
    if (built.board.game != nullptr) {
        // Skipped on a screen without a board, such as the island, where the popup is still built
        // and its operations still work by name.
        built.board.game->outOfBallsPopup = &popup;
    }
    AddOperations(context, popup);
    built.outOfBallsPopup = &popup;
}

} // namespace

parts::ScreenPart OutOfBallsPart() {
    // The operation names here repeat those in AddOperations; a new operation has to be added in
    // both places.
    return {"OutOfBalls", {{kLayout}, {kBindings, kPlaces}, {kOpen, kClose, kBuy}}, BuildOutOfBalls};
}

} // namespace game::balls
