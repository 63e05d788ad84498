#pragma once

#include "game/data/player_data.h"

namespace Data {

/// While it lives, the player state's changes hold back their saves, and its end writes them as one. A price and what
/// it buys, or a pay-out and the mark that it has been paid, then reach the file together: a game killed in between
/// leaves the state of before or of after, never half of each. Scopes nest; the outermost one saves, and only if a
/// change asked for a save.
class SaveTogether {
public:
    explicit SaveTogether(PlayerData& player) : player_(player) { ++player_.heldSaves_; }
    ~SaveTogether() {
        if (--player_.heldSaves_ == 0 && player_.savePending_) {
            player_.savePending_ = false;
            player_.Save();
        }
    }
    SaveTogether(const SaveTogether&) = delete;
    SaveTogether& operator=(const SaveTogether&) = delete;

private:
    PlayerData& player_;
};

} // namespace Data
