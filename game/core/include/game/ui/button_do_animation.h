#pragma once

#include <string>

#include "engine/core/display_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/opacity_group.h"

namespace game::ui {

/// The feel of a button: a gentle sway and breathing while it can be pressed, a swell under the pointer, a squeeze
/// and bounce on a press, and half opacity with the idle motion stopped while it cannot be pressed. It watches the
/// button every frame, so whatever switches the button (a popup, the tutorial, an inactive game) changes its look.
/// Every scale change adds to the current scale, so overlapping animations combine.
class ButtonDoAnimation : public engine::Behaviour {
public:
    /// The idle motion is chosen when the animation joins its button: the loop is built then.
    explicit ButtonDoAnimation(bool idleRotationEnabled = true, bool idleScaleEnabled = true)
        : idleRotationEnabled(idleRotationEnabled), idleScaleEnabled(idleScaleEnabled) {}

    /// Unless set, the button, the opacity group (added when missing) and the visual of the animation's own object.
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::OpacityGroup> canvasGroup;
    /// The visual that is scaled and rotated.
    engine::ObjectHandle iconTransform;
    float hoverScale = 0.25f;
    float clickScale = 0.75f;
    bool idleRotationEnabled;
    float idleRotation = 2.5f;
    bool idleScaleEnabled;
    float idleScale = 0.05f;
    float idleDuration = 1.0f;
    bool interactableFadeEnabled = true;
    float interactableFadeDuration = 0.25f;
    bool interactableDisableLoop = true;

    bool bIsInteractable = false;
    engine::tween::TweenHandle loopSequence;
    bool pointerIn = false;
    bool pointerInReal = false;
    engine::tween::TweenHandle pointerEnterSequence;
    engine::tween::TweenHandle pointerExitSequence;
    engine::tween::TweenHandle pointerDownSequence;
    bool sequenceKilled = false;

    static constexpr float kPointerSeconds = 0.25f;
    static constexpr float kDisabledAlpha = 0.5f;

    bool IdleEnabled() const { return idleRotationEnabled || idleScaleEnabled; }
    void SetDisabled();
    /// Shows the enabled look: full opacity, the idle motion running, the swell under a pointer already there.
    void SetEnabled();
    void UpdateInteractable();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override { UpdateInteractable(); }

private:
    void BuildIdleLoop();
    void OnPointerEnter();
    void OnPointerExit();
    void OnPointerDown();
    void FadeTo(float alpha);
    engine::tween::TweenHandle AddScale(float by, engine::tween::Ease ease);
};

/// A two-state toggle: its image shows the on or the off picture, and a press switches it.
class ButtonOnOff : public engine::Behaviour {
public:
    bool state = true;
    engine::Ref<engine::ui::Image> image;
    std::string spriteOn;
    std::string spriteOff;

    void SetState(bool _value);
    void SwitchState() { SetState(!state); }

    void Awake() override { SetState(state); }
};

} // namespace game::ui
