/*
 * Builds the popup shown when the balls run out and describes it to the screen assembler as one
 * part. The tables of names tie layout nodes and operations to members of the popup, and the build
 * function adds the component to the layout's root, fills it through those tables and then passes
 * its address to the launcher and to the built set. The descriptor at the end lists the same
 * tables, so a name changed in one place holds for both.
 */
#include "game/balls/out_of_balls_part.h"

#include "game/balls/out_of_balls_popup.h"
#include "game/board/game.h"
#include "game/hud/main.h"
#include "game/rewards/reward_popup.h"

namespace game::balls {
namespace {

constexpr const char* kLayout = "out_of_balls_popup";
constexpr const char* kOpen = "OutOfBallsPopupOpen";
constexpr const char* kClose = "OutOfBallsPopupClose";
// Serves twice: as the layout node bound to the button and as the name of the operation that buys,
// so a rename must reach both.
constexpr const char* kBuy = "BuyBallsWithHard";

const auto kBindings =
    layout::MakeBindings<OutOfBallsPopup>("OutOfBallsPopup", kLayout,
                                          {
                                              {"OutOfBallsPopup", &OutOfBallsPopup::outOfBallsPopupCanvasGroup},
                                              {"BallsRefillText", &OutOfBallsPopup::ballsRefillText},
                                              {kBuy, &OutOfBallsPopup::hardButton},
                                          });

const auto kPlaces =
    layout::MakeBindings<ui::PopupPlaces>("OutOfBallsPopup", kLayout,
                                          {
                                              {"OutOfBallsPopupOpenPosition", &ui::PopupPlaces::openPosition},
                                              {"OutOfBallsPopupFinalPosition", &ui::PopupPlaces::finalPosition},
                                          });

const auto kOperations = layout::MakeOperations<OutOfBallsPopup>({
    {kOpen, &OutOfBallsPopup::OutOfBallsPopupOpen},
    {kClose, &OutOfBallsPopup::OutOfBallsPopupClose},
    {kBuy, &OutOfBallsPopup::BuyBallsWithHard},
});

void BuildOutOfBalls(parts::PartContext& context) {
    parts::Built& built = context.built;
    const layout::BuiltLayout& popupLayout = context.BuildLayout(kLayout, built.canvas);
    engine::DisplayObject* root = popupLayout.Find("OutOfBallsPopup");
    auto& popup = root->AddComponent<OutOfBallsPopup>(context.shared.gameData, context.shared.playerData);
    kBindings->Apply(popup, popupLayout);
    kPlaces->Apply(popup.places, popupLayout);
    popup.main = built.main;
    // The popup spawns a copy of this template at its final position after a refill, and skips
    // that step when the template is empty.
    popup.rewardPopup = context.Template(rewards::kInterfaceRewardPopupTemplate);
    // The launcher opens it when a tap finds no balls left.
    if (built.game != nullptr) {
        built.game->outOfBallsPopup = &popup;
    }
    // Registered through a handle, not the bare pointer.
    kOperations->AddTo(context.operations, engine::Ref<OutOfBallsPopup>(&popup));
    built.outOfBallsPopup = &popup;
}

} // namespace

parts::ScreenPart OutOfBallsPart() {
    using namespace parts::pieces;
    // The board stands under `uses` because the build step copes without a launcher; it takes the
    // canvas, the main controller and the reward template unchecked, so they are needs.
    return {.name = "OutOfBalls",
            .contract = {{kLayout}, {kBindings, kPlaces}, {kOperations}},
            .needs = {kCanvas, kMain, parts::TemplatePiece(rewards::kInterfaceRewardPopupTemplate)},
            .uses = {kBoard},
            .gives = {kOutOfBallsPopup},
            .build = BuildOutOfBalls};
}

} // namespace game::balls
