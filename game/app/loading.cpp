/*
 * Hides the overlay when a screen starts, and on leaving fades it in before the engine loads the
 * next screen.
 */
#include "game/app/loading.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"

namespace game {

void Loading::Start() {
    if (auto* overlay = loading.get()) {
        overlay->SetActive(false);
    }
    if (auto* group = loadingCanvasGroup.get()) {
        group->alpha = 0;
    }
}

void Loading::LoadingActivate(const std::string& _scene) {
    auto& tweens = engine().tweens();
    // This must come first, or it would also stop the fade and the delayed load started below.
    tweens.KillAll();
    if (auto* overlay = loading.get()) {
        overlay->SetActive(true);
    }
    if (auto* group = loadingCanvasGroup.get()) {
        tweens.To(
            group->object().handle(), [group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; },
            1.0f, kFadeSeconds);
    }
    if (auto* ads = rewardedAdInit.get()) {
        ads->Unsubscribe();
    }
    engine::Engine* engine = &this->engine();
    // The name is captured by copy because the caller's string may be gone when the delay ends.
    tweens.DelayedCall(kFadeSeconds, [engine, _scene] { engine->LoadScreen(_scene); });
}

} // namespace game
