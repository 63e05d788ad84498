/*
 * Copies the player's state into a snapshot and converts that snapshot to and from JSON. ToJson
 * and FromJson both walk the members through ForEachMember, so a single list of names and members
 * serves both directions. Lists can be absent as well as empty, and that difference survives the
 * copy and the JSON. Reading is strict: FromJson yields a complete snapshot or an error line.
 */
#include "game/data/player_data_to_save.h"

#include <nlohmann/json.hpp>

#include "game/data/json_fields.h"

namespace Data {
namespace {

// The file records a list's capacity, so the snapshot keeps it.
template <typename T> OptionalList<T> KeepingCapacity(const OptionalList<T>& list) {
    // An absent list stays absent; turning it into an empty one would write [] where null belongs.
    if (!list) {
        return std::nullopt;
    }
    std::vector<T> copy;
    // Copying a vector does not carry its spare capacity over. A list with 5 entries and room for
    // 8 gets that room reserved first, and assign then fills it without reallocating.
    copy.reserve(list->capacity());
    copy.assign(list->begin(), list->end());
    return OptionalList<T>(std::move(copy));
}

template <typename T> nlohmann::ordered_json JsonOf(const T& value) {
    // Only floats need this: put in directly, 0.12f would be widened to a double and printed with
    // its rounding error.
    if constexpr (std::is_same_v<T, float>) {
        return ShortestDecimal(value);
    } else {
        return value;
    }
}

template <typename T> nlohmann::ordered_json JsonOf(const OptionalList<T>& list) {
    if (!list) {
        return nullptr;
    }
    auto json = nlohmann::ordered_json::array();
    // Taken by value as T because iterating a std::vector<bool> yields proxy objects; this gives
    // JsonOf a real bool.
    for (const T value : *list) {
        json.push_back(JsonOf(value));
    }
    return json;
}

} // namespace

PlayerDataToSave::PlayerDataToSave(const PlayerData& _playerData)
    : softCurrencyNumber(_playerData.softCurrencyNumber), hardCurrencyNumber(_playerData.hardCurrencyNumber),
      ballsNumber(_playerData.ballsNumber), softCurrencyFloor(_playerData.softCurrencyFloor),
      hardCurrencyFloor(_playerData.hardCurrencyFloor), ballsFloor(_playerData.ballsFloor),
      fruitsNumber(std::vector<int32_t>{}), fruitsTypesNumber(_playerData.fruitsTypesNumber),
      keysNumber(_playerData.keysNumber), outOfBallsAt(_playerData.outOfBallsAt), outOfBalls(_playerData.outOfBalls),
      outOfBallsTimer(_playerData.outOfBallsTimer), drawIndex(_playerData.drawIndex),
      drawNumbers(KeepingCapacity(_playerData.drawNumbers)),
      gridNumbersSave(KeepingCapacity(_playerData.gridNumbersSave)), isTuto(_playerData.isTuto),
      rating(_playerData.rating), gdpr(_playerData.gdpr), powerUpTutoCounter(_playerData.powerUpTutoCounter),
      powerUpIndex(_playerData.powerUpIndex), abTest(_playerData.abTest),
      shopItemOwned(KeepingCapacity(_playerData.shopItemOwned)), shopItemUsed(_playerData.shopItemUsed),
      buildingOwned(KeepingCapacity(_playerData.buildingOwned)), rewardReady(KeepingCapacity(_playerData.rewardReady)),
      rewardCollectedAt(KeepingCapacity(_playerData.rewardCollectedAt)),
      rewardTimer(KeepingCapacity(_playerData.rewardTimer)), tutoStep(_playerData.tutoStep), chest(_playerData.chest),
      userID(_playerData.userID), ballsReadyNotificationsActivated(_playerData.ballsReadyNotificationsActivated) {
    // Built by appending, like any new list, so a fresh count list of one type looks the same in every save.
    for (const auto& fruit : _playerData.fruits) {
        // The list was initialised as present and empty above, so it can be dereferenced here, and
        // a player with no fruits gets an empty list, not an absent one. Counts keep the order of
        // the player's fruits.
        fruitsNumber->push_back(fruit.number);
    }
}

nlohmann::ordered_json PlayerDataToSave::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, so the keys come out in the order ForEachMember visits
    // them.
    ForEachMember(*this, [&](const char* name, const auto& value) { json[name] = JsonOf(value); });
    return json;
}

std::optional<PlayerDataToSave> PlayerDataToSave::FromJson(const nlohmann::json& json, std::string_view source,
                                                           std::string& error) {
    if (!json.is_object()) {
        error = std::string(source) + ": expected one JSON object";
        return std::nullopt;
    }
    PlayerDataToSave snapshot;
    // With Required, a missing key is an error, so a member added to ForEachMember makes JSON
    // written without it fail to load.
    JsonFields fields(std::string(source), json, JsonFields::Keys::Required);
    // The member's type picks the Read overload. This only queues the values; the snapshot is
    // filled by Finish below.
    ForEachMember(snapshot, [&](const char* name, auto& value) { fields.Read(name, value); });
    if (auto failure = fields.Finish()) {
        error = std::move(*failure);
        return std::nullopt;
    }
    return snapshot;
}

} // namespace Data
