/*
 * Checks that PushNotifications, placed on a screen with two notification times, logs nothing when
 * asked to schedule, and that its time until a notification is a flat ten seconds for each day and
 * time tried.
 */
#include "game/services/push_notifications.h"

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

using game::DayOfWeek;
using game::PushNotifications;

TEST(PushNotifications, time_until_any_moment_is_ten_seconds) {
    engine::Engine engine(std::make_unique<engine::FakeClock>());
    engine.RegisterScreen("Init", [](engine::Screen& screen) {
        screen.CreateObject("PushNotifications").AddComponent<PushNotifications>().notifTimes = {
            {DayOfWeek::Monday, 9, 30, 1}, {DayOfWeek::Saturday, 18, 0, 4}};
    });
    engine.LoadScreen("Init");
    engine::DisplayObject* object = engine.screen()->Find("PushNotifications");
    ASSERT_NE(object, nullptr);
    auto& planner = *object->GetComponent<PushNotifications>();
    // The capture starts after the screen has loaded, so the check below is about the two calls
    // that follow.
    engine::LogCapture log;
    planner.SetScheduledNotifications();
    planner.BallsReadyNotification();
    EXPECT_TRUE(log.lines().empty()); // nothing is scheduled on this platform
    for (auto day : {DayOfWeek::Sunday, DayOfWeek::Wednesday, DayOfWeek::Saturday}) {
        EXPECT_EQ(planner.TimeUntilNotif(day, 0, 0, 0), std::chrono::seconds(10));
        EXPECT_EQ(planner.TimeUntilNotif(day, 23, 59, 59), std::chrono::seconds(10));
    }
    // Values outside a clock's range (-5, 600, -1) still give ten seconds.
    EXPECT_EQ(planner.TimeUntilNotif(DayOfWeek::Friday, -5, 600, -1), std::chrono::seconds(10));
}

} // namespace
