/*
 * Answers initialisation with a debug log line and nothing else.
 */
#include "engine/platform/second_analytics.h"

#include "engine/core/log.h"

namespace engine::platform {

void LocalSecondAnalytics::Initialise() {
    Log::Debug("second analytics: initialise");
}

} // namespace engine::platform
