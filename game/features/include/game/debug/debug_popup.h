#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/display_object.h"
#include "engine/core/result.h"
#include "engine/ui/label.h"
#include "game/data/player_data.h"
#include "game/data/reward_kinds.h"
#include "game/ui/popup_motion.h"

namespace game {
class ScreenMain;
}

namespace game::debug {

/// The developer's panel (a game started with --debug): large amounts of currency or balls at a tap, and a wipe of
/// the player state that starts the game afresh.
class DebugPopup : public engine::Behaviour {
public:
    explicit DebugPopup(Data::PlayerData& playerData) : playerData(playerData) {}

    Data::PlayerData& playerData;
    static constexpr float kAddSoft = 100000;
    static constexpr float kAddHard = 100;
    static constexpr float kAddBalls = 1000;
    static constexpr float kResetSeconds = 2.0f;

    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    ui::PopupMotion motion;

    void Start() override { motion.Hide(object()); }

    void DebugPopupOpen() { motion.Open(object()); }
    void DebugPopupClose() { motion.Close(object()); }
    void AddSoft() { Add(Data::RewardType::SoftCurrency, kAddSoft); }
    void AddHard() { Add(Data::RewardType::HardCurrency, kAddHard); }
    void AddBalls() { Add(Data::RewardType::Balls, kAddBalls); }
    /// Clears the player state; the start-up screen comes 2 s later.
    void Reset();

private:
    void Add(Data::RewardType kind, float amount);
};

/// F5 reads the content files again and rebuilds the screen on them; a bad file keeps the game as it is and shows
/// its one line on screen.
class ContentReloader : public engine::Behaviour {
public:
    std::function<engine::Result<>()> reload;
    engine::Ref<engine::ui::Label> errorText;

    void Update() override;
};

/// Saves "TQ_Screenshot_000.png", 001, … in its folder each time the space key goes down.
class ScreenCaptureTool : public engine::Behaviour {
public:
    int32_t screenNumber = 0;
    std::filesystem::path folder;

    void Update() override;

    /// "TQ_Screenshot_" and the number with at least three digits.
    static std::string FileName(int32_t number);
};

} // namespace game::debug
