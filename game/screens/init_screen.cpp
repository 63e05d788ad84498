#include "engine/core/screen.h"
#include "game/app/game_app.h"
#include "game/app/init.h"
#include "game/screens/screens.h"
#include "game/services/push_notifications.h"

namespace game {

void BuildInitScreen(engine::Screen& screen, GameApp& app) {
    auto& notifications = screen.CreateObject("PushNotifications").AddComponent<PushNotifications>();
    // The wake-up step runs as Init is added; the planner is first needed by the start step.
    auto& init =
        screen.CreateObject("Init").AddComponent<Init>(app.services().services(), app.gameData(), app.playerData());
    init.pushNotifications = &notifications;
}

} // namespace game
