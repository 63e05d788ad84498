/*
 * Builds the power-up button, the offer popup and their controllers, and declares what these need
 * of the two layouts. PowerUpsPart pairs that contract with BuildPowerUps, which builds both
 * layouts, attaches the controllers, applies the bindings and registers the operations. The build
 * step reads the board, the bingo, the canvas and Main from the context, so the parts that store
 * them must come earlier in the list. It stores its two controllers there for the parts after it.
 */
#include "game/powerups/powerups_part.h"

#include "engine/core/log.h"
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

using layout::Bindings;

constexpr const char* kButtonLayout = "powerups";
constexpr const char* kPopupLayout = "powerup_popup";
// Button names double as operation names: the bindings look up kOpen and kFree as nodes, and
// AddOperations registers them as operations, so a rename must reach the layout files too.
constexpr const char* kOpen = "PowerUpPopupOpen";
constexpr const char* kClose = "PowerUpPopupClose";
constexpr const char* kFree = "popupFreeButton";
// Only bound here, not registered as an operation: CheckButtons accepts a button of this name only
// when another part's contract lists it.
constexpr const char* kShowAd = "ShowAd";

const auto kButtonBindings = std::make_shared<const Bindings<PowerUps>>(
    "PowerUps", kButtonLayout,
    std::initializer_list<Bindings<PowerUps>::Entry>{
        {kOpen, &PowerUps::powerUpButtonObject},
        {kOpen, &PowerUps::powerUpButtonImage},
        {kOpen, &PowerUps::powerUpButton},
        {"PowerUpTimer", &PowerUps::timerObject},
        {"PowerUpTimerText", &PowerUps::timerText},
        {"PowerUpButtonHiddenPosition", &PowerUps::powerUpButtonHiddenPosition},
        {"PowerUpButtonVisiblePosition", &PowerUps::powerUpButtonVisiblePosition},
        {"BombPosition", &PowerUps::bombPosition},
    });

const auto kHintBindings = std::make_shared<const Bindings<PowerUpHint>>(
    "PowerUpHint", kButtonLayout,
    std::initializer_list<Bindings<PowerUpHint>::Entry>{{"PowerUpHint", &PowerUpHint::hint}});

// A second table for the same controller, because a Bindings object names one layout and PowerUps
// takes fields from both.
const auto kOfferBindings =
    std::make_shared<const Bindings<PowerUps>>("PowerUps", kPopupLayout,
                                               std::initializer_list<Bindings<PowerUps>::Entry>{
                                                   {"PowerUpPopupTitle", &PowerUps::popupName},
                                                   {"PowerUpPopupDescription", &PowerUps::popupDescription},
                                                   {"PowerUpPopupIcon", &PowerUps::popupIcon},
                                                   {kFree, &PowerUps::popupFreeButton},
                                                   {kFree, &PowerUps::popupFreeButtonObject},
                                                   {kShowAd, &PowerUps::popupRewardedButtonObject},
                                               });

const auto kPopupBindings =
    std::make_shared<const Bindings<PowerUpPopup>>("PowerUpPopup", kPopupLayout,
                                                   std::initializer_list<Bindings<PowerUpPopup>::Entry>{
                                                       {"PowerUpPopup", &PowerUpPopup::powerupPopupCanvasGroup},
                                                       {"PowerUpPopupOpenPosition", &PowerUpPopup::openPosition},
                                                       {"PowerUpPopupFinalPosition", &PowerUpPopup::finalPosition},
                                                       {kShowAd, &PowerUpPopup::videoButton},
                                                       {"ShowAdText", &PowerUpPopup::videoButtonText},
                                                   });

PowerUps& BuildController(parts::PartContext& context, const layout::BuiltLayout& button,
                          const layout::BuiltLayout& popup) {
    const parts::Built& built = context.built;
    auto& powerUps =
        built.board.game->object().AddComponent<PowerUps>(context.shared.gameData, context.shared.playerData);
    kButtonBindings->Apply(powerUps, button);
    kOfferBindings->Apply(powerUps, popup);
    powerUps.cones = built.board.cones;
    powerUps.grid = built.bingo.grid;
    powerUps.bingoTrigger = built.bingo.bingoTrigger;
    powerUps.main = built.main;
    powerUps.screenManager = built.screenManager;
    // The content pointer needs no test here, because BuildPowerUps returns early when it is null.
    powerUps.powerUps = context.shared.powerUpsContent->powerUps;
    // This one is tested because handle() is called on it; the fields above take their pointers as
    // they are.
    if (built.board.spawnPosition != nullptr) {
        powerUps.spawnPosition = built.board.spawnPosition->handle();
    }
    powerUps.rewardPopup = board::kRewardPopupTemplate;
    powerUps.ball = board::kBallTemplate;
    // The launcher spends the pinballs.
    built.board.game->powerUps = &powerUps;
    return powerUps;
}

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
void OfferOneMoreNumberIn(bingo::BingoTrigger* trigger, PowerUpPopup& popup, const PowerUps& powerUps) {
    if (trigger == nullptr) {
        return;
    }
    // BuildController must have applied kOfferBindings before this, or the title, description and
    // icon taken here would still be unset.
    trigger->oneMoreBall = &popup;
    trigger->powerUpPopupTitle = powerUps.popupName;
    trigger->powerUpPopupExplanation = powerUps.popupDescription;
    trigger->powerUpPopupIcon = powerUps.popupIcon;
}

void AddOperations(parts::PartContext& context, PowerUps& powerUps, PowerUpPopup& popup) {
    // The handlers stay in the table after this call and may outlast the controllers, so they hold
    // Refs and test them on each click.
    const engine::Ref<PowerUps> cycle = &powerUps;
    const engine::Ref<PowerUpPopup> shown = &popup;
    context.operations.Add(kOpen, [cycle, shown](const std::string&) {
        if (PowerUps* offer = cycle.get()) {
            // This runs before the popup opens, because PowerUpPopupOpen reads `rewardedAction`
            // from PowerUps; an action set afterwards would miss this offer.
            offer->ShowPreparedPowerUp();
        }
        if (PowerUpPopup* opened = shown.get()) {
            opened->PowerUpPopupOpen();
        }
    });
    // Taking a free power-up closes the popup first; its run-time listeners then run the effect.
    for (const char* closing : {kClose, kFree}) {
        context.operations.Add(closing, [shown](const std::string&) {
            if (PowerUpPopup* opened = shown.get()) {
                opened->PowerUpPopupClose();
            }
        });
    }
}

void BuildPowerUps(parts::PartContext& context) {
    const parts::Built& built = context.built;
    // On this return nothing is built and both controller pointers in the context stay as they
    // were, null by default, so later parts must test them. The bingo trigger is optional and not
    // tested here.
    if (built.board.game == nullptr || context.shared.powerUpsContent == nullptr || built.canvas == nullptr) {
        engine::Log::Error("the power-ups need the board, their content and the canvas");
        return;
    }
    // This reference survives the next BuildLayout call because the context keeps its layouts in a
    // deque.
    const layout::BuiltLayout& button = context.BuildLayout(kButtonLayout, built.safeArea);
    const layout::BuiltLayout& popup = context.BuildLayout(kPopupLayout, built.canvas);
    // The order matters from here: the popup takes a pointer to the finished PowerUps, and the
    // hint takes both.
    PowerUps& powerUps = BuildController(context, button, popup);
    PowerUpPopup& offer = BuildPopup(context, popup, powerUps);
    OfferOneMoreNumberIn(built.bingo.bingoTrigger, offer, powerUps);
    AddOperations(context, powerUps, offer);
    auto& hint = context.screen.CreateObject("PowerUpHintShower").AddComponent<PowerUpHint>();
    kHintBindings->Apply(hint, button);
    hint.powerUps = &powerUps;
    hint.popup = &offer;
    hint.hintsFile = context.shared.hintsFile;
    context.built.powerUps = &powerUps;
    context.built.powerUpPopup = &offer;
}

} // namespace

// The contract lists the layouts, the bindings and the operations. Keep the operations equal to
// those AddOperations registers: a name listed but never added passes the check at start, yet
// BuildParts then cannot bind its button and logs an error.
parts::ScreenPart PowerUpsPart() {
    return {"PowerUps",
            {{kButtonLayout, kPopupLayout},
             {kButtonBindings, kOfferBindings, kPopupBindings, kHintBindings},
             {kOpen, kClose, kFree}},
            BuildPowerUps};
}

} // namespace game::powerups
