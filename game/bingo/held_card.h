#pragma once

#include "engine/core/display_object.h"
#include "engine/ui/opacity_group.h"

namespace game::bingo {

/// A completed card, held over the new one while the celebration's banner plays: the card as it was when its line
/// completed, with a streak of light along the line, that fades away to show the card already dealt beneath.
class HeldCard : public engine::Behaviour {
public:
    static constexpr float kHoldSeconds = 1.6f;
    static constexpr float kFadeSeconds = 0.35f;
    static constexpr float kSweepSeconds = 0.4f;

    /// The streak along the line, none for a full card.
    engine::ObjectHandle lineFlash;
    engine::Ref<engine::ui::OpacityGroup> group;

    void Start() override;
};

} // namespace game::bingo
