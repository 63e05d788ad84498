#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/physics/physics_material.h"
#include "engine/ui/camera.h"
#include "engine/ui/label.h"
#include "game/board/launcher_links.h"
#include "game/data/player_data.h"
#include "game/rewards/reward.h"
#include "game/shop/shop_item.h"

namespace Data {
class GameData;
}

namespace game {
class ScreenMain;
class ScreenManager;
} // namespace game

namespace game::board {

/// The ball launcher: a tap on the board drops a ball at the tap's x and spends one ball of the stock. It also holds
/// the reward table that the buckets and the card rewards draw from.
class Game : public engine::Behaviour {
public:
    Game(Data::GameData& gameData, Data::PlayerData& playerData) : gameData(gameData), playerData(playerData) {}

    Data::GameData& gameData;
    Data::PlayerData& playerData;
    static constexpr float kRollingFriction = 0.4f;
    static constexpr float kPinballBounciness = 0.9f;
    static constexpr float kNormalBounciness = 0.4f;
    /// The balls counter while the cooldown runs: magenta (221, 0, 227).
    static constexpr engine::Color kOutOfBallsColor{0.8666667f, 0.0f, 0.8901961f, 1.0f};

    /// Opened when a tap finds no balls left; none until the out-of-balls popup exists on the screen.
    engine::Ref<OutOfBallsPopupOpener> outOfBallsPopup;
    engine::Ref<ScreenManager> screenManager;
    engine::Ref<ScreenMain> main;
    /// The shop's ball skins, in shop order.
    std::vector<shop::ShopItem> shopItems;
    engine::Ref<engine::ui::Camera> cam;
    /// The ball template.
    std::string ball;
    /// Its world y is the drop height.
    engine::ObjectHandle spawnPosition;
    /// The marker over the drop line, under the pointer's place across the board.
    engine::ObjectHandle dropMarker;
    std::string redBallSprite;
    engine::Ref<engine::ui::Label> ballsNumberText;
    /// The reward table shared by the buckets and the card rewards.
    std::vector<rewards::Reward> Rewards;

    /// The power-up controller's pinball counter; none until the power-ups exist on the screen.
    engine::Ref<PinballCounter> powerUps;
    /// The physics material every ball shares: a write reaches every ball in play.
    std::shared_ptr<engine::physics::PhysicsMaterial> ballMaterial;
    /// Drops land within ±dropHalfWidth of the board's middle (board units), so no ball starts outside the walls.
    engine::ObjectHandle board;
    float dropHalfWidth = 0.0f;

    void Start() override;
    /// Taps on the board that no control took.
    void Update() override;

    /// Drops a ball at the latest touch point's x, unless the screen is held or the balls are out.
    void ThrowBall();
    /// Starts the balls cooldown.
    void SetOutOfBallsTimer();

private:
    engine::Vec3 DropPoint() const;

    engine::Vec2 lastPointer_{};
};

} // namespace game::board
