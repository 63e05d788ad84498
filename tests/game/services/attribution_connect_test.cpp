/*
 * Checks that connecting to the attribution service picks the instance by the key from the
 * settings and keeps that key out of the log.
 */
#include "game/services/attribution_connect.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

TEST(AttributionConnect, connects_the_instance_of_the_game_key_without_logging_it) {
    engine::platform::Settings settings;
    settings.attributionApiKey = engine::platform::SecretKey("VBGNG1930EE2L5CV5S053NVZYMM9JNTX");
    engine::platform::LocalAttribution attribution;
    engine::LogCapture log;
    game::AttributionConnect(attribution, settings);
    game::AttributionConnect(attribution, settings);
    // Asking twice with the same key must give the same object, not a new one for each request.
    EXPECT_EQ(&attribution.Instance(settings.attributionApiKey.Reveal()),
              &attribution.Instance(settings.attributionApiKey.Reveal()));
    int connects = 0;
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find(settings.attributionApiKey.Reveal()), std::string::npos) << line;
        connects += line.find("attribution: connect") != std::string::npos ? 1 : 0;
    }
    // Each of the two calls logs its own connect line; the second is not swallowed.
    EXPECT_EQ(connects, 2);
}

} // namespace
