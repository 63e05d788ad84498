/*
 * Plays the celebration for a completed line or card: the banner springs up with confetti, stands
 * and fades, then the key picture grows, stands and shrinks, and last the player may be invited to
 * rate the game. Grid::ResetCard starts it through BingoAnimation, which lays these steps on one
 * timeline, while a second timeline hides the draw ball as long as the banner is up. The callbacks
 * check that the popup still exists before they use it.
 */
#include "game/bingo/bingo_popup.h"

#include "engine/core/engine.h"
#include "engine/tween/timeline.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/particle_effect.h"
#include "game/bingo/rating_invitation.h"
#include "game/data/player_data.h"
#include "game/services/analytics_events.h"
#include "game/ui/fade.h"

namespace game::bingo {
void BingoPopup::Start() {
    for (const engine::ObjectHandle& part : {bingo, key}) {
        if (engine::DisplayObject* object = part.get()) {
            object->SetLocalScale({0, 0, 0});
        }
    }
}

void BingoPopup::BingoAnimation() {
    engine::DisplayObject* banner = bingo.get();
    engine::DisplayObject* keyPicture = key.get();
    // One missing picture or opacity group ends the call here, so the analytics event and the
    // rating invitation are skipped too.
    if (banner == nullptr || keyPicture == nullptr || !bingoCanvasGroup || !keyCanvasGroup) {
        return;
    }
    // An earlier run leaves the banner at full size with alpha 0, so both values are put back;
    // without the alpha the next banner would spring up unseen.
    banner->SetLocalScale({0, 0, 0});
    bingoCanvasGroup->alpha = 1;
    keyPicture->SetLocalScale({0, 0, 0});
    keyCanvasGroup->alpha = 0;

    engine::tween::TweenManager& tweens = engine().tweens();
    engine::Ref<BingoPopup> self(this);
    engine::tween::Timeline show(tweens);
    show.Step(kBannerSpringSeconds)
        .With(tweens.Scale(*banner, engine::Vec3::One(), kBannerSpringSeconds).SetEase(engine::tween::Ease::OutElastic))
        .Cue([self] {
            if (BingoPopup* popup = self.get()) {
                popup->PlayConfetti();
            }
        });
    show.Step(kBannerStandSeconds);
    show.Step(kBannerFadeSeconds).With(ui::Fade(*bingoCanvasGroup.get(), 0, kBannerFadeSeconds));
    show.Step(kBeforeKeySeconds);
    show.Step(kKeySeconds)
        .With(tweens.Scale(*keyPicture, 1, kKeySeconds))
        .With(ui::Fade(*keyCanvasGroup.get(), 1, kKeySeconds));
    show.Step(kKeyStandSeconds);
    show.Step(kKeySeconds)
        .With(ui::Fade(*keyCanvasGroup.get(), 0, kKeySeconds))
        .With(tweens.Scale(*keyPicture, 0, kKeySeconds));
    show.Step(kBeforeInvitationSeconds);
    show.Finally([self] {
        if (BingoPopup* popup = self.get()) {
            popup->InviteRating();
        }
    });
    analytics::Bingo();
    MakeWayForTheBanner();
}

void BingoPopup::MakeWayForTheBanner() {
    engine::ui::OpacityGroup* drawBall = drawBallGroup.get();
    if (drawBall == nullptr) {
        return;
    }
    engine::tween::TweenManager& tweens = engine().tweens();
    // A second line within the first one's celebration keeps the ball away until its own banner fades.
    makeWay_.Kill();
    engine::tween::Timeline makeWay(tweens);
    // These three steps repeat the lengths of the first three in BingoAnimation, so the ball
    // returns just as the banner fades; change them together.
    makeWay.Step(kBannerSpringSeconds).With(ui::Fade(*drawBall, 0, kMakeWaySeconds));
    makeWay.Step(kBannerStandSeconds);
    makeWay.Step(kBannerFadeSeconds).With(ui::Fade(*drawBall, 1, kBannerFadeSeconds));
    makeWay_ = makeWay.handle();
}

void BingoPopup::PlayConfetti() {
    if (engine::DisplayObject* burst = confetti.get()) {
        for (engine::ui::ParticleEffect* emitter : burst->GetComponents<engine::ui::ParticleEffect>()) {
            emitter->Play();
        }
    }
}

void BingoPopup::InviteRating() {
    Data::PlayerData& player = playerData;
    // Without a popup nothing was offered: the invitation stays due for a later bingo.
    RatingInvitation* invitation = ratingPopup.get();
    if (player.Rating() || invitation == nullptr) {
        return;
    }
    invitation->RatingPopupOpen();
    // The flag is set once the popup has been opened, so later bingos skip the invitation.
    player.ChangeRating(true);
}

} // namespace game::bingo
