/*
 * Plays the celebration of a bingo as one tween sequence: banner, then key, then the rating
 * invitation. A second sequence hides the draw ball meanwhile. Confetti and invitation are
 * callbacks inside the main sequence, so their timing follows from the steps before them.
 */
#include "game/bingo/bingo_popup.h"

#include "engine/core/engine.h"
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
    // The sequence below dereferences all four, so with one missing nothing plays and neither
    // analytics nor the rating invitation is reached.
    if (banner == nullptr || keyPicture == nullptr || !bingoCanvasGroup || !keyCanvasGroup) {
        return;
    }
    // An earlier celebration leaves the banner at full scale with alpha 0, so both are reset
    // before each run.
    banner->SetLocalScale({0, 0, 0});
    bingoCanvasGroup->alpha = 1;
    keyPicture->SetLocalScale({0, 0, 0});
    keyCanvasGroup->alpha = 0;

    engine::tween::TweenManager& tweens = engine().tweens();
    // The callbacks run seconds later, when the popup may be gone, so they hold a Ref and check
    // it.
    engine::Ref<BingoPopup> self(this);
    engine::tween::Sequence& sequence = tweens.NewSequence();
    sequence.Append(
        tweens.Scale(*banner, engine::Vec3::One(), kBannerSpringSeconds).SetEase(engine::tween::Ease::OutElastic));
    // Prepending puts the confetti at the start of the spring; an appended callback would wait for
    // its end.
    sequence.PrependCallback([self] {
        if (BingoPopup* popup = self.get()) {
            popup->PlayConfetti();
        }
    });
    sequence.AppendInterval(kBannerStandSeconds);
    sequence.Append(ui::Fade(*bingoCanvasGroup.get(), 0, kBannerFadeSeconds));
    sequence.AppendInterval(0.1f);
    // The key grows and fades in together. From the end of the banner's fade to the invitation it
    // takes 0.1 + 1 + 0.3 + 1 + 2.5 = 4.9 s.
    sequence.Append(tweens.Scale(*keyPicture, 1, 1));
    sequence.Join(ui::Fade(*keyCanvasGroup.get(), 1, 1));
    sequence.AppendInterval(0.3f);
    sequence.Append(ui::Fade(*keyCanvasGroup.get(), 0, 1));
    sequence.Join(tweens.Scale(*keyPicture, 0, 1));
    sequence.AppendInterval(2.5f);
    sequence.AppendCallback([self] {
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
    tweens.Kill(kMakeWayId);
    engine::tween::Sequence& makeWay = tweens.NewSequence();
    makeWay.SetId(kMakeWayId);
    makeWay.Append(ui::Fade(*drawBall, 0, kMakeWaySeconds));
    // The fade-out is taken off the wait, so the ball starts to return kBannerShownSeconds after
    // the start, however long the fade-out is.
    makeWay.AppendInterval(kBannerShownSeconds - kMakeWaySeconds);
    makeWay.Append(ui::Fade(*drawBall, 1, kBannerFadeSeconds));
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
    // Set once the invitation has been shown, whatever the player answers, so later celebrations
    // return above.
    player.ChangeRating(true);
}

} // namespace game::bingo
