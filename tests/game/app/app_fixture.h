#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "game/data/game_data.h"
#include "game/data/player_data.h"
#include "game/services/analytics_manager.h"
#include "support/fake_analytics.h"

namespace game::testing {

/// A screen with the process-wide data and an analytics manager, on a fake clock. The player state is kept in
/// memory (no data folder), and the tuning data can be given floors.
class AppFixture : public ::testing::Test {
protected:
    AppFixture() : engine(std::make_unique<engine::FakeClock>(engine::TicksFromCivil(2027, 1, 1, 9, 0, 0))) {
        engine.RegisterScreen("Test", [](engine::Screen&) {});
        engine.LoadScreen("Test");
        screen().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>(analytics);
        EXPECT_EQ(playerData.LoadNewPlayer(std::filesystem::path(TUMBLO_CONTENT_DIR) / "newplayer.json"), std::nullopt);
    }

    engine::Screen& screen() { return *engine.screen(); }

    void LoadTuning(const std::string& json) {
        // Tests run as parallel processes, whose objects may share addresses: the process id keeps files apart.
        const auto file = std::filesystem::temp_directory_path() / ("tuning-" + std::to_string(::getpid()) + ".json");
        std::ofstream(file) << json;
        ASSERT_EQ(gameData.LoadFrom(file), std::nullopt);
        std::filesystem::remove(file);
    }

    FakeAnalytics analytics;
    Data::GameData gameData;
    Data::PlayerData playerData;
    engine::Engine engine;
};

} // namespace game::testing
