#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "game/data/game_data.h"
#include "game/data/player_data.h"
#include "game/services/analytics_manager.h"

namespace game::testing {

/// An analytics service whose start-up check succeeds at once and which keeps what it was sent.
class RecordingAnalytics final : public engine::platform::Analytics {
public:
    struct Event {
        std::string name;
        std::vector<engine::platform::AnalyticsParameter> parameters;
    };
    void CheckAndFixDependencies(CheckContinuation continuation) override {
        continuation(engine::platform::DependencyStatus::Available);
    }
    void LogEvent(std::string_view name, std::span<const engine::platform::AnalyticsParameter> parameters) override {
        events.push_back({std::string(name), {parameters.begin(), parameters.end()}});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : events) {
            names.push_back(event.name);
        }
        return names;
    }
    std::vector<Event> events;
};

/// A screen with the process-wide data and an analytics manager, on a fake clock. The player state is kept in
/// memory (no data folder), and the tuning data can be given floors.
class AppFixture : public ::testing::Test {
protected:
    AppFixture() : engine(std::make_unique<engine::FakeClock>(engine::TicksFromCivil(2027, 1, 1, 9, 0, 0))) {
        engine.RegisterScreen("Test", [](engine::Screen&) {});
        engine.LoadScreen("Test");
        screen().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>(analytics);
        EXPECT_EQ(content::FaultOf(playerData.LoadNewPlayer(TUMBLO_CONTENT_DIR)), std::nullopt);
    }

    engine::Screen& screen() { return *engine.screen(); }

    void LoadTuning(const std::string& json) { ASSERT_EQ(content::FaultOf(gameData.ParseTuning(json)), std::nullopt); }

    RecordingAnalytics analytics;
    Data::GameData gameData;
    Data::PlayerData playerData;
    engine::Engine engine;
};

} // namespace game::testing
