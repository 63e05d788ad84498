/*
 * Plays a reward pop-up whose icon, flare and amount grow from nothing and shrink away, and builds
 * the objects it plays on. One builder makes world sprites, the other interface images; both fill
 * the same references, so Animation serves either. A builder has to run before Animation, which
 * skips an icon or flare whose references are empty. Icon, flare and label run as separate tween
 * sequences, and the label's sequence ends by destroying the pop-up.
 */
#include "game/rewards/reward_popup.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "game/data/reward_kinds.h"
#include "game/text/number_format.h"
#include "game/ui/fade.h"

namespace game::rewards {
namespace {

// The "+amount" reads on the brightest board and island colours.
void Outline(engine::ui::Label& label) {
    label.outlineColor = engine::Color::Hex(0x2A1850);
    // Taken from the font size, which must therefore be set before this call: a size of 50 gives a
    // width of 3.
    label.outlineWidth = label.fontSize * 0.06f;
}

using RewardType = Data::RewardType;
using engine::tween::TweenManager;

// Brings a piece to its starting state, so that the first tween grows and fades it in from zero.
// Object and group are checked apart, as either may be absent.
void Reset(engine::DisplayObject* object, const engine::Ref<engine::ui::OpacityGroup>& group) {
    if (object != nullptr) {
        object->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    if (group) {
        group->alpha = 0.0f;
    }
}

} // namespace

std::optional<engine::Color> RewardPopup::LabelColor(RewardType type) {
    switch (type) {
    case RewardType::SoftCurrency:
        return engine::Color{1.0f, 0.7882354f, 0.01960784f, 1.0f};
    case RewardType::HardCurrency:
        return engine::Color{0.0f, 0.8862746f, 0.1058824f, 1.0f};
    case RewardType::Balls:
        return engine::Color{0.8784314f, 0.0f, 0.6509804f, 1.0f};
    case RewardType::Fruit:
        return engine::Color{0.8862745f, 0.0f, 0.2113373f, 1.0f};
    default:
        // Other types have no colour of their own, and the label then keeps the one it was built
        // with.
        return std::nullopt;
    }
}

// The duration covers one half of the flare's movement, growing or shrinking, so the flare lasts
// twice that long. Icon and label use the duration times kLabelDurationFactor for each half. With
// a duration of 0.5 the flare takes 1 second in all.
void RewardPopup::Animation(bool _value, float _amount, RewardType _rewardType, bool _light, float _scale,
                            float _duration, bool _icon, const std::string& _iconSprite) {
    Reset(smallLight.get(), smallLightCanvasGroup);
    Reset(icon.get(), iconCanvasGroup);
    if (!_value && rewardValueText) {
        rewardValueText->object().SetActive(false);
    }
    // The holder is scaled, not the text, so the label and anything beneath it grow and shrink as
    // one.
    if (engine::DisplayObject* holder = rewardValue.get()) {
        holder->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    const float longHalf = _duration * kLabelDurationFactor;

    // Each part checks that the popup is still there: it can go with its parent, when a screen closes for one.
    const engine::ObjectHandle self = object().handle();
    if (_icon && self) {
        PlayIcon(_scale, longHalf, _iconSprite);
    }
    if (_light && self) {
        PlayFlare(_scale, _duration);
    }
    // PlayLabel alone schedules the pop-up's removal, so without a value nothing here destroys it.
    if (!_value || !self) {
        return;
    }
    if (rewardValueText) {
        // Appended, not "+" + …: GCC 12 at -O3 falsely warns (-Wrestrict) on a literal prepended to a string.
        std::string value = "+";
        value += text::FormatGeneral(_amount);
        rewardValueText->text = std::move(value);
        if (auto color = LabelColor(_rewardType)) {
            rewardValueText->color = *color;
        }
        // The template's shadow copies beneath the label say the same.
        for (const auto& child : rewardValueText->object().children()) {
            if (auto* shadow = child->GetComponent<engine::ui::Label>()) {
                shadow->text = rewardValueText->text;
            }
        }
    }
    PlayLabel(_scale * kLabelScaleFactor, longHalf);
}

// Append starts a new stage and Join runs beside it, so scale and fade move together: one half in,
// one half out. The icon needs both its object and its opacity group, or it does not play.
void RewardPopup::PlayIcon(float peak, float half, const std::string& sprite) {
    engine::DisplayObject* target = icon.get();
    if (target == nullptr || !iconCanvasGroup) {
        return;
    }
    // The interface builder puts an Image on the icon and the world builder a Sprite; whichever is
    // found receives the picture.
    if (auto* image = target->GetComponent<engine::ui::Image>()) {
        image->sprite = sprite;
    } else if (auto* worldSprite = target->GetComponent<engine::ui::Sprite>()) {
        worldSprite->sprite = sprite;
    }
    TweenManager& tweens = engine().tweens();
    tweens.NewSequence()
        .Append(tweens.Scale(*target, peak, half))
        .Join(ui::Fade(*iconCanvasGroup.get(), 1.0f, half))
        .Append(tweens.Scale(*target, 0.0f, half))
        .Join(ui::Fade(*iconCanvasGroup.get(), 0.0f, half));
}

void RewardPopup::PlayFlare(float peak, float half) {
    engine::DisplayObject* flare = smallLight.get();
    // Without its opacity group the flare does not play at all and stays at the zero scale set by
    // Reset.
    if (flare == nullptr || !smallLightCanvasGroup) {
        return;
    }
    TweenManager& tweens = engine().tweens();
    // The second turn aims at the angle the flare already has: it turns while it grows and rests while it shrinks.
    tweens.NewSequence()
        .Append(tweens.Scale(*flare, peak, half))
        .Join(ui::Fade(*smallLightCanvasGroup.get(), 1.0f, half))
        .Join(tweens.Rotate(*flare, kFlareAngle, half))
        .Append(tweens.Scale(*flare, 0.0f, half))
        .Join(ui::Fade(*smallLightCanvasGroup.get(), 0.0f, half))
        .Join(tweens.Rotate(*flare, kFlareAngle, half));
}

// Besides moving the label, this sequence is the pop-up's clock: its last step removes the whole
// object.
void RewardPopup::PlayLabel(float peak, float half) {
    engine::DisplayObject* holder = rewardValue.get();
    const engine::ObjectHandle self = object().handle();
    TweenManager& tweens = engine().tweens();
    engine::tween::Sequence& sequence = tweens.NewSequence();
    if (holder != nullptr) {
        sequence.Append(tweens.Scale(*holder, peak, half)).Append(tweens.Scale(*holder, 0.0f, half));
    } else {
        // With no holder to scale, the sequence still waits for both halves, so the pop-up lives
        // just as long: a half of 0.6 gives 1.2 seconds.
        sequence.AppendInterval(2.0f * half);
    }
    // The callback holds a handle and not a pointer, because the pop-up may have gone with its
    // parent before the sequence ends; the handle then yields null and nothing is destroyed twice.
    sequence.AppendCallback([self] {
        if (engine::DisplayObject* popup = self.get()) {
            popup->Destroy();
        }
    });
}

// Stacks the pieces by sorting order: with a base of 10 the flare gets 10, the icon 11, the shadow
// 12 and the text 13. Pieces added here should keep these steps in mind, or they share a level
// with another.
void BuildWorldRewardPopup(engine::DisplayObject& copy, const RewardPopupLook& look) {
    engine::Screen& screen = copy.screen();
    auto& popup = copy.AddComponent<RewardPopup>();

    engine::DisplayObject& flare = screen.CreateObject("SmallLight", &copy);
    auto& flareSprite = flare.AddComponent<engine::ui::Sprite>();
    flareSprite.sprite = look.flareSprite;
    flareSprite.size = {look.flareSize, look.flareSize};
    flareSprite.sortingOrder = look.sortingOrder;
    popup.smallLight = flare.handle();
    popup.smallLightCanvasGroup = &flare.AddComponent<engine::ui::OpacityGroup>();

    engine::DisplayObject& iconObject = screen.CreateObject("Icon", &copy);
    // No picture is set here, since PlayIcon assigns it when the animation starts.
    auto& iconSprite = iconObject.AddComponent<engine::ui::Sprite>();
    iconSprite.size = {look.iconSize, look.iconSize};
    iconSprite.sortingOrder = look.sortingOrder + 1;
    popup.icon = iconObject.handle();
    popup.iconCanvasGroup = &iconObject.AddComponent<engine::ui::OpacityGroup>();

    engine::DisplayObject& holder = screen.CreateObject("RewardValue", &copy);
    popup.rewardValue = holder.handle();
    engine::DisplayObject& textObject = screen.CreateObject("RewardValueText", &holder);
    // A dark copy just behind the text keeps it readable over any colour of the board.
    engine::DisplayObject& shadowObject = screen.CreateObject("RewardValueShadow", &textObject);
    // Shifted right and down by 6% of the text size: a size of 50 gives (3, -3). The shadow must
    // stay a direct child of the text object, because Animation copies the amount to labels found
    // among those children.
    shadowObject.SetLocalPosition({look.textSize * 0.06f, -look.textSize * 0.06f, 0.0f});
    auto& shadow = shadowObject.AddComponent<engine::ui::Label>();
    shadow.fontSize = look.textSize;
    shadow.color = engine::Color::Hex(0x2A1850, 0.8f);
    shadow.wrap = false;
    shadow.sortingOrder = look.sortingOrder + 2;
    auto& label = textObject.AddComponent<engine::ui::Label>();
    label.fontSize = look.textSize;
    label.wrap = false;
    label.sortingOrder = look.sortingOrder + 3;
    Outline(label);
    popup.rewardValueText = &label;
}

// Unlike the world form, this one sets no sorting orders and adds no shadow; the outline alone
// sets off the text.
void BuildInterfaceRewardPopup(engine::DisplayObject& copy, const RewardPopupLook& look) {
    copy.AddComponent<engine::ui::RectTransform>().sizeDelta = {0.0f, 0.0f};
    auto& popup = copy.AddComponent<RewardPopup>();

    engine::ui::Image& flare =
        engine::ui::CreateImage(copy, "SmallLight", look.flareSprite, {look.flareSize, look.flareSize});
    // A pay-out shown over the interface never takes a tap meant for what lies beneath.
    flare.raycastTarget = false;
    popup.smallLight = flare.object().handle();
    popup.smallLightCanvasGroup = &flare.object().AddComponent<engine::ui::OpacityGroup>();

    engine::ui::Image& icon = engine::ui::CreateImage(copy, "Icon", "", {look.iconSize, look.iconSize});
    icon.raycastTarget = false;
    popup.icon = icon.object().handle();
    popup.iconCanvasGroup = &icon.object().AddComponent<engine::ui::OpacityGroup>();

    engine::ui::RectTransform& holder = engine::ui::CreateRect(copy, "RewardValue", {0.0f, 0.0f});
    popup.rewardValue = holder.object().handle();
    // The box follows the text size: 50 gives 200 by 70. Wrapping is off, so a long amount stays
    // on one line.
    const engine::Vec2 textBox{look.textSize * 4.0f, look.textSize * 1.4f};
    engine::ui::Label& label = engine::ui::CreateLabel(holder.object(), "RewardValueText", "", look.textSize, textBox);
    label.wrap = false;
    Outline(label);
    popup.rewardValueText = &label;
}

} // namespace game::rewards
