/*
 * Describes the chest feature as a ScreenPart and builds it on a screen. ChestsPart states what
 * the part needs and gives. BuildChests registers the reward popup template, builds the popup
 * layout, has BuildController create and wire the ChestPopup, and last ties the operation names to
 * its methods. The binding tables match element names in the layouts to members, so a renamed
 * element has to change in both places.
 */
#include "game/chests/chests_part.h"

#include <memory>
#include <string>

#include "engine/ui/build.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/particle_effect.h"
#include "game/bingo/bingo_content.h"
#include "game/chests/chest_anim.h"
#include "game/chests/chest_popup.h"
#include "game/chests/chests_content.h"
#include "game/hud/main.h"
#include "game/rewards/reward_popup.h"

namespace game::chests {
namespace {

constexpr const char* kPopupLayout = "chest_popup";
constexpr const char* kBarLayout = "board_interface";
constexpr const char* kRewardPopupTemplate = "ChestRewardPopup";
constexpr const char* kOpen = "ChestPopupOpen";
constexpr const char* kClose = "ChestPopupClose";
// This name and kOpenSoft serve twice: as operation names and, in kPopupBindings, as the element
// names of the two price buttons.
constexpr const char* kOpenKey = "ChestOpenKey";
constexpr const char* kOpenSoft = "ChestOpenSoft";
constexpr const char* kRecapOpen = "ChestRecapOpen";
constexpr const char* kRecapClose = "ChestRecapClose";
constexpr const char* kNext = "NextChest";

// Fills the motion member inside ChestPopup and not the controller itself, from the same layout as
// kPopupBindings.
const auto kMotionBindings =
    layout::MakeBindings<ui::PopupMotion>("ChestPopup", kPopupLayout,
                                          {
                                              {"ChestPopup", &ui::PopupMotion::group},
                                              {"ChestPopupOpenPosition", &ui::PopupMotion::openPosition},
                                              {"ChestPopupFinalPosition", &ui::PopupMotion::finalPosition},
                                          });

// An element may appear more than once: ChestClosed and ChestOpen are bound both as opacity group,
// for the fades, and as display object, for scaling and placing. ChestRecap is bound in the same
// two ways.
const auto kPopupBindings = layout::MakeBindings<ChestPopup>("ChestPopup", kPopupLayout,
                                                             {
                                                                 {kOpenSoft, &ChestPopup::softButton},
                                                                 {kOpenKey, &ChestPopup::keyButton},
                                                                 {"ChestSoftButtonText", &ChestPopup::softButtonText},
                                                                 {"ChestKeyButtonText", &ChestPopup::keyButtonText},
                                                                 {"ChestClosedImage", &ChestPopup::chestClosedImage},
                                                                 {"ChestOpenImage", &ChestPopup::chestOpenImage},
                                                                 {"ChestClosed", &ChestPopup::chestClosedCanvasGroup},
                                                                 {"ChestOpen", &ChestPopup::chestOpenCanvasGroup},
                                                                 {"ChestClosed", &ChestPopup::chestClosedObject},
                                                                 {"ChestOpen", &ChestPopup::chestOpenObject},
                                                                 {"ChestHardValueBrief", &ChestPopup::hardValueBrief},
                                                                 {"ChestRecap", &ChestPopup::chestRecap},
                                                                 {"ChestRecap", &ChestPopup::chestRecapCanvasGroup},
                                                                 {"ChestConfetti", &ChestPopup::confetti},
                                                             });

// These elements belong to the board's layout, so SetChest and Update of ChestPopup also change
// pictures and a key count outside the popup.
const auto kBarBindings =
    layout::MakeBindings<ChestPopup>("ChestPopup", kBarLayout,
                                     {
                                         {"ChestBottomUI", &ChestPopup::chestBottomUI},
                                         {"ChestBottomUIShadow", &ChestPopup::chestBottomUIShadow},
                                         {"ChestKeysText", &ChestPopup::keysHeldText},
                                     });

// The interface reward popup, at the chest's size: a peak scale of 3.5 gives a flare as wide as the chest.
const rewards::RewardPopupLook kChestRewardPopupLook{"popup/flare", 120.0f, 70.0f, 60.0f};

// Adds one emitter per entry of the confetti list; an empty list leaves an object that plays
// nothing. The settings come from the bingo content, which is why ChestsPart lists that content
// too.
void AddConfetti(engine::DisplayObject& confetti, const bingo::CelebrationContent& celebration) {
    confetti.SetLocalScale({celebration.confettiScale, celebration.confettiScale, celebration.confettiScale});
    for (const engine::ui::ParticleSettings& settings : celebration.confetti) {
        confetti.AddComponent<engine::ui::ParticleEffect>().settings = settings;
    }
}

ChestPopup& BuildController(parts::PartContext& context, const layout::BuiltLayout& popup,
                            const ChestsContent& content) {
    // The popup layout must contain an element of this name, as root is used without a test.
    engine::DisplayObject* root = popup.Find("ChestPopup");
    auto& controller = root->AddComponent<ChestPopup>(context.shared.playerData);
    // The bindings are applied before the steps below, which read chestClosedObject and confetti,
    // two members that kPopupBindings fills.
    kMotionBindings->Apply(controller.motion, popup);
    kPopupBindings->Apply(controller, popup);
    kBarBindings->Apply(controller, context.Layout(kBarLayout));
    if (engine::DisplayObject* closed = controller.chestClosedObject.get()) {
        // The shake sits on the closed chest alone. ChestPopup's Start turns it off until the
        // popup opens.
        controller.chestAnim = &closed->AddComponent<ChestAnim>();
    }
    controller.main = context.built.main;
    controller.chests = content.chests;
    controller.rewardPopup = context.Template(kRewardPopupTemplate);
    if (engine::DisplayObject* confetti = controller.confetti.get()) {
        AddConfetti(*confetti, context.Content(bingo::kBingoContent).celebration);
    }
    return controller;
}

const auto kOperations = layout::MakeOperations<ChestPopup>({
    {kOpen, &ChestPopup::ChestPopupOpen},
    {kClose, &ChestPopup::ChestPopupClose},
    {kOpenKey, &ChestPopup::ChestOpenKey},
    {kOpenSoft, &ChestPopup::ChestOpenSoft},
    {kRecapOpen, &ChestPopup::ChestRecapOpen},
    {kRecapClose, &ChestPopup::ChestRecapClose},
    {kNext, &ChestPopup::NextChest},
});

void BuildChests(parts::PartContext& context) {
    // Registered before BuildController runs, because that function fetches the template by this
    // name for the controller's rewardPopup.
    context.screen.RegisterTemplate(kRewardPopupTemplate, [](engine::DisplayObject& copy) {
        rewards::BuildInterfaceRewardPopup(copy, kChestRewardPopupLook);
    });
    const layout::BuiltLayout& popup = context.BuildLayout(kPopupLayout, context.built.canvas);
    ChestPopup& controller = BuildController(context, popup, context.Content(kChestsContent));
    kOperations->AddTo(context.operations, engine::Ref<ChestPopup>(&controller));
}

} // namespace

parts::ScreenPart ChestsPart() {
    // The content entry lists both contents that the build reads, needs covers the canvas and main
    // taken from context.built, and gives names the template registered in BuildChests. A new
    // dependency of the build has to be added here as well.
    return {.name = "Chests",
            .contract = {{kPopupLayout}, {kMotionBindings, kPopupBindings, kBarBindings}, {kOperations}},
            .content = {&kChestsContent, &bingo::kBingoContent},
            .needs = {parts::pieces::kCanvas, parts::pieces::kMain},
            .gives = {parts::TemplatePiece(kRewardPopupTemplate)},
            .build = BuildChests};
}

} // namespace game::chests
