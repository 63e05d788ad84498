/*
 * Turns pointer presses into falling balls and books each one against the player's stock. Update
 * moves the drop marker and calls ThrowBall for each press; both take their place from DropPoint,
 * so marker and ball follow the same limits. ThrowBall checks the stock, spawns and dresses the
 * ball and then takes one from the stock. At zero SetOutOfBallsTimer starts the cooldown, and
 * ThrowBall refuses while the out-of-balls flag stands.
 */
#include "game/board/game.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "game/data/game_data.h"
#include "game/data/player_data.h"
#include "game/fitting/screen_manager.h"
#include "game/hud/screen_main.h"
#include "game/services/analytics_events.h"
#include "game/sound/game_sound.h"
#include "game/sound/sound_names.h"

namespace game::board {

void Game::Start() {
    // A double-rewards power-up never outlives its board screen.
    gameData.ChangeX2(false);
}

void Game::Update() {
    const engine::Input& input = engine().input();
    if (input.pointerOverControl()) {
        return;
    }
    if (engine::DisplayObject* marker = dropMarker.get(); marker != nullptr && input.mousePosition() != lastPointer_) {
        lastPointer_ = input.mousePosition();
        const engine::Vec3 at = marker->position();
        marker->SetPosition({DropPoint().x, at.y, at.z});
    }
    for (const auto& event : input.pointerEvents()) {
        if (event.down) {
            ThrowBall();
        }
    }
}

engine::Vec3 Game::DropPoint() const {
    const engine::Vec2 touch = engine().input().mousePosition();
    // Without a camera the raw pointer position serves as the world point.
    engine::Vec3 point = cam ? cam->ScreenToWorldPoint(touch) : engine::Vec3{touch.x, touch.y, 0};
    if (engine::DisplayObject* root = board.get()) {
        engine::Vec3 local = root->InverseTransformPoint(point);
        // The limit applies in the board's own space, so it follows the board's scale and place:
        // with dropHalfWidth 3 a touch at local x 5 drops at 3.
        local.x = std::clamp(local.x, -dropHalfWidth, dropHalfWidth);
        point = root->TransformPoint(local);
    }
    const engine::DisplayObject* spawn = spawnPosition.get();
    return {point.x, spawn != nullptr ? spawn->position().y : point.y, 0.0f};
}

void Game::ThrowBall() {
    Data::PlayerData& player = playerData;
    if (!main) {
        return;
    }
    // A stock at zero without a running cooldown (a save left that way) would otherwise go negative for ever.
    const bool outOfBalls = player.OutOfBalls() || player.BallsNumber() <= 0;
    // In an inactive game an empty stock falls through to the next test and ends without sound or
    // popup.
    if (outOfBalls && !main->IsGameInnactive()) {
        if (!player.OutOfBalls()) {
            SetOutOfBallsTimer();
        }
        sound::Play(*this, sound::kOutOfBalls);
        if (OutOfBallsPopupOpener* popup = outOfBallsPopup.get()) {
            popup->OutOfBallsPopupOpen();
        }
        return;
    }
    if (main->IsGameInnactive()) {
        return;
    }

    engine::DisplayObject& copy = screen().Spawn(ball, nullptr, DropPoint());
    if (screenManager) {
        copy.SetLocalScale(screenManager->BallScale());
    }
    auto* sprite = copy.GetComponent<engine::ui::Sprite>();
    // A negative index becomes 0; one past the list gives a default ShopItem. A skin without a
    // picture leaves the ball its template sprite.
    const size_t used = static_cast<size_t>(std::max(0, player.ShopItemUsed()));
    const shop::ShopItem skin = used < shopItems.size() ? shopItems[used] : shop::ShopItem{};
    if (sprite != nullptr && !skin.itemSprite.empty()) {
        sprite->sprite = skin.itemSprite;
    }
    if (ballMaterial) {
        ballMaterial->SetFriction(skin.rotate ? kRollingFriction : 0.0f);
    }
    PinballCounter* counter = powerUps.get();
    int32_t pinballs = counter != nullptr ? counter->pinballs : 0;
    if (pinballs >= 1) {
        if (ballMaterial) {
            ballMaterial->SetBounciness(kPinballBounciness);
            // Overrides the friction that the skin set just above, so it must come after it.
            ballMaterial->SetFriction(0.0f);
        }
        if (sprite != nullptr) {
            sprite->sprite = redBallSprite;
        }
        counter->pinballs = --pinballs;
    }
    if (pinballs == 0 && ballMaterial) {
        ballMaterial->SetBounciness(kNormalBounciness);
    }

    main->UpdateIndicators(Data::GameData::RewardType::Balls, -1.0f, Data::GameData::FruitType::None);
    // Read after the charge above, so throwing the last ball starts the cooldown at once and not
    // at the next press.
    if (player.BallsNumber() == 0) {
        SetOutOfBallsTimer();
        analytics::OutOfBalls();
    }
}

void Game::SetOutOfBallsTimer() {
    if (ballsNumberText) {
        ballsNumberText->color = kOutOfBallsColor;
    }
    Data::PlayerData& player = playerData;
    player.SetOutOfBallsTimer(static_cast<float>(gameData.BallsCoolDown()));
    player.SetOutOfBalls(true);
    player.SetOutOfBallsAt(engine().clock().Now());
}

} // namespace game::board
