/*
 * Puts the ad and analytics services on a screen and connects them to the layouts. BuildServices
 * creates the service objects and publishes the RewardedAdInit pointer; GatherAdButtons later uses
 * that pointer to hand over the buttons found in the built layouts. RegisterAdBehaviours
 * separately lets layouts attach the ad button components by name.
 */
#include "game/services/services_part.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/services/analytics_manager.h"
#include "game/services/rewarded_ad_button.h"
#include "game/services/rewarded_ad_init.h"
#include "game/services/rewarded_button.h"

namespace game::services {
namespace {

constexpr const char* kShowAd = "ShowAd";

// The same table serves twice: ServicesPart names it in the contract and BuildServices binds it to
// the live component.
const auto kOperations = layout::MakeOperations<RewardedAdInit>({{kShowAd, &RewardedAdInit::ShowAd}});

void BuildServices(parts::PartContext& context) {
    engine::Screen& screen = context.screen;
    screen.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>(context.shared.analytics);
    auto& ads =
        screen.CreateObject("RewardedAdInit")
            .AddComponent<RewardedAdInit>(context.shared.ads, context.shared.gameData, context.shared.rewardedAdUnitId);
    // GatherAdButtons dereferences this pointer without a check, so it has to be set before the
    // finish step.
    context.built.rewardedAdInit = &ads;
    kOperations->AddTo(context.operations, engine::Ref<RewardedAdInit>(&ads));
}

// The screen's ad buttons are the buttons its layouts bind to "ShowAd", each with the label on or under it.
void GatherAdButtons(parts::PartContext& context) {
    RewardedAdInit* ads = context.built.rewardedAdInit;
    for (const layout::BuiltLayout& built : context.layouts()) {
        for (const layout::BuiltLayout::Button& entry : built.buttons) {
            if (layout::Operations::OperationOf(entry.object->name()) == kShowAd) {
                // Either entry may be null, for instance for a button with no label; ShowReady
                // tests both before use.
                ads->adButtons.push_back({entry.object->GetComponent<engine::ui::Button>(),
                                          entry.object->GetComponentInChildren<engine::ui::Label>(true)});
            }
        }
    }
}

} // namespace

parts::ScreenPart ServicesPart() {
    return {.name = "Services",
            .contract = {{}, {}, {kOperations}},
            .gives = {parts::pieces::kRewardedAdInit},
            .build = BuildServices,
            .finish = GatherAdButtons};
}

// The shared services are fetched through a function when an object gets the behaviour, not at
// registration, so each object sees the services current at that moment.
void RegisterAdBehaviours(layout::BehaviourCatalogue& behaviours, std::function<const parts::Shared&()> shared) {
    behaviours.Register("RewardedAdButton", [shared](engine::DisplayObject& object) {
        const parts::Shared& services = shared();
        object.AddComponent<RewardedAdButton>(services.ads, services.gameData, services.rewardedAdUnitId);
    });
    behaviours.Register("RewardedButton", [](engine::DisplayObject& object) { object.AddComponent<RewardedButton>(); });
}

} // namespace game::services
