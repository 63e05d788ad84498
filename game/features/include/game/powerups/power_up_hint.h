#pragma once

#include <filesystem>

#include "engine/core/display_object.h"
#include "engine/ui/opacity_group.h"

namespace game::powerups {

class PowerUps;
class PowerUpPopup;

/// A one-line hint beside the power-up button the first time an offer slides in, so that a new player sees what the
/// orb with its countdown is. Shown once per player of this device: remembered in a small file of its own beside the
/// save, so the save itself does not change.
class PowerUpHint : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.3f;
    /// How long the hint stays, unless the player taps the button first or the offer goes.
    static constexpr float kShownSeconds = 10.0f;

    // Set by the screen builder.
    engine::Ref<PowerUps> powerUps;
    engine::Ref<PowerUpPopup> popup;
    /// The hint itself, hidden until it shows.
    engine::Ref<engine::ui::OpacityGroup> hint;
    /// Where the hint is remembered as seen; empty: it is not remembered.
    std::filesystem::path hintsFile;

    void Start() override;
    void Update() override;

    bool shown() const { return shown_; }

private:
    bool OfferStands() const;
    void Show();
    void Hide();

    bool seen_ = false;
    bool shown_ = false;
    float shownFor_ = 0;
};

} // namespace game::powerups
