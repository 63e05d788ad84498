#pragma once

#include "engine/core/display_object.h"
#include "engine/core/random.h"
#include "engine/platform/local_services.h"
#include "game/data/player_data.h"
#include "game/services/push_notifications.h"

namespace Data {
class GameData;
}

namespace game {

/// The start-up screen's one behaviour: starts the outside services, loads and repairs the player state, gives a new
/// player an A/B group and a user id, and hands over to the board. Its service callbacks outlive the screen, so they
/// hold only what is process-wide.
class Init : public engine::Behaviour {
public:
    Init(engine::platform::Services services, Data::GameData& gameData, Data::PlayerData& playerData)
        : gameData(gameData), playerData(playerData), services_(services) {}

    engine::Ref<PushNotifications> pushNotifications;
    Data::GameData& gameData;
    Data::PlayerData& playerData;
    /// Seeded anew at each start (from the run's random source, so a seeded run is reproducible).
    engine::Random rnd;

    /// Steps 1 to 7: services, tween capacity, load, repairs, ad mediation start.
    void Awake() override;
    /// Steps 8 to 12: consent on the ad mediation's notice, A/B group, user id, notifications, the board.
    void Start() override;
    /// On resume while the start-up screen exists, the app start is reported to attribution.
    void OnApplicationPause(bool pauseStatus) override;

    void AttributionConnect();

private:
    void StartSocialNetwork();
    void RepairAbsentLists();
    void RepairTutorial();

    engine::platform::Services services_;
};

} // namespace game
