// The eight effects of the power-ups. Each reaches into the board or the bingo, then sets the status it leaves
// (`between` for an instant effect, `running` for a timed one) and updates it, which moves the cycle on.

#include <algorithm>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_material.h"
#include "engine/tween/tween_manager.h"
#include "game/bingo/bingo_trigger.h"
#include "game/bingo/grid.h"
#include "game/board/cone_trigger.h"
#include "game/board/cones.h"
#include "game/data/game_data.h"
#include "game/fitting/screen_manager.h"
#include "game/powerups/power_ups.h"
#include "game/rewards/reward_popup.h"

namespace game::powerups {
namespace {

// The paying cones, found by the names of their copies.
constexpr std::string_view kSoftCurrencyCone = "SoftCurrencyCone(Clone)";
constexpr std::string_view kHardCurrencyCone = "HardCurrencyCone(Clone)";

// The bomb's flash: a large light without an amount.
constexpr float kFlashScale = 12.0f;
constexpr float kFlashDuration = 0.3f;

// A point drawn uniformly inside a sphere, seen on the board's plane.
engine::Vec3 InsideSphere(engine::Random& random, float radius) {
    while (true) {
        const engine::Vec3 point{random.Range(-radius, radius), random.Range(-radius, radius),
                                 random.Range(-radius, radius)};
        if (point.x * point.x + point.y * point.y + point.z * point.z <= radius * radius) {
            return {point.x, point.y, 0};
        }
    }
}

} // namespace

void PowerUps::Finish(PowerUpStatus status) {
    powerUpStatus = status;
    PowerUpStatusUpdate();
}

void PowerUps::Cascade() {
    const engine::DisplayObject* spawn = spawnPosition.get();
    const engine::Vec3 centre = spawn != nullptr ? spawn->position() : engine::Vec3{};
    for (int i = 0; i < kAvalancheBalls; ++i) {
        const engine::Vec3 offset = InsideSphere(engine().random(), kAvalancheRadius);
        engine::DisplayObject& copy = screen().Spawn(ball, nullptr, {centre.x + offset.x, centre.y + offset.y, 0});
        // The template is drawn in units that the screen fitting scales, as for a thrown ball.
        if (const ScreenManager* fitting = screenManager.get()) {
            copy.SetLocalScale(fitting->BallScale());
        }
        // The material is shared: every ball slides until the next throw sets it again.
        if (const auto* collider = copy.GetComponent<engine::physics::Collider>();
            collider != nullptr && collider->sharedMaterial()) {
            collider->sharedMaterial()->SetFriction(0);
        }
    }
    Finish(PowerUpStatus::between);
}

void PowerUps::SlowDown() {
    gameData.BingoTubeNormalSpeed(false);
    Data::GameData& data = gameData;
    engine().tweens().DelayedCall(static_cast<float>(gameData.PowerUpRunningDuration()),
                                  [&data] { data.BingoTubeNormalSpeed(true); });
    Finish(PowerUpStatus::running);
}

void PowerUps::PinBall() {
    pinballs = kPinballThrows;
    Finish(PowerUpStatus::between);
}

void PowerUps::Bomb() {
    if (const engine::DisplayObject* at = bombPosition.get(); at != nullptr && !rewardPopup.empty()) {
        const engine::Vec3 where = at->position();
        engine::DisplayObject& flash = screen().Spawn(rewardPopup, nullptr, {where.x, where.y, 0});
        if (auto* popup = flash.GetComponent<rewards::RewardPopup>()) {
            popup->Animation(false, 0, Data::GameData::RewardType::Balls, true, kFlashScale, kFlashDuration, false, {});
        }
    }
    for (engine::DisplayObject* cone : screen().FindWithTag(board::kConeTag)) {
        if (cone->name() != kSoftCurrencyCone && cone->name() != kHardCurrencyCone) {
            continue;
        }
        if (auto* trigger = cone->GetComponent<board::ConeTrigger>()) {
            trigger->BombExplosion();
        }
    }
    Finish(PowerUpStatus::between);
}

void PowerUps::x2() {
    gameData.ChangeX2(true);
    Data::GameData& data = gameData;
    engine().tweens().DelayedCall(static_cast<float>(gameData.PowerUpRunningDuration()),
                                  [&data] { data.ChangeX2(false); });
    Finish(PowerUpStatus::running);
}

void PowerUps::RemoveBlocks() {
    if (board::Cones* board = cones.get()) {
        board->RemoveBlocks();
    }
    Finish(PowerUpStatus::between);
}

void PowerUps::Give1BingoNumber() {
    if (bingo::Grid* card = grid.get()) {
        card->Give1BingoNumber();
    }
    Finish(PowerUpStatus::between);
}

void PowerUps::BingoDraw2Numbers() {
    const engine::Ref<bingo::BingoTrigger> trigger = bingoTrigger;
    const auto draw = [trigger] {
        if (bingo::BingoTrigger* draws = trigger.get()) {
            draws->DrawNumber();
        }
    };
    engine().tweens().NewSequence().AppendCallback(draw).AppendInterval(kSecondDrawDelay).AppendCallback(draw);
    Finish(PowerUpStatus::between);
}

std::function<void()> PowerUps::EffectOf(const std::string& name) {
    using Effect = void (PowerUps::*)();
    // In the order of kPowerUpNames.
    static constexpr Effect kEffects[] = {
        &PowerUps::Cascade, &PowerUps::SlowDown,     &PowerUps::PinBall,          &PowerUps::Bomb,
        &PowerUps::x2,      &PowerUps::RemoveBlocks, &PowerUps::Give1BingoNumber, &PowerUps::BingoDraw2Numbers,
    };
    static_assert(std::size(kEffects) == kPowerUpNames.size());
    const auto named = std::find(kPowerUpNames.begin(), kPowerUpNames.end(), name);
    const Effect effect =
        named != kPowerUpNames.end() ? kEffects[named - kPowerUpNames.begin()] : &PowerUps::BingoDraw2Numbers;
    engine::Ref<PowerUps> self(this);
    return [self, effect] {
        if (PowerUps* powerUps = self.get()) {
            (powerUps->*effect)();
        }
    };
}

} // namespace game::powerups
