#include "game/app/init.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "game/data/game_data.h"
#include "game/data/save_together.h"
#include "game/parts/screen_names.h"
#include "game/services/attribution_connect.h"

namespace game {
namespace {

using RewardType = Data::GameData::RewardType;

// What the social network learns once it runs: an app activation, with advertiser tracking on.
void ReportActivation(engine::platform::SocialNetwork& socialNetwork) {
    socialNetwork.ActivateApp();
    socialNetwork.SetAdvertiserTrackingEnabled(true);
}

} // namespace

void Init::Awake() {
    rnd.Seed(static_cast<uint64_t>(engine().random().Key()));
    StartSocialNetwork();
    services_.secondAnalytics.Initialise();
    engine().tweens().SetCapacity(1775, 350);
    playerData.Load();
    RepairAbsentLists();
    RepairTutorial();
    services_.ads.SetSdkKey(services_.settings.ads.sdkKey.Reveal());
    services_.ads.Initialise();
}

void Init::StartSocialNetwork() {
    auto& socialNetwork = services_.socialNetwork;
    if (socialNetwork.IsInitialised()) {
        ReportActivation(socialNetwork);
        return;
    }
    engine::Engine* engine = &this->engine();
    socialNetwork.Init(
        [&socialNetwork] {
            if (socialNetwork.IsInitialised()) {
                ReportActivation(socialNetwork);
            } else {
                engine::Log::Warning("the social-network service failed to initialise");
            }
        },
        // The service's own screens cover the game: everything time-driven stands still until it is shown again.
        [engine](bool isGameShown) { engine->time().timeScale = isGameShown ? 1.0f : 0.0f; });
}

void Init::RepairAbsentLists() {
    if (!playerData.RewardReady()) {
        playerData.InitRewardReady();
    }
    if (!playerData.RewardCollectedAt()) {
        playerData.InitRewardCollectedAt();
    }
    if (!playerData.RewardTimer()) {
        playerData.InitRewardTimer();
    }
    if (!playerData.ShopItemOwned()) {
        playerData.InitShopItemOwned();
    }
}

void Init::RepairTutorial() {
    const int32_t step = playerData.TutoStep();
    const int32_t total = gameData.TutoTotalSteps();
    const auto price = static_cast<double>(gameData.FirstBuildingPrice());
    const double soft = playerData.SoftCurrencyNumber();
    // The price taken back and the tutorial set back reach the save together: a kill between them would take the
    // price again at the next start.
    Data::SaveTogether repair(playerData);
    auto resetIsland = [this] {
        playerData.InitBuildingOwned();
        playerData.InitRewardTimer();
        playerData.InitRewardReady();
        playerData.InitRewardCollectedAt();
    };
    if (step == 0 && soft > price) {
        playerData.TutoIncrement();
    } else if (step < total && soft <= price) {
        playerData.TutoReset();
        resetIsland();
        // Taken in 64 bits: a damaged save may hold any count, down to the lowest int.
        const int64_t balls = playerData.BallsNumber();
        if (balls < 30) {
            playerData.ChangeCurrencyValue(RewardType::Balls, static_cast<float>(30 - balls));
        }
    } else if (step < total) {
        // The tutorial's island step had the first building paid for: take that payment back.
        if (step == 5) {
            playerData.ChangeCurrencyValue(RewardType::SoftCurrency, -static_cast<float>(price));
        }
        playerData.TutoReset();
        playerData.TutoIncrement();
        resetIsland();
    }
}

void Init::Start() {
    // The handler outlives this screen: it holds only the process-wide services and player state.
    engine::platform::Services services = services_;
    Data::PlayerData* player = &playerData;
    services_.ads.AddInitialisedHandler([services, player] {
        player->ChangeGdpr(services.ads.HasUserConsent() && player->Gdpr());
        game::AttributionConnect(services.attribution, services.settings);
    });
    if (playerData.AbTest() == 0) {
        playerData.SetABTest(rnd.RangeInt(1, 3));
    }
    if (playerData.UserID() == 0) {
        playerData.SetUserId(rnd.RangeInt(0, 999'999'999));
    }
    if (auto* notifications = pushNotifications.get()) {
        notifications->SetScheduledNotifications();
    }
    engine().LoadScreen(kBoardScreen);
}

void Init::OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus) {
        AttributionConnect();
    }
}

void Init::AttributionConnect() {
    game::AttributionConnect(services_.attribution, services_.settings);
}

} // namespace game
