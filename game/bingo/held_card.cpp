/*
 * Starts two independent sequences: one animates the streak of light, the other holds the card,
 * fades it and destroys it.
 */
#include "game/bingo/held_card.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/ui/fade.h"

namespace game::bingo {

void HeldCard::Start() {
    engine::tween::TweenManager& tweens = engine().tweens();
    if (engine::DisplayObject* flash = lineFlash.get()) {
        // The light runs out from the middle of the line to both ends, then breathes.
        const engine::Vec3 full = flash->localScale();
        // Only the width collapses; the full scale is read first because the sweep has to return
        // to it.
        flash->SetLocalScale({0, full.y, full.z});
        engine::tween::Sequence& sweep = tweens.NewSequence();
        sweep.Append(tweens.Scale(*flash, full, kSweepSeconds).SetEase(engine::tween::Ease::OutCubic));
        sweep.Append(tweens.Scale(*flash, full * 1.08f, kSweepSeconds).SetEase(engine::tween::Ease::InOutSine));
        // The three steps take 3 x 0.4 = 1.2 s, so the streak is at rest before the 1.6 s hold
        // ends.
        sweep.Append(tweens.Scale(*flash, full, kSweepSeconds).SetEase(engine::tween::Ease::InOutSine));
    }
    engine::tween::Sequence& hold = tweens.NewSequence();
    hold.AppendInterval(kHoldSeconds);
    if (engine::ui::OpacityGroup* fading = group.get()) {
        hold.Append(ui::Fade(*fading, 0, kFadeSeconds));
    }
    const engine::ObjectHandle self = object().handle();
    // The card removes itself at 1.6 + 0.35 = 1.95 s, or at 1.6 s without a group to fade.
    hold.AppendCallback([self] {
        if (engine::DisplayObject* card = self.get()) {
            card->Destroy();
        }
    });
}

} // namespace game::bingo
