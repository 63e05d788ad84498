#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "game/data/game_data.h"
#include "game/data/player_data.h"
#include "game/services/analytics_manager.h"
#include "support/fake_analytics.h"
#include "support/result.h"

namespace game::testing {

/// A screen with the process-wide data and an analytics manager, on a fake clock. The player state is kept in
/// memory (no data folder), and the tuning data can be given floors.
class AppFixture : public ::testing::Test {
protected:
    AppFixture() : engine(std::make_unique<engine::FakeClock>(engine::TicksFromCivil(2027, 1, 1, 9, 0, 0))) {
        engine.RegisterScreen("Test", [](engine::Screen&) {});
        engine.LoadScreen("Test");
        screen().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>(analytics);
        EXPECT_TRUE(Succeeded(playerData.LoadNewPlayer(TUMBLO_CONTENT_DIR)));
    }

    engine::Screen& screen() { return *engine.screen(); }

    void LoadTuning(const std::string& json) { ASSERT_TRUE(Succeeded(gameData.ParseTuning(json))); }

    FakeAnalytics analytics;
    Data::GameData gameData;
    Data::PlayerData playerData;
    engine::Engine engine;
};

} // namespace game::testing
