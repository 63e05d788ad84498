#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/opacity_group.h"
#include "game/data/player_data.h"
#include "game/ui/popup_motion.h"

namespace Data {
class GameData;
}

namespace game {
class ScreenMain;
}

namespace game::tutorial {

/// The board's part of the first-time tutorial, steps 0 and 1 of the player's `tutoStep`: a pulsing finger shows the
/// one thing to do while the screen's other controls are off. Step 0 lets the player drop balls until more than 100
/// soft currency has come in since the screen started; step 1 invites the player to the island, whose control both
/// ends the step (raising the soft currency to the first building's price) and opens the island, where the
/// tutorial goes on.
class TutoTumblo : public engine::Behaviour {
public:
    TutoTumblo(Data::GameData& gameData, Data::PlayerData& playerData) : gameData(gameData), playerData(playerData) {}

    Data::GameData& gameData;
    Data::PlayerData& playerData;

    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    engine::ObjectHandle finger;
    engine::Ref<engine::ui::OpacityGroup> fingerCanvasGroup;
    /// The finger's place at each step the board shows, indexed by step.
    std::vector<engine::ObjectHandle> stepPosition;
    /// The control each step frees, indexed by step; an entry may be empty.
    std::vector<engine::Ref<engine::ui::Button>> activeButton;
    engine::ObjectHandle islandTutoPopup;
    engine::Ref<engine::ui::OpacityGroup> islandTutoPopupCanvasGroup;
    engine::ObjectHandle openPosition;
    engine::ObjectHandle finalPosition;
    /// The soft currency when the screen started: step 0's goal counts from it.
    double softCurrencyStart = 0;

    /// Starts (or resumes) the tutorial at the player's step.
    void TutoInit();
    /// Shows step `_step` when the board has a place for it (0 or 1): locks the screen (step 0 still takes drops),
    /// frees the step's control and, 0.5 s later in real time, fades the finger in at the step's place and pulses
    /// it. A step of the island changes nothing here.
    void TutoStep(int32_t _step);
    /// The player did step `_step`: the pulse stops, the step counts, the finger fades out and the next step shows.
    /// At step 1 the soft currency is first raised to the first building's price, whatever `_step` is.
    void TutoStepValidate(int32_t _step);
    void IslandTutoPopupOpen();
    void IslandTutoPopupClose();

    /// Whether the tutorial runs on this screen (started by `TutoInit`).
    bool started() const { return started_; }
    /// The finger's pulse, from the finger's fade-in until its step is done.
    engine::tween::TweenHandle pulse() const { return pulse_; }

    /// The soft currency that step 0 asks for, beyond the screen's start (strictly more).
    static constexpr double kStepZeroGoal = 100;
    static constexpr float kShowDelay = 0.5f;
    static constexpr float kFadeInSeconds = 0.7f;
    static constexpr float kFadeOutSeconds = 0.3f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr float kStepOneRotation = 90.0f;

    void Start() override;
    void Update() override;

private:
    bool Finished() const;
    /// The board shows the steps it has a place for (0 and 1); later steps are the island's.
    bool ShownHere(int32_t step) const;
    bool StepZeroGoalReached() const;
    /// The finger at the step's place, faded in, then pulsing.
    void ShowFinger(int32_t step);
    void RaiseSoftCurrencyToFirstBuilding();
    /// Locks the screen as the player's step wants it (every listed control off but the step's own; throws only at
    /// step 0), and keeps it so through the popups that close over it, until the step is one the board does not
    /// show.
    void LockForStep();
    engine::ui::Button* ActiveButton(int32_t step) const;
    ui::PopupMotion IslandTutoPopupMotion() const { return {islandTutoPopupCanvasGroup, openPosition, finalPosition}; }

    bool started_ = false;
    engine::tween::TweenHandle pulse_;
};

} // namespace game::tutorial
