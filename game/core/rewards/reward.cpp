#include "game/rewards/reward.h"

#include <algorithm>
#include <limits>

namespace game::rewards {

const Reward* DrawByWeight(const std::vector<Reward>& table, int32_t Reward::*weight, engine::Random& random) {
    if (table.empty()) {
        return nullptr;
    }
    // Summed wide, so that no authored weights can overflow; a draw takes 32 bits.
    int64_t total = 0;
    for (const Reward& row : table) {
        total += std::max(0, row.*weight);
    }
    const int drawn =
        random.RangeInt(0, static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())));
    int64_t before = 0;
    for (const Reward& row : table) {
        const int64_t after = before + std::max(0, row.*weight);
        if (before <= drawn && drawn < after) {
            return &row;
        }
        before = after;
    }
    return &table.front(); // every weight is 0
}

} // namespace game::rewards
