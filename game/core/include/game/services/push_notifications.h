#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/display_object.h"

namespace game {

enum class DayOfWeek : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// The local-notification planner of the start-up screen. This platform schedules no notifications, so every
/// operation keeps the planner's shape and does nothing; the authored reminder times are kept but not read.
class PushNotifications final : public engine::Behaviour {
public:
    struct NotifTime {
        DayOfWeek day = DayOfWeek::Sunday;
        int32_t hour = 0;
        int32_t minute = 0;
        int32_t repeat = 0;
    };

    std::vector<NotifTime> notifTimes;

    /// Called once per start by the start-up sequence.
    void SetScheduledNotifications() {}
    std::chrono::seconds TimeUntilNotif(DayOfWeek _day, int32_t _hours, int32_t _minutes, int32_t _seconds) const;
    void RemoveBallsReadyNotifications() {}
    void ScheduledNotification(std::string_view /*_id*/, DayOfWeek /*_day*/, int32_t /*_hours*/, int32_t /*_minutes*/,
                               int32_t /*_seconds*/, int32_t /*_week*/, std::string_view /*_title*/,
                               std::string_view /*_body*/) {}
    void BallsReadyNotification() {}
};

} // namespace game
