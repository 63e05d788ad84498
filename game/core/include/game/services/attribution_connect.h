#pragma once

#include "engine/platform/attribution.h"
#include "engine/platform/settings.h"

namespace game {

/// Reports a start of the app to the attribution service, through its instance for the game's API key.
void AttributionConnect(engine::platform::Attribution& _attribution, const engine::platform::Settings& _settings);

} // namespace game
