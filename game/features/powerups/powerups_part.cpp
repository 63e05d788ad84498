/*
 * Assembles the power-ups of a board screen from two layouts, one with the button and its
 * countdown, one with the popup. The binding tables tie layout names to fields, and the operations
 * table ties button names to calls on the popup. BuildPowerUps creates the controller, the popup
 * and the hint in that order, because each later one points to those before it. PowerUpsPart
 * declares the layouts, tables, content and pieces that this work relies on.
 */
#include "game/powerups/powerups_part.h"

#include "engine/ui/opacity_group.h"
#include "game/bingo/bingo_trigger.h"
#include "game/bingo/grid.h"
#include "game/board/board_context.h"
#include "game/board/cones.h"
#include "game/board/game.h"
#include "game/fitting/screen_manager.h"
#include "game/hud/main.h"
#include "game/powerups/power_up_hint.h"
#include "game/powerups/power_up_popup.h"
#include "game/powerups/power_ups.h"
#include "game/powerups/powerups_content.h"

namespace game::powerups {
namespace {

constexpr const char* kButtonLayout = "powerups";
constexpr const char* kPopupLayout = "powerup_popup";
constexpr const char* kOpen = "PowerUpPopupOpen";
constexpr const char* kClose = "PowerUpPopupClose";
constexpr const char* kFree = "popupFreeButton";
constexpr const char* kShowAd = "ShowAd";

// One layout name may feed several fields: PowerUpPopupOpen supplies the object that slides, the
// image that is greyed and the button that is switched off.
const auto kButtonBindings =
    layout::MakeBindings<PowerUps>("PowerUps", kButtonLayout,
                                   {
                                       {kOpen, &PowerUps::powerUpButtonObject},
                                       {kOpen, &PowerUps::powerUpButtonImage},
                                       {kOpen, &PowerUps::powerUpButton},
                                       {"PowerUpTimer", &PowerUps::timerObject},
                                       {"PowerUpTimerText", &PowerUps::timerText},
                                       {"PowerUpButtonHiddenPosition", &PowerUps::powerUpButtonHiddenPosition},
                                       {"PowerUpButtonVisiblePosition", &PowerUps::powerUpButtonVisiblePosition},
                                       {"BombPosition", &PowerUps::bombPosition},
                                   });

// The hint is drawn in the button's layout, so it is bound from there and not from the popup's.
const auto kHintBindings =
    layout::MakeBindings<PowerUpHint>("PowerUpHint", kButtonLayout, {{"PowerUpHint", &PowerUpHint::hint}});

// A second table for PowerUps, whose fields are spread over both layouts; the controller is
// complete only when this one and kButtonBindings have been applied. The free button is bound
// twice, as an object to show or hide and as a button that receives the effect's listeners.
const auto kOfferBindings = layout::MakeBindings<PowerUps>("PowerUps", kPopupLayout,
                                                           {
                                                               {"PowerUpPopupTitle", &PowerUps::popupName},
                                                               {"PowerUpPopupDescription", &PowerUps::popupDescription},
                                                               {"PowerUpPopupIcon", &PowerUps::popupIcon},
                                                               {kFree, &PowerUps::popupFreeButton},
                                                               {kFree, &PowerUps::popupFreeButtonObject},
                                                               {kShowAd, &PowerUps::popupRewardedButtonObject},
                                                           });

// ShowAd is bound here as a button, for the ad status, while kOfferBindings binds it as an object,
// which PowerUps hides for a free offer.
const auto kPopupBindings =
    layout::MakeBindings<PowerUpPopup>("PowerUpPopup", kPopupLayout,
                                       {
                                           {"PowerUpPopup", &PowerUpPopup::powerupPopupCanvasGroup},
                                           {"PowerUpPopupOpenPosition", &PowerUpPopup::openPosition},
                                           {"PowerUpPopupFinalPosition", &PowerUpPopup::finalPosition},
                                           {kShowAd, &PowerUpPopup::videoButton},
                                           {"ShowAdText", &PowerUpPopup::videoButtonText},
                                       });

// Puts the controller on the game's own object and fills it from both layouts, the pieces already
// built, the content and the templates. The fields are set here, after AddComponent, so the
// constructor cannot count on them.
PowerUps& BuildController(parts::PartContext& context, const layout::BuiltLayout& button,
                          const layout::BuiltLayout& popup) {
    const parts::Built& built = context.built;
    auto& powerUps = built.game->object().AddComponent<PowerUps>(context.shared.gameData, context.shared.playerData);
    kButtonBindings->Apply(powerUps, button);
    kOfferBindings->Apply(powerUps, popup);
    powerUps.cones = built.cones;
    powerUps.grid = built.grid;
    powerUps.bingoTrigger = built.bingoTrigger;
    powerUps.main = built.main;
    powerUps.screenManager = built.screenManager;
    powerUps.powerUps = context.Content(kPowerUpsContent).powerUps;
    // The spawn marker may be absent; Cascade then drops its balls around the origin.
    if (built.spawnPosition != nullptr) {
        powerUps.spawnPosition = built.spawnPosition->handle();
    }
    powerUps.rewardPopup = context.Template(board::kRewardPopupTemplate);
    powerUps.ball = context.Template(board::kBallTemplate);
    // The launcher spends the pinballs.
    built.game->powerUps = &powerUps;
    return powerUps;
}

// The component sits on the popup's root, the object that its motion opens and closes. It needs
// the finished controller, from which it takes the action each time it opens.
PowerUpPopup& BuildPopup(parts::PartContext& context, const layout::BuiltLayout& popup, PowerUps& powerUps) {
    engine::DisplayObject* root = popup.Find("PowerUpPopup");
    auto& controller = root->AddComponent<PowerUpPopup>(context.shared.gameData, context.shared.ads);
    kPopupBindings->Apply(controller, popup);
    controller.main = context.built.main;
    controller.powerUps = &powerUps;
    controller.rewardedAdUnitId = context.shared.rewardedAdUnitId;
    return controller;
}

// The one-more-number offer of the number draw is made in the same popup, with its own texts.
void OfferOneMoreNumberIn(bingo::BingoTrigger& trigger, PowerUpPopup& popup, const PowerUps& powerUps) {
    // These are the very labels and icon that PowerUps fills, so they must be bound before they
    // are passed on. Whichever offer writes last is the one seen, which is why opening from the
    // button writes the prepared power-up again.
    trigger.oneMoreBall = &popup;
    trigger.powerUpPopupTitle = powerUps.popupName;
    trigger.powerUpPopupExplanation = powerUps.popupDescription;
    trigger.powerUpPopupIcon = powerUps.popupIcon;
}

const auto kOperations = layout::MakeOperations<PowerUpPopup>({
    {kOpen,
     [](PowerUpPopup& popup, const std::string&) {
         // Must come before the popup opens, or it could open with the texts of the
         // one-more-number offer.
         if (PowerUps* offer = popup.powerUps.get()) {
             offer->ShowPreparedPowerUp();
         }
         popup.PowerUpPopupOpen();
     }},
    // Taking a free power-up closes the popup first; its run-time listeners then run the effect.
    {kClose, &PowerUpPopup::PowerUpPopupClose},
    {kFree, &PowerUpPopup::PowerUpPopupClose},
});

void BuildPowerUps(parts::PartContext& context) {
    const parts::Built& built = context.built;
    const layout::BuiltLayout& button = context.BuildLayout(kButtonLayout, built.safeArea);
    const layout::BuiltLayout& popup = context.BuildLayout(kPopupLayout, built.canvas);
    PowerUps& powerUps = BuildController(context, button, popup);
    PowerUpPopup& offer = BuildPopup(context, popup, powerUps);
    OfferOneMoreNumberIn(*built.bingoTrigger, offer, powerUps);
    kOperations->AddTo(context.operations, engine::Ref<PowerUpPopup>(&offer));
    // The hint's component gets an object of its own, apart from the hint it shows, since
    // PowerUpHint switches that one off in Start and again after the fade.
    auto& hint = context.screen.CreateObject("PowerUpHintShower").AddComponent<PowerUpHint>();
    kHintBindings->Apply(hint, button);
    hint.powerUps = &powerUps;
    hint.popup = &offer;
    hint.hintsFile = context.shared.hintsFile;
    // Published last, when both are bound and linked, for whatever is built afterwards.
    context.built.powerUps = &powerUps;
    context.built.powerUpPopup = &offer;
}

} // namespace

parts::ScreenPart PowerUpsPart() {
    using namespace parts::pieces;
    // The contract names each layout, binding table and operation table used above, and needs
    // names the pieces and templates that the builders read from the context. A change to the
    // builders has to be matched here.
    return {.name = "PowerUps",
            .contract = {{kButtonLayout, kPopupLayout},
                         {kButtonBindings, kOfferBindings, kPopupBindings, kHintBindings},
                         {kOperations}},
            .content = {&kPowerUpsContent},
            .needs = {kBoard, kBingo, kMain, kScreenManager, kSafeArea, kCanvas,
                      parts::TemplatePiece(board::kBallTemplate), parts::TemplatePiece(board::kRewardPopupTemplate)},
            .gives = {kPowerUps},
            .build = BuildPowerUps};
}

} // namespace game::powerups
