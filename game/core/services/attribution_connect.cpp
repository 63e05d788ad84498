/*
 * Reveals the API key from the settings and connects the attribution service with it.
 */
#include "game/services/attribution_connect.h"

namespace game {

void AttributionConnect(engine::platform::Attribution& _attribution, const engine::platform::Settings& _settings) {
    _attribution.Instance(_settings.attributionApiKey.Reveal()).Connect();
}

} // namespace game
