#pragma once

#include <functional>

#include "game/layout/behaviour_catalogue.h"
#include "game/parts/screen_part.h"

namespace game::services {

/// The screen's analytics manager and rewarded-ad controller, which hear their services while the screen lives, and
/// the operation "ShowAd" of the screen's ad buttons.
parts::ScreenPart ServicesPart();

/// Lets layouts attach the ad behaviours to their objects by name: "RewardedAdButton" (a button with its own
/// rewarded-ad controller, on the services `shared` gives when a screen is built) and the marker "RewardedButton".
void RegisterAdBehaviours(layout::BehaviourCatalogue& behaviours, std::function<const parts::Shared&()> shared);

} // namespace game::services
