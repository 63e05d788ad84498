#pragma once

#include "engine/core/display_object.h"
#include "engine/ui/opacity_group.h"
#include "game/data/player_data.h"

namespace game::bingo {

class RatingInvitation;

/// The celebration of every completed line or full card: the banner springs in with confetti and fades, the key
/// grows in and fades, "Bingo" goes to analytics, and the first celebration of a player invites a rating 8.6 s on.
class BingoPopup : public engine::Behaviour {
public:
    explicit BingoPopup(Data::PlayerData& playerData) : playerData(playerData) {}

    Data::PlayerData& playerData;
    /// Without one, nobody is invited and the invitation stays due.
    engine::Ref<RatingInvitation> ratingPopup;
    /// The banner.
    engine::ObjectHandle bingo;
    engine::Ref<engine::ui::OpacityGroup> bingoCanvasGroup;
    engine::ObjectHandle key;
    engine::Ref<engine::ui::OpacityGroup> keyCanvasGroup;
    /// Every particle effect on this object plays as the confetti burst.
    engine::ObjectHandle confetti;

    /// The banner and the key start hidden.
    void Start() override;
    void BingoAnimation();

private:
    void PlayConfetti();
    void InviteRating();
};

} // namespace game::bingo
