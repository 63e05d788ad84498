#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"
#include "game/data/player_data.h"

namespace game::content {
class ContentReader;
}

namespace Data {

/// The plain snapshot of the player state that the save file holds: 31 members, in the save's member order. The
/// fruits are kept as counts only, matched to the fruit kinds by position.
struct PlayerDataToSave {
    PlayerDataToSave() = default;
    /// The snapshot of a player state: the fruit counts in list order, every other field as it is. The lists keep
    /// their capacity, which the file records.
    explicit PlayerDataToSave(const PlayerData& _playerData);

    double softCurrencyNumber = 0;
    float hardCurrencyNumber = 0;
    int32_t ballsNumber = 0;
    int32_t softCurrencyFloor = 0;
    int32_t hardCurrencyFloor = 0;
    int32_t ballsFloor = 0;
    OptionalList<int32_t> fruitsNumber;
    int32_t fruitsTypesNumber = 0;
    int32_t keysNumber = 0;
    int64_t outOfBallsAt = 0;
    bool outOfBalls = false;
    float outOfBallsTimer = 0;
    int32_t drawIndex = 0;
    OptionalList<int32_t> drawNumbers;
    OptionalList<int32_t> gridNumbersSave;
    bool isTuto = false;
    bool rating = false;
    bool gdpr = false;
    int32_t powerUpTutoCounter = 0;
    int32_t powerUpIndex = 0;
    int32_t abTest = 0;
    OptionalList<bool> shopItemOwned;
    int32_t shopItemUsed = 0;
    OptionalList<bool> buildingOwned;
    OptionalList<bool> rewardReady;
    OptionalList<int64_t> rewardCollectedAt;
    OptionalList<float> rewardTimer;
    int32_t tutoStep = 0;
    int32_t chest = 0;
    int32_t userID = 0;
    bool ballsReadyNotificationsActivated = false;

    /// Calls `visit(name, member)` for each of the 31 members, in member order (the file's and the JSON's).
    template <typename Self, typename Visit> static void ForEachMember(Self& self, Visit&& visit) {
        visit("softCurrencyNumber", self.softCurrencyNumber);
        visit("hardCurrencyNumber", self.hardCurrencyNumber);
        visit("ballsNumber", self.ballsNumber);
        visit("softCurrencyFloor", self.softCurrencyFloor);
        visit("hardCurrencyFloor", self.hardCurrencyFloor);
        visit("ballsFloor", self.ballsFloor);
        visit("fruitsNumber", self.fruitsNumber);
        visit("fruitsTypesNumber", self.fruitsTypesNumber);
        visit("keysNumber", self.keysNumber);
        visit("outOfBallsAt", self.outOfBallsAt);
        visit("outOfBalls", self.outOfBalls);
        visit("outOfBallsTimer", self.outOfBallsTimer);
        visit("drawIndex", self.drawIndex);
        visit("drawNumbers", self.drawNumbers);
        visit("gridNumbersSave", self.gridNumbersSave);
        visit("isTuto", self.isTuto);
        visit("rating", self.rating);
        visit("gdpr", self.gdpr);
        visit("powerUpTutoCounter", self.powerUpTutoCounter);
        visit("powerUpIndex", self.powerUpIndex);
        visit("abTest", self.abTest);
        visit("shopItemOwned", self.shopItemOwned);
        visit("shopItemUsed", self.shopItemUsed);
        visit("buildingOwned", self.buildingOwned);
        visit("rewardReady", self.rewardReady);
        visit("rewardCollectedAt", self.rewardCollectedAt);
        visit("rewardTimer", self.rewardTimer);
        visit("tutoStep", self.tutoStep);
        visit("chest", self.chest);
        visit("userID", self.userID);
        visit("ballsReadyNotificationsActivated", self.ballsReadyNotificationsActivated);
    }
    static constexpr int kMemberCount = 31;

    /// Compares values (list entries, not capacities).
    bool operator==(const PlayerDataToSave&) const = default;

    /// One object keyed by the 31 member names, in member order; lists as arrays, an absent list as null.
    nlohmann::ordered_json ToJson() const;
    /// The inverse of `ToJson` over `base`: the members the object names take its values, the others keep `base`'s;
    /// no other key. `shownName` names the input in the fault line.
    static engine::Result<PlayerDataToSave> ParseJson(std::string_view text, const std::string& shownName,
                                                      const PlayerDataToSave& base);

    /// The 31 member names, in member order.
    static std::vector<std::string_view> MemberNames();

    /// How `ReadMembers` takes its input: the save tool's takes any value a save can hold; a new player's file takes
    /// each number >= 0. Both name only the members they set.
    enum class Input { SaveTool, NewPlayer };
    /// Reads the members of `root` over this snapshot's, each checked for its kind.
    void ReadMembers(game::content::ContentReader& reader, const nlohmann::json& root, Input input);
};

} // namespace Data
