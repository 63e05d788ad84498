/*
 * Plays out the end of a held card: an optional light sweep along a line, a hold, then a staged
 * fade that finishes by destroying the card's object. Start sets up two independent sequences, so
 * the light can go on breathing while the hold and the fades run.
 */
#include "game/bingo/held_card.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "game/ui/fade.h"

namespace game::bingo {
namespace {

constexpr float kBreathScale = 1.08f;

} // namespace

void HeldCard::Start() {
    engine::tween::TweenManager& tweens = engine().tweens();
    if (engine::DisplayObject* flash = lineFlash.get()) {
        // The light runs out from the middle of the line to both ends, then breathes until it goes.
        const engine::Vec3 full = flash->localScale();
        // The full scale has to be read before this line, which overwrites the x that the sweep
        // grows back to.
        flash->SetLocalScale({0, full.y, full.z});
        engine::tween::Sequence& sweep = tweens.NewSequence();
        sweep.Append(tweens.Scale(*flash, full, kSweepSeconds).SetEase(engine::tween::Ease::OutCubic));
        // The callback runs after Start has returned, so it looks up card and light again; either
        // may be gone.
        const engine::Ref<HeldCard> self = this;
        sweep.AppendCallback([self, full] {
            HeldCard* card = self.get();
            if (engine::DisplayObject* breathing = card != nullptr ? card->lineFlash.get() : nullptr) {
                card->engine()
                    .tweens()
                    .Scale(*breathing, full * kBreathScale, kSweepSeconds)
                    .SetEase(engine::tween::Ease::InOutSine)
                    .SetLoops(-1, engine::tween::LoopType::Yoyo);
            }
        });
    }
    engine::tween::Sequence& hold = tweens.NewSequence();
    hold.AppendInterval(kHoldSeconds);
    // First the card's marks, numbers and light, so the new card's numbers never show through the old ones.
    bool first = true;
    for (const auto& child : object().children()) {
        for (engine::ui::Graphic* graphic : child->GetComponents<engine::ui::Graphic>()) {
            engine::tween::Tween& fade = ui::Fade(*graphic, 0, kFadeSeconds / 2);
            // The first fade waits for the hold to end and the others join it, so they run
            // together.
            first ? hold.Append(fade) : hold.Join(fade);
            first = false;
        }
    }
    if (engine::ui::OpacityGroup* fading = group.get()) {
        // If the children have no graphics, first is still true and the group takes the whole of
        // kFadeSeconds, so the fade lasts equally long either way.
        hold.Append(ui::Fade(*fading, 0, first ? kFadeSeconds : kFadeSeconds / 2));
    }
    const engine::ObjectHandle self = object().handle();
    hold.AppendCallback([self] {
        if (engine::DisplayObject* card = self.get()) {
            card->Destroy();
        }
    });
}

} // namespace game::bingo
