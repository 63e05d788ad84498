#pragma once

#include "engine/core/display_object.h"
#include "engine/ui/opacity_group.h"
#include "game/bingo/bingo_popup.h"

namespace game::bingo {

/// A completed card, held over the new one while the celebration's banner plays: the card as it was when its line
/// completed, with a streak of light along the line. It goes with the banner: its marks, numbers and light fade
/// from the card first, then the empty card fades to show the new card already dealt beneath, so the two cards'
/// numbers never show through each other.
class HeldCard : public engine::Behaviour {
public:
    static constexpr float kHoldSeconds = BingoPopup::kBannerShownSeconds;
    static constexpr float kFadeSeconds = BingoPopup::kBannerFadeSeconds;
    static constexpr float kSweepSeconds = 0.4f;
    /// Drawn over everything the board and the new card draw in the world (the balls at 20, the tube at 25, the
    /// marks' effects at 26, the reward popups from 30), so the draws that go on meanwhile play beneath it.
    static constexpr int kSortingOrder = 40;

    /// The streak along the line, none for a full card.
    engine::ObjectHandle lineFlash;
    engine::Ref<engine::ui::OpacityGroup> group;

    void Start() override;
};

} // namespace game::bingo
