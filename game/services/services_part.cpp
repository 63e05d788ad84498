/*
 * The part's build step gives the analytics manager and the ad controller an object each and
 * records only the controller in context.built, as a plain pointer that is good while its object
 * lives.
 */
#include "game/services/services_part.h"

#include "game/services/analytics_manager.h"
#include "game/services/rewarded_ad_init.h"

namespace game::services {

parts::ScreenPart ServicesPart() {
    return {"Services", {}, [](parts::PartContext& context) {
                engine::Screen& screen = context.screen;
                screen.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>(context.shared.analytics);
                context.built.rewardedAdInit =
                    &screen.CreateObject("RewardedAdInit")
                         .AddComponent<RewardedAdInit>(context.shared.ads, context.shared.gameData);
            }};
}

} // namespace game::services
