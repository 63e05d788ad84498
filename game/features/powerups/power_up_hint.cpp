/*
 * Shows the hint for the power-up button once, at the first standing offer. Update polls PowerUps
 * until OfferStands, asks the hints file whether the hint was seen before, and then counts the
 * time it stays up. It goes when that time is over, when the offer ends or when the popup opens.
 */
#include "game/powerups/power_up_hint.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "game/hints/hints_file.h"
#include "game/powerups/power_up_popup.h"
#include "game/powerups/power_ups.h"
#include "game/ui/fade.h"

namespace game::powerups {

void PowerUpHint::Start() {
    if (engine::ui::OpacityGroup* group = hint.get()) {
        group->alpha = 0;
        group->object().SetActive(false);
    }
}

bool PowerUpHint::OfferStands() const {
    const PowerUps* cycle = powerUps.get();
    const engine::ui::Button* button = cycle != nullptr ? cycle->powerUpButton.get() : nullptr;
    // A running effect's countdown stands in the same place, its button off: that is no offer.
    return button != nullptr && cycle->powerUpStatus == PowerUpStatus::between && button->interactable;
}

void PowerUpHint::Update() {
    if (!shown_) {
        if (!seen_ && OfferStands()) {
            // The file is read when the first offer comes, once.
            seen_ = !hintsFile.empty() && hints::ReadHintsSeen(hintsFile).powerUp;
            if (!seen_) {
                Show();
            }
        }
        return;
    }
    shownFor_ += engine().time().deltaTime;
    const PowerUpPopup* opened = popup.get();
    if (shownFor_ >= kShownSeconds || !OfferStands() || (opened != nullptr && opened->popupOpen)) {
        Hide();
    }
}

void PowerUpHint::Show() {
    // Set before the file is written, so a failed write or an empty path still leaves the hint
    // shown only once by this object.
    seen_ = true;
    shown_ = true;
    shownFor_ = 0;
    if (engine::ui::OpacityGroup* group = hint.get()) {
        group->object().SetActive(true);
        ui::Fade(*group, 1, kFadeSeconds);
    }
    if (hintsFile.empty()) {
        return;
    }
    // Read again so that only powerUp changes and the other marks in the file are written back as
    // they were.
    hints::HintsSeen seen = hints::ReadHintsSeen(hintsFile);
    seen.powerUp = true;
    if (auto kept = hints::WriteHintsSeen(hintsFile, seen); !kept) {
        engine::Log::Warning("cannot keep the power-up hint as seen: " + kept.fault().line);
    }
}

void PowerUpHint::Hide() {
    shown_ = false;
    engine::ui::OpacityGroup* group = hint.get();
    if (group == nullptr) {
        return;
    }
    engine::tween::Sequence& hide = engine().tweens().NewSequence();
    hide.Append(ui::Fade(*group, 0, kFadeSeconds));
    // The fade outlasts this call, so the callback holds a handle and does nothing if the object
    // has gone meanwhile.
    const engine::ObjectHandle shownHint = group->object().handle();
    hide.AppendCallback([shownHint] {
        if (engine::DisplayObject* gone = shownHint.get()) {
            gone->SetActive(false);
        }
    });
}

} // namespace game::powerups
