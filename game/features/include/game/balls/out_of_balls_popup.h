#pragma once

#include <string>

#include "engine/core/display_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "game/board/launcher_links.h"
#include "game/data/player_data.h"
#include "game/ui/popup_motion.h"

namespace Data {
class GameData;
}

namespace game {
class ScreenMain;
}

namespace game::balls {

/// The popup that offers a quicker way back into play than the cooldown: a refill for hard currency, or for a
/// rewarded video. It grows in from its open place while it fades in and holds the screen while it is open; the
/// refill ends the cooldown and shows itself with the reward popup. The video button is one of the screen's ad
/// buttons, which show by themselves whether a video is ready.
class OutOfBallsPopup : public engine::Behaviour, public board::OutOfBallsPopupOpener {
public:
    OutOfBallsPopup(Data::GameData& gameData, Data::PlayerData& playerData)
        : gameData(gameData), playerData(playerData) {}

    Data::GameData& gameData;
    Data::PlayerData& playerData;
    static constexpr float kPrice = 0.5f;
    static constexpr const char* kRewardedType = "OutOfBalls";
    /// The refill's reward popup: its peak scale and each half of its flare.
    static constexpr float kRewardScale = 1.6f;
    static constexpr float kRewardSeconds = 0.3f;

    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    engine::Ref<engine::ui::OpacityGroup> outOfBallsPopupCanvasGroup;
    /// The refill's reward popup shows at the final position.
    ui::PopupPlaces places;
    engine::Ref<engine::ui::Label> ballsRefillText;
    /// The interface reward popup template.
    std::string rewardPopup;
    engine::Ref<engine::ui::Button> hardButton;
    bool popupOpen = false;

    /// Closed: no size, no opacity; the refill's size written.
    void Start() override;

    void OutOfBallsPopupOpen() override;
    void OutOfBallsPopupClose();
    /// Takes the price and grants the refill; the button only takes taps when the player can pay.
    void BuyBallsWithHard();
    /// The refill, however it was obtained: the cooldown ends, the balls are paid and shown, the popup closes.
    void AddBalls();

private:
    ui::PopupMotion motion() const { return {outOfBallsPopupCanvasGroup, places.openPosition, places.finalPosition}; }
};

} // namespace game::balls
