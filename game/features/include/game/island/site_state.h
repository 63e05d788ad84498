#pragma once

#include <cstddef>
#include <cstdint>

#include "game/data/player_data.h"

// A site's entries of the player state's building lists. A damaged save may hold a short list: a site beyond it
// reads as never built, and the player state's own setters already refuse to write beyond it.
namespace game::island {

template <typename T> T SiteEntry(const Data::OptionalList<T>& list, int32_t index, T absent) {
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) {
        return absent;
    }
    return (*list)[static_cast<size_t>(index)];
}

inline bool Owned(const Data::PlayerData& player, int32_t index) {
    return SiteEntry(player.BuildingOwned(), index, false);
}
inline bool Ready(const Data::PlayerData& player, int32_t index) {
    return SiteEntry(player.RewardReady(), index, false);
}
inline int64_t CollectedAt(const Data::PlayerData& player, int32_t index) {
    return SiteEntry<int64_t>(player.RewardCollectedAt(), index, 0);
}
inline float Timer(const Data::PlayerData& player, int32_t index) {
    return SiteEntry(player.RewardTimer(), index, 0.0f);
}

/// Every site of the island is built.
inline bool AllOwned(const Data::PlayerData& player) {
    for (int32_t i = 0; i < Data::PlayerData::kBuildings; ++i) {
        if (!Owned(player, i)) {
            return false;
        }
    }
    return true;
}

} // namespace game::island
