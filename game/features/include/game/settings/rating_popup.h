#pragma once

#include "engine/core/display_object.h"
#include "game/bingo/rating_invitation.h"
#include "game/settings/links.h"
#include "game/ui/popup_motion.h"

namespace game {
class ScreenMain;
}

namespace game::settings {

/// The store's popup: it leads to the game's page in the store.
class RatingAndroidPopup : public engine::Behaviour {
public:
    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    ui::PopupMotion motion;
    Links links;

    void Start() override { motion.Hide(object()); }

    void RatingAndroidPopupOpen();
    void RatingAndroidPopupClose();
    void AndroidStore() { links.OpenStorePage(); }
};

/// The invitation to rate the game after a player's first bingo: "yes" brings the store's popup.
class RatingPopup : public engine::Behaviour, public bingo::RatingInvitation {
public:
    static constexpr float kStorePopupDelay = 0.3f;

    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    engine::Ref<RatingAndroidPopup> ratingAndroidPopup;
    ui::PopupMotion motion;

    void Start() override { motion.Hide(object()); }

    void RatingPopupOpen() override;
    void RatingPopupClose();
    /// The store's popup, a moment later.
    void YesButton();
};

} // namespace game::settings
