#pragma once

#include "engine/core/display_object.h"
#include "engine/tween/tween_handle.h"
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

    /// The draw ball, whose place the banner takes: it makes way while the banner stands, and comes back as the
    /// banner fades, showing the number drawn last (the draws go on beneath).
    engine::Ref<engine::ui::OpacityGroup> drawBallGroup;

    /// The celebration, one step after another: the banner springs in, stands, then fades (shown for the first two,
    /// going in the third); a moment later the key grows in, stands, and goes; the rating invitation comes a while
    /// after.
    static constexpr float kBannerSpringSeconds = 1.5f;
    static constexpr float kBannerStandSeconds = 1.5f;
    static constexpr float kBannerShownSeconds = kBannerSpringSeconds + kBannerStandSeconds;
    static constexpr float kBannerFadeSeconds = 0.7f;
    static constexpr float kBeforeKeySeconds = 0.1f;
    static constexpr float kKeySeconds = 1.0f;
    static constexpr float kKeyStandSeconds = 0.3f;
    static constexpr float kBeforeInvitationSeconds = 2.5f;

    /// The banner and the key start hidden.
    void Start() override;
    void BingoAnimation();

    static constexpr float kMakeWaySeconds = 0.25f;

private:
    void PlayConfetti();
    void MakeWayForTheBanner();
    void InviteRating();

    /// The draw ball making way for the last banner.
    engine::tween::TweenHandle makeWay_;
};

} // namespace game::bingo
