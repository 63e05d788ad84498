#pragma once

#include <optional>
#include <string>

#include "engine/core/display_object.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "game/data/reward_kinds.h"

namespace game::rewards {

/// The flourish that marks a reward where it was earned: "+amount" in the reward kind's colour, with an optional
/// turning light flare behind it and an icon. It only shows; the caller credits the reward. Callers spawn a fresh
/// copy for each reward, place it, then call Animation; with a label it removes itself when the label is done.
class RewardPopup : public engine::Behaviour {
public:
    /// Each half of the icon and label animations lasts this many times `_duration`.
    static constexpr float kLabelDurationFactor = 1.66f;
    static constexpr float kLabelScaleFactor = 0.7f;
    static constexpr float kFlareAngle = 50.0f;

    /// The light flare behind the reward, and its opacity.
    engine::ObjectHandle smallLight;
    engine::Ref<engine::ui::OpacityGroup> smallLightCanvasGroup;
    /// The optional icon (an interface image or a world sprite), and its opacity.
    engine::ObjectHandle icon;
    engine::Ref<engine::ui::OpacityGroup> iconCanvasGroup;
    /// Holder of the amount label; the holder is what scales.
    engine::ObjectHandle rewardValue;
    engine::Ref<engine::ui::Label> rewardValueText;

    /// Starts up to three independent animations and returns at once: the icon (when `_icon`, showing
    /// `_iconSprite`), the flare (when `_light`), and the label (when `_value`), whose end removes the popup.
    /// `_scale` is the peak scale of the flare and the icon (the label peaks at 0.7 of it); `_duration` is each half
    /// of the flare, and 1.66 × `_duration` each half of the icon and the label.
    void Animation(bool _value, float _amount, Data::RewardType _rewardType, bool _light, float _scale, float _duration,
                   bool _icon, const std::string& _iconSprite);

    /// The label colour of a reward kind; none for the kinds that keep the template's colour.
    static std::optional<engine::Color> LabelColor(Data::RewardType type);

private:
    void PlayIcon(float peak, float half, const std::string& sprite);
    void PlayFlare(float peak, float half);
    void PlayLabel(float peak, float half);
};

/// The look of a world-space popup template: sizes in world units at scale 1.
struct RewardPopupLook {
    std::string flareSprite;
    float flareSize = 1.0f;
    float iconSize = 1.0f;
    float textSize = 1.0f;
    /// Drawn above the board's pieces.
    int sortingOrder = 30;
};

/// Builds a world-space popup into a template copy: "SmallLight", "Icon" and "RewardValue" with its label.
void BuildWorldRewardPopup(engine::DisplayObject& copy, const RewardPopupLook& look);

/// The interface popup of both playing screens, for pay-outs shown over the counters and popups.
inline constexpr const char* kInterfaceRewardPopupTemplate = "InterfaceRewardPopup";
/// Builds the same three children into an interface copy; the look's sizes are in canvas units.
void BuildInterfaceRewardPopup(engine::DisplayObject& copy, const RewardPopupLook& look);

} // namespace game::rewards
