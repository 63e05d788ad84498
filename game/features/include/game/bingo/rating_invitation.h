#pragma once

namespace game::bingo {

/// The invitation to rate the game that follows the first bingo celebration of a player.
class RatingInvitation {
public:
    virtual ~RatingInvitation() = default;
    virtual void RatingPopupOpen() = 0;
};

} // namespace game::bingo
