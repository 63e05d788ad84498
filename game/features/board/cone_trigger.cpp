/*
 * Pays out when a live ball hits a cone and decides when the cone goes. A soft-currency cone pays
 * on each hit and fades until it is spent, a hard-currency cone pays once, and both report to the
 * parent Cones for a swipe. The cone itself is normally destroyed when the ball leaves it.
 * BombExplosion is a separate route that pays at once and removes the cone after a delay.
 */
#include "game/board/cone_trigger.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "game/board/ball.h"
#include "game/board/cones.h"
#include "game/data/game_data.h"
#include "game/data/player_data.h"
#include "game/hud/screen_main.h"
#include "game/rewards/reward_popup.h"
#include "game/sound/game_sound.h"
#include "game/sound/pay_sounds.h"

namespace game::board {
namespace {

using RewardType = Data::GameData::RewardType;

// Skins that multiply cone pay-outs, by their shop index.
constexpr int kSoftDoubleSkin = 7;
constexpr int kSoftTenfoldSkin = 8;
constexpr int kHardDoubleSkin = 4;
constexpr int kHardTenfoldSkin = 5;

// The amount before any skin: a cone worth 5 gives 10 with X2 on, and a doubling skin then makes
// it 20.
float PlainAmount(const Data::GameData& gameData, const Cone& cone) {
    return gameData.X2() ? cone.amount * 2.0f : cone.amount;
}

} // namespace

ScreenMain* ConeTrigger::Credit() {
    return main.get();
}

// Looks only at the direct parent, so a cone has to sit right under the object that carries Cones.
Cones* ConeTrigger::Parent() const {
    return object().parent() != nullptr ? object().parent()->GetComponent<Cones>() : nullptr;
}

void ConeTrigger::SetAlpha(float alpha) {
    if (auto* sprite = object().GetComponent<engine::ui::Sprite>()) {
        sprite->color.a = alpha;
    }
}

void ConeTrigger::OnTriggerEnter(engine::DisplayObject& other) {
    // A cone taken away this frame is gone already, though it stays in the world until the frame ends.
    if (cone == nullptr || object().destroyPending()) {
        return;
    }
    // Starts again from the cone's own amount, because the hit methods multiply this field in
    // place. Otherwise a doubling skin would turn 5 into 10 on the first hit and 20 on the second.
    amount = PlainAmount(gameData, *cone);
    if (triggered || !IsLiveBall(other)) {
        return;
    }
    triggered = true;
    if (cone->coneType == ConeType::SoftCurrency) {
        HitSoft();
    } else if (cone->coneType == ConeType::HardCurrency) {
        HitHard();
    }
    // Blocks and empty cones pay nothing, and stay triggered so they never try again.
}

// Each hit credits the full amount, not a share of it. The hit count picks the effect: two stages
// of fading, then the swipe at kSoftHits.
void ConeTrigger::HitSoft() {
    const int skin = playerData.ShopItemUsed();
    if (skin == kSoftDoubleSkin) {
        amount *= 2.0f;
    } else if (skin == kSoftTenfoldSkin) {
        amount *= 10.0f;
    }
    ++hits;
    sound::Play(*this, sound::kPaySoft);
    if (hits == 1 || hits == 2) {
        RewardPopup();
        SetAlpha(hits == 1 ? kAlphaAfterFirstHit : kAlphaAfterSecondHit);
    } else if (hits == kSoftHits) {
        dying = true;
        RewardPopup();
        if (Cones* cones = Parent()) {
            cones->SwipeConesForSoft(id, nullptr);
        }
    } else {
        // A further ball came in before the spent cone left: it still pays, and the cone goes now.
        object().Destroy();
    }
    // Lets the next ball score, which HitHard does not do.
    triggered = false;
    if (ScreenMain* credit = Credit()) {
        credit->UpdateIndicators(RewardType::SoftCurrency, amount, Data::GameData::FruitType::None);
    }
}

void ConeTrigger::HitHard() {
    const int skin = playerData.ShopItemUsed();
    if (skin == kHardDoubleSkin) {
        amount *= 2.0f;
    } else if (skin == kHardTenfoldSkin) {
        // Ten times, to a tenth, halves to the even tenth.
        amount = std::nearbyint(amount * 10.0f * 10.0f) / 10.0f;
    }
    RewardPopup();
    sound::Play(*this, sound::kPayHard);
    if (Cones* cones = Parent()) {
        cones->SwipeConesForSoft(id, nullptr);
    }
    if (ScreenMain* credit = Credit()) {
        credit->UpdateIndicators(RewardType::HardCurrency, amount, Data::GameData::FruitType::None);
    }
    dying = true; // and `triggered` stays set: a hard-currency cone pays once
}

void ConeTrigger::OnTriggerExit(engine::DisplayObject& other) {
    if (cone == nullptr || other.name() != kLiveBallName) {
        return;
    }
    // Soft cones with hits left stay for the next ball; only a hard cone or a spent soft one goes.
    if (cone->coneType == ConeType::HardCurrency || (cone->coneType == ConeType::SoftCurrency && hits == kSoftHits)) {
        object().Destroy();
    }
}

// Pays the plain amount once, without skin factors and whatever the number of hits so far. Any
// cone that is not HardCurrency is credited as soft currency.
void ConeTrigger::BombExplosion() {
    if (cone == nullptr) {
        return;
    }
    amount = PlainAmount(gameData, *cone);
    RewardPopup();
    if (ScreenMain* credit = Credit()) {
        const RewardType type =
            cone->coneType == ConeType::HardCurrency ? RewardType::HardCurrency : RewardType::SoftCurrency;
        sound::Play(*this, sound::PaySound(type));
        credit->UpdateIndicators(type, amount, Data::GameData::FruitType::None);
    }
    object().SetActive(false);
    // The delayed call holds a handle and not this, since the cone may be gone before the time is
    // up.
    const engine::ObjectHandle bombed = object().handle();
    engine().tweens().DelayedCall(kBombHideSeconds, [bombed] {
        engine::DisplayObject* cone = bombed.get();
        if (cone == nullptr) {
            return;
        }
        // Shown again before the swipe and destroyed only after it, because Parent() and the id
        // are read from the living cone.
        cone->SetActive(true);
        const auto* trigger = cone->GetComponent<ConeTrigger>();
        if (Cones* cones = trigger != nullptr ? trigger->Parent() : nullptr) {
            cones->SwipeConesForSoft(trigger->id, nullptr);
        }
        cone->Destroy();
    });
}

// Shows the current amount field, so callers have to finish their multiplying first.
void ConeTrigger::RewardPopup() {
    if (cone == nullptr || rewardPopup.empty()) {
        return;
    }
    engine::DisplayObject& copy = screen().Spawn(rewardPopup, nullptr, object().position());
    if (auto* popup = copy.GetComponent<rewards::RewardPopup>()) {
        popup->Animation(true, amount, cone->rewardType, true, 1.3f, 0.3f, false, {});
    }
}

} // namespace game::board
