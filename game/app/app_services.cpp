/*
 * Moves the social network, analytics and ads on by one frame, in that order.
 */
#include "game/app/app_services.h"

namespace game {

void AppServices::Update(double realSeconds) {
    socialNetwork->Update();
    analytics->Update(realSeconds);
    ads->Update(realSeconds);
}

} // namespace game
