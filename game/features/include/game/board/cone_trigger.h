#pragma once

#include <string>

#include "engine/core/display_object.h"
#include "game/board/cone.h"
#include "game/data/player_data.h"

namespace Data {
class GameData;
}

namespace game {
class ScreenMain;
}

namespace game::board {

class Cones;

/// Cone objects carry this tag; a search by it finds the active ones.
inline constexpr const char* kConeTag = "Cone";

/// On every cone: pays when a ball enters it. A soft-currency cone pays on each of its first three hits, fading each
/// time; a hard-currency cone pays once. Blocks and empty cones pay nothing. A spent cone goes when its ball leaves.
class ConeTrigger : public engine::Behaviour {
public:
    ConeTrigger(Data::GameData& gameData, Data::PlayerData& playerData) : gameData(gameData), playerData(playerData) {}

    Data::GameData& gameData;
    Data::PlayerData& playerData;
    /// The soft-currency cone's alpha after its first and second hits.
    static constexpr float kAlphaAfterFirstHit = 0.66f;
    static constexpr float kAlphaAfterSecondHit = 0.33f;
    static constexpr int kSoftHits = 3;
    /// Seconds a bombed cone stays hidden before it is replaced.
    static constexpr float kBombHideSeconds = 1.0f;

    engine::Ref<ScreenMain> main;
    /// Balls that have paid from this cone (soft-currency cones).
    int32_t hits = 0;
    const Cone* cone = nullptr;
    /// Spent, waiting for removal.
    bool dying = false;
    /// A contact is being handled; for a spent hard-currency cone, a block or an empty cone it stays set.
    bool triggered = false;
    /// The slot number.
    int32_t id = 0;
    /// The reward popup template.
    std::string rewardPopup;
    /// The pay-out of the current contact.
    float amount = 0.0f;

    void OnTriggerEnter(engine::DisplayObject& other) override;
    void OnTriggerExit(engine::DisplayObject& other) override;

    /// The bomb: pays this cone once at its plain amount (doubled by x2), hides it for 1 s, then replaces it.
    void BombExplosion();
    /// Shows the reward popup for `amount` at the cone.
    void RewardPopup();

private:
    Cones* Parent() const;
    /// The main controller that credits the pay-outs.
    ScreenMain* Credit();
    void SetAlpha(float alpha);
    void HitSoft();
    void HitHard();
};

} // namespace game::board
