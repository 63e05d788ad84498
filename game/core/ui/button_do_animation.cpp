/*
 * Animates a button's icon: an idle loop, a hover scale, a press squeeze and a fade when the
 * button is locked. Awake fills in the references, builds the loop paused and listens to the
 * pointer; Start takes the first look from the button, and UpdateInteractable then reacts to
 * changes. Hover and press add to the current scale instead of setting it, so each needs its
 * opposite step. pointerInReal tells whether the pointer is over the button, pointerIn whether the
 * hover scale was added for it.
 */
#include "game/ui/button_do_animation.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "game/ui/fade.h"

namespace game::ui {

using engine::tween::Ease;

void ButtonDoAnimation::Awake() {
    if (!button) {
        button = object().GetComponent<engine::ui::Button>();
    }
    // A group already on the object is reused, and one is added only if there is none, so the fade
    // has something to act on.
    if (!canvasGroup) {
        engine::ui::OpacityGroup* group = object().GetComponent<engine::ui::OpacityGroup>();
        canvasGroup = group != nullptr ? group : &object().AddComponent<engine::ui::OpacityGroup>();
    }
    // Without an icon of its own, the whole object is animated.
    if (!iconTransform) {
        iconTransform = object().handle();
    }
    if (IdleEnabled()) {
        BuildIdleLoop();
    }
    engine::ui::Button* control = button.get();
    if (control == nullptr) {
        return;
    }
    // The listeners keep a reference that is tested at each event, not a bare this, because the
    // button may outlive this component.
    const engine::Ref<ButtonDoAnimation> self = this;
    control->onPointerEnter.AddListener([self] {
        if (ButtonDoAnimation* animation = self.get()) {
            animation->OnPointerEnter();
        }
    });
    control->onPointerExit.AddListener([self] {
        if (ButtonDoAnimation* animation = self.get()) {
            animation->OnPointerExit();
        }
    });
    control->onPointerDown.AddListener([self] {
        if (ButtonDoAnimation* animation = self.get()) {
            animation->OnPointerDown();
        }
    });
}

void ButtonDoAnimation::BuildIdleLoop() {
    engine::DisplayObject* icon = iconTransform.get();
    if (icon == nullptr) {
        return;
    }
    engine::tween::TweenManager& tweens = engine().tweens();
    engine::tween::Sequence& loop = tweens.NewSequence();
    // Endless, and played alternately forwards and backwards, so the rotation swings between its
    // two ends without a jump.
    loop.SetLoops(-1, engine::tween::LoopType::Yoyo);
    const engine::Ref<ButtonDoAnimation> self = this;
    // Notes the kill so that SetEnabled and SetDisabled leave the loop alone afterwards.
    loop.OnKill([self] {
        if (ButtonDoAnimation* animation = self.get()) {
            animation->sequenceKilled = true;
        }
    });
    if (idleRotationEnabled) {
        loop.Insert(0,
                    tweens.RotateLocal(*icon, idleRotation, idleDuration).From(-idleRotation).SetEase(Ease::InOutQuad));
    }
    if (idleScaleEnabled) {
        // The scale grows in the first half and shrinks by the same amount in the second: with an
        // idleDuration of 2 it rises from 0 to 1 second and is back at 2. Both parts are inserted
        // by time, so they run alongside the rotation.
        const float half = idleDuration * 0.5f;
        const engine::Vec3 breath{idleScale, idleScale, idleScale};
        loop.Insert(0, tweens.AddScale(*icon, breath, half).SetEase(Ease::InOutSine));
        loop.Insert(half, tweens.AddScale(*icon, engine::Vec3{} - breath, half).SetEase(Ease::InOutSine));
    }
    loopSequence = loop.handle();
    // Stays paused until SetEnabled or OnEnable restarts it.
    loopSequence.Pause();
}

void ButtonDoAnimation::Start() {
    // The look starts from the button's state as it is now, not from "disabled": a lock that comes later in this
    // same frame (a popup or the tutorial starting after this button) is then a change the first check sees.
    const engine::ui::Button* control = button.get();
    if (control == nullptr) {
        return;
    }
    bIsInteractable = control->interactable;
    if (bIsInteractable) {
        SetEnabled();
    } else {
        SetDisabled();
    }
}

void ButtonDoAnimation::OnEnable() {
    // The scale tweens are killed before the reset below; one still running would go on adding to
    // the fresh scale of 1.
    pointerEnterSequence.Kill();
    pointerExitSequence.Kill();
    pointerDownSequence.Kill();
    if (engine::DisplayObject* icon = iconTransform.get()) {
        icon->SetLocalScale({1, 1, 1});
    }
    if (bIsInteractable && loopSequence.alive()) {
        loopSequence.Restart();
    }
}

void ButtonDoAnimation::UpdateInteractable() {
    const engine::ui::Button* control = button.get();
    // Acts only on a change, so repeated calls do not restart the fade or the loop.
    if (control == nullptr || control->interactable == bIsInteractable) {
        return;
    }
    bIsInteractable = control->interactable;
    if (bIsInteractable) {
        SetEnabled();
    } else {
        SetDisabled();
    }
}

void ButtonDoAnimation::SetEnabled() {
    if (interactableFadeEnabled) {
        FadeTo(1);
    }
    if (interactableDisableLoop && loopSequence.alive() && !sequenceKilled) {
        loopSequence.Restart();
    }
    // The pointer may have come in while the button was locked. No new enter event follows, so the
    // hover scale is added here.
    if (pointerInReal) {
        pointerIn = true;
        pointerEnterSequence = AddScale(hoverScale, Ease::OutBack);
    }
}

void ButtonDoAnimation::SetDisabled() {
    if (interactableFadeEnabled) {
        FadeTo(kDisabledAlpha);
    }
    if (interactableDisableLoop && loopSequence.alive() && !sequenceKilled) {
        loopSequence.Rewind();
        // The loop's rotation begins at -idleRotation, so rewinding alone could leave the icon
        // tilted.
        if (engine::DisplayObject* icon = iconTransform.get()) {
            icon->SetLocalRotation(0);
        }
    }
    // Takes the hover scale off only if it was added. pointerInReal is left as it is, which lets
    // SetEnabled bring the hover back if the pointer has not moved away.
    if (pointerIn) {
        pointerExitSequence = AddScale(-hoverScale, Ease::OutBack);
    }
    pointerIn = false;
}

void ButtonDoAnimation::OnPointerEnter() {
    // Recorded before the lock check, so that a locked button still knows the pointer is over it.
    pointerInReal = true;
    const engine::ui::Button* control = button.get();
    if (control == nullptr || !control->interactable) {
        return;
    }
    pointerIn = true;
    pointerEnterSequence = AddScale(hoverScale, Ease::OutBack);
}

void ButtonDoAnimation::OnPointerExit() {
    pointerInReal = false;
    const engine::ui::Button* control = button.get();
    // If pointerIn is false there is no hover scale to take off; SetDisabled may have removed it
    // already.
    if (control == nullptr || !control->interactable || !pointerIn) {
        return;
    }
    pointerIn = false;
    pointerExitSequence = AddScale(-hoverScale, Ease::OutBack);
}

void ButtonDoAnimation::OnPointerDown() {
    const engine::ui::Button* control = button.get();
    engine::DisplayObject* icon = iconTransform.get();
    if (control == nullptr || !control->interactable || icon == nullptr) {
        return;
    }
    engine::tween::TweenManager& tweens = engine().tweens();
    engine::tween::Sequence& press = tweens.NewSequence();
    const engine::Vec3 squeeze{clickScale, clickScale, clickScale};
    // Shrinks and then grows by the same amount, so the press adds nothing in the end: from 1 with
    // a clickScale of 0.1 it goes to 0.9 and back to 1. Being relative, it can run on top of the
    // hover scale.
    press.Append(tweens.AddScale(*icon, engine::Vec3{} - squeeze, kPointerSeconds).SetEase(Ease::OutCubic));
    press.Append(tweens.AddScale(*icon, squeeze, kPointerSeconds).SetEase(Ease::OutBack));
    pointerDownSequence = press.handle();
}

// Changes all three axes by the same amount, negative to shrink. Without an icon it returns an
// empty handle.
engine::tween::TweenHandle ButtonDoAnimation::AddScale(float by, Ease ease) {
    engine::DisplayObject* icon = iconTransform.get();
    if (icon == nullptr) {
        return {};
    }
    return engine().tweens().AddScale(*icon, {by, by, by}, kPointerSeconds).SetEase(ease).handle();
}

void ButtonDoAnimation::FadeTo(float alpha) {
    if (engine::ui::OpacityGroup* group = canvasGroup.get()) {
        Fade(*group, alpha, interactableFadeDuration).SetEase(Ease::InOutSine);
    }
}

// The state is stored even when there is no image to show it.
void ButtonOnOff::SetState(bool _value) {
    state = _value;
    if (engine::ui::Image* shown = image.get()) {
        shown->sprite = state ? spriteOn : spriteOff;
    }
}

} // namespace game::ui
