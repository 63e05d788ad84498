#pragma once

namespace game::bingo {

/// The popup that offers one more number for a rewarded video (the power-ups' offer popup serves for it).
class OfferPopup {
public:
    virtual ~OfferPopup() = default;
    /// Opens the popup. Opening registers the popup's own rewarded action; the number draw replaces it right after.
    virtual void PowerUpPopupOpen() = 0;
};

} // namespace game::bingo
