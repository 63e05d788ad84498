#include "game/services/push_notifications.h"

namespace game {

// Whatever moment is asked for, the planner answers a fixed short wait.
std::chrono::seconds PushNotifications::TimeUntilNotif(DayOfWeek /*_day*/, int32_t /*_hours*/, int32_t /*_minutes*/,
                                                       int32_t /*_seconds*/) const {
    return std::chrono::seconds(10);
}

} // namespace game
