/*
 * Checks when analytics events leave the game, given that the service must first pass a start-up
 * check. The game's event functions take no manager: they reach whichever one is current, which
 * queues events until its own check ends and then sends them or drops them. Most tests hold the
 * check back and end it by hand, so they can log events before, after, without a manager, or while
 * the check ends on another thread. A table then pins the name and parameters of the events, and
 * the last test runs the local service through to its file.
 */
#include "game/services/analytics_manager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <latch>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/local_analytics.h"
#include "engine/platform/local_services.h"
#include "game/data/reward_kinds.h"
#include "game/services/analytics_events.h"
#include "support/fake_analytics.h"

namespace {

using engine::platform::AnalyticsParameter;
using engine::platform::DependencyStatus;
using engine::platform::SentEvent;
using game::AnalyticsManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using FakeAnalytics = game::testing::FakeAnalytics;

class AnalyticsManagerTest : public ::testing::Test {
protected:
    // Loading "Tumblo" creates a manager and points `manager_` at it, so loading it again gives a
    // second manager with a check of its own. "Init" is empty on purpose: loading it leaves the
    // game without a manager.
    void SetUp() override {
        engine_.RegisterScreen("Tumblo", [this](engine::Screen& screen) {
            manager_ = &screen.CreateObject("Analytics").AddComponent<AnalyticsManager>(service_);
        });
        engine_.RegisterScreen("Init", [](engine::Screen&) {});
        engine_.LoadScreen("Tumblo");
    }

    engine::Engine engine_{std::make_unique<engine::FakeClock>()};
    // With `Held`, a check ends only when the test calls `FinishCheck`, never by frames passing.
    FakeAnalytics service_{FakeAnalytics::Checks::Held};
    // Belongs to the screen, not to the fixture. After another screen is loaded the old manager is
    // gone, so this may be read only while its screen stands.
    AnalyticsManager* manager_ = nullptr;
};

TEST_F(AnalyticsManagerTest, events_logged_before_the_check_arrive_in_order_after_it) {
    game::analytics::Bingo();
    game::analytics::SoftCurrency(100);
    game::analytics::ChestOpen(game::analytics::ChestOpenHow::Soft, 3);
    // Frames alone must not release the queue; only the end of the check does.
    engine_.RunFrames(10);
    EXPECT_THAT(service_.Sent(), IsEmpty());
    EXPECT_FALSE(manager_->ready());

    service_.FinishCheck(DependencyStatus::Available);
    EXPECT_TRUE(manager_->ready());
    // The numbers are written as `int64_t` because a parameter's value is a variant: the kind it
    // holds has to match as well as the number.
    EXPECT_THAT(service_.Sent(),
                ElementsAre(SentEvent{"Bingo", {}}, SentEvent{"Soft_currency", {{"Floor", int64_t{100}}}},
                            SentEvent{"Chest_open", {{"How", std::string("Soft")}, {"Chest", int64_t{3}}}}));
}

TEST_F(AnalyticsManagerTest, after_success_events_go_out_at_once) {
    service_.FinishCheck(DependencyStatus::Available);
    game::analytics::OutOfBalls();
    EXPECT_THAT(service_.Sent(), ElementsAre(SentEvent{"Out_of_balls", {}}));
    bool ran = false;
    // Once the check has passed, the action runs inside this call, with no frame in between.
    AnalyticsManager::WhenInit([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(AnalyticsManagerTest, failed_check_sends_nothing_ever_and_logs_one_error) {
    game::analytics::Bingo();
    bool ran = false;
    AnalyticsManager::WhenInit([&] { ran = true; });
    // Opened just before the check fails, so the single line counted below covers the failure
    // itself, the event logged after it and the five frames.
    engine::LogCapture log;
    service_.FinishCheck(DependencyStatus::UnavailableOther);
    game::analytics::Fruit();
    engine_.RunFrames(5);
    EXPECT_THAT(service_.Sent(), IsEmpty());
    EXPECT_FALSE(ran);
    EXPECT_FALSE(manager_->ready());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("error: analytics: start-up check failed (UnavailableOther)"));
}

TEST_F(AnalyticsManagerTest, events_while_no_manager_lives_are_dropped_and_the_old_queue_still_goes) {
    game::analytics::BuyBalls();
    // The queue outlives the manager: `Buy_balls` was logged while it lived and still goes out
    // when the check passes. `Bingo` and `Fruit` found no manager and are lost, although the check
    // has passed by the time of the second.
    engine_.LoadScreen("Init"); // the manager goes with its screen, its check still running
    game::analytics::Bingo();
    service_.FinishCheck(DependencyStatus::Available);
    game::analytics::Fruit();
    EXPECT_THAT(service_.Sent(), ElementsAre(SentEvent{"Buy_balls", {}}));
}

TEST_F(AnalyticsManagerTest, the_manager_created_last_is_the_current_one) {
    game::analytics::BuyBalls();
    engine_.LoadScreen("Tumblo");
    // Both checks are still open, numbered in the order they were started: 0 is the first
    // manager's and 1 the second's.
    ASSERT_EQ(service_.heldChecks(), 2u);
    game::analytics::Bingo(); // waits for the new manager's own check
    // The old check releases only the old queue. If the two managers shared one, `Bingo` would go
    // out here, before the check it waits for.
    service_.FinishCheck(DependencyStatus::Available, 0);
    EXPECT_THAT(service_.Sent(), ElementsAre(SentEvent{"Buy_balls", {}}));
    service_.FinishCheck(DependencyStatus::Available, 1);
    EXPECT_THAT(service_.Sent(), ElementsAre(SentEvent{"Buy_balls", {}}, SentEvent{"Bingo", {}}));
}

TEST_F(AnalyticsManagerTest, events_logged_while_the_check_ends_on_another_thread_go_out_once_each) {
    constexpr int kQueued = 200;
    constexpr int kRacing = 2000;
    for (int i = 0; i < kQueued; ++i) {
        game::analytics::BuySkin(i);
    }
    // Counts two arrivals, this thread and the checking one, so the end of the check and the loop
    // below start as close together as can be arranged. Events then meet the manager before,
    // during and after its change from queueing to sending.
    std::latch go(2);
    std::thread check = service_.FinishCheckLater(DependencyStatus::Available, go);
    go.arrive_and_wait();
    for (int i = 0; i < kRacing; ++i) {
        game::analytics::BuyBuilding(i);
    }
    // All events have been handed over only after the other thread has finished, so the sent list
    // is read after the join.
    check.join();

    std::vector<int64_t> skins;
    std::vector<int64_t> buildings;
    for (const SentEvent& event : service_.Sent()) {
        // Split by name because order is promised within each list here, not between the two.
        auto& list = event.name == "Buy_skin" ? skins : buildings;
        list.push_back(std::get<int64_t>(event.parameters.at(0).value));
    }
    // `upTo(200)` gives 0, 1 and so on to 199. Comparing with it finds a lost event, one sent
    // twice and two out of order in one go.
    auto upTo = [](int count) {
        std::vector<int64_t> values(count);
        std::iota(values.begin(), values.end(), 0);
        return values;
    };
    EXPECT_EQ(skins, upTo(kQueued));
    EXPECT_EQ(buildings, upTo(kRacing));
}

// `send` is a plain function pointer, which the lambdas of the table convert to because they
// capture nothing.
struct CatalogueCase {
    const char* name;
    void (*send)();
    SentEvent expected;
};

class AnalyticsCatalogue : public AnalyticsManagerTest, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(AnalyticsCatalogue, each_event_has_its_name_and_parameters_in_order) {
    service_.FinishCheck(DependencyStatus::Available);
    GetParam().send();
    EXPECT_THAT(service_.Sent(), ElementsAre(GetParam().expected));
}

using P = AnalyticsParameter;
// The building reward's 6000000000 is more than 32 bits can hold, so an amount narrowed anywhere
// on its way would show. The event names are what the service receives, and a changed spelling
// fails here.
INSTANTIATE_TEST_SUITE_P(
    Events, AnalyticsCatalogue,
    ::testing::Values(
        CatalogueCase{"SoftCurrency",
                      [] { game::analytics::SoftCurrency(1000); },
                      {"Soft_currency", {P{"Floor", int64_t{1000}}}}},
        CatalogueCase{
            "HardCurrency", [] { game::analytics::HardCurrency(50); }, {"Hard_currency", {P{"Floor", int64_t{50}}}}},
        CatalogueCase{"Balls", [] { game::analytics::Balls(200); }, {"Balls", {P{"Floor", int64_t{200}}}}},
        CatalogueCase{"Fruit", [] { game::analytics::Fruit(); }, {"Fruit", {}}},
        CatalogueCase{"RewardedImpression",
                      [] { game::analytics::RewardedImpression("OutOfBalls"); },
                      {"Rewarded_impression", {P{"Type", std::string("OutOfBalls")}}}},
        CatalogueCase{"BuyBalls", [] { game::analytics::BuyBalls(); }, {"Buy_balls", {}}},
        CatalogueCase{"BuySkin", [] { game::analytics::BuySkin(4); }, {"Buy_skin", {P{"Type", int64_t{4}}}}},
        CatalogueCase{"Bingo", [] { game::analytics::Bingo(); }, {"Bingo", {}}},
        CatalogueCase{
            "BuyBuilding", [] { game::analytics::BuyBuilding(9); }, {"Buy_building", {P{"Type", int64_t{9}}}}},
        CatalogueCase{"BuildingReward",
                      [] { game::analytics::BuildingReward(Data::RewardType::HardCurrency, 6000000000); },
                      {"Building_reward", {P{"Type", std::string("HardCurrency")}, P{"Amount", int64_t{6000000000}}}}},
        CatalogueCase{"ChestOpen",
                      [] { game::analytics::ChestOpen(game::analytics::ChestOpenHow::Key, 0); },
                      {"Chest_open", {P{"How", std::string("Key")}, P{"Chest", int64_t{0}}}}},
        CatalogueCase{"OutOfBalls", [] { game::analytics::OutOfBalls(); }, {"Out_of_balls", {}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole road on this machine: the local service's check ends after its half second of frames, on its thread.
TEST(AnalyticsManagerLocal, queued_events_reach_the_events_file_after_the_check) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("tumblo-analytics-manager-" + std::to_string(::getpid()));
    // Cleared first, since lines left in the events file by an earlier run would be read along
    // with the new ones.
    fs::remove_all(folder);
    engine::platform::Settings settings;
    settings.analytics.checkSeconds = 0.5;
    engine::Engine engine(std::make_unique<engine::FakeClock>());
    engine::platform::LocalServices services(settings, engine::platform::DataFolder(folder), true, 1);
    // Ties the service to this engine's frames, so its half second passes as the test steps them.
    services.DriveWith(engine);
    engine.RegisterScreen("Tumblo", [&](engine::Screen& screen) {
        screen.CreateObject("Analytics").AddComponent<AnalyticsManager>(services.services().analytics);
    });
    engine.LoadScreen("Tumblo");

    game::analytics::Bingo();
    game::analytics::BuySkin(2);
    // At 60 frames to the second the check takes 30 frames: after 29 nothing has been sent, and
    // the one below brings both events.
    engine.RunFrames(29);
    EXPECT_THAT(services.analytics().TakeSentEvents(), IsEmpty());
    engine.RunFrames(1);
    EXPECT_THAT(services.analytics().TakeSentEvents(),
                ElementsAre(SentEvent{"Bingo", {}}, SentEvent{"Buy_skin", {{"Type", int64_t{2}}}}));

    std::ifstream in(folder / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // One JSON object to a line, in the order logged, with an empty `params` object for an event
    // that has none.
    EXPECT_THAT(lines, ElementsAre(R"({"name":"Bingo","params":{}})", R"({"name":"Buy_skin","params":{"Type":2}})"));
    fs::remove_all(folder);
}

} // namespace
