/*
 * Takes a snapshot of a player's state, turns it into JSON and reads JSON text back over an
 * existing snapshot. ForEachMember pairs members with their names and drives writing, listing
 * names and reading, so the three agree on the names. The C++ type of a member picks the JsonOf or
 * ReadMember overload that handles it. Errors in reading gather in the ContentReader and are
 * looked at once, at the end.
 */
#include "game/data/player_data_to_save.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "game/content/content_reader.h"
#include "game/text/number_format.h"

namespace Data {
namespace {

// The file records a list's capacity, so the snapshot keeps it.
template <typename T> OptionalList<T> KeepingCapacity(const OptionalList<T>& list) {
    if (!list) {
        return std::nullopt;
    }
    std::vector<T> copy;
    // Reserving comes before assign, which then fills the storage already there. A plain copy need
    // not keep spare room: a list of 3 entries with room for 4 could come out with room for 3.
    copy.reserve(list->capacity());
    copy.assign(list->begin(), list->end());
    return OptionalList<T>(std::move(copy));
}

template <typename T> nlohmann::ordered_json JsonOf(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return game::text::ShortestDecimal(value);
    } else {
        return value;
    }
}

template <typename T> nlohmann::ordered_json JsonOf(const OptionalList<T>& list) {
    if (!list) {
        return nullptr;
    }
    auto json = nlohmann::ordered_json::array();
    // Copied into a T on purpose: a std::vector<bool> yields proxy objects, and the copy makes
    // them plain bools before JsonOf is chosen.
    for (const T value : *list) {
        json.push_back(JsonOf(value));
    }
    return json;
}

using game::content::ContentReader;

// The lowest value a member of that kind may take: 0 for a new player's values, else any.
template <typename T> T Lowest(PlayerDataToSave::Input input) {
    // lowest() and not min(), because for floating-point types min() is the smallest positive
    // value and would shut out 0 and all negatives.
    return input == PlayerDataToSave::Input::NewPlayer ? T{} : std::numeric_limits<T>::lowest();
}

void ReadMember(ContentReader& reader, const nlohmann::json& root, const char* name, double& member,
                PlayerDataToSave::Input input) {
    member = reader.Double(root, "", name, Lowest<double>(input));
}

void ReadMember(ContentReader& reader, const nlohmann::json& root, const char* name, float& member,
                PlayerDataToSave::Input input) {
    member = input == PlayerDataToSave::Input::NewPlayer ? reader.FloatAtLeast(root, "", name, 0.0f)
                                                         : reader.Float(root, "", name);
}

void ReadMember(ContentReader& reader, const nlohmann::json& root, const char* name, int32_t& member,
                PlayerDataToSave::Input input) {
    member = reader.Int(root, "", name, Lowest<int32_t>(input));
}

void ReadMember(ContentReader& reader, const nlohmann::json& root, const char* name, int64_t& member,
                PlayerDataToSave::Input input) {
    member = reader.Int64(root, "", name, Lowest<int64_t>(input));
}

// A bool has no range to limit. The unused parameter keeps the signature in step with the other
// overloads, so ReadMembers can call them all alike.
void ReadMember(ContentReader& reader, const nlohmann::json& root, const char* name, bool& member,
                PlayerDataToSave::Input) {
    member = reader.Bool(root, "", name);
}

// The lower bound applies to the entries of the list.
template <typename T>
void ReadMember(ContentReader& reader, const nlohmann::json& root, const char* name, OptionalList<T>& member,
                PlayerDataToSave::Input input) {
    member = reader.NullableList<T>(root, "", name, Lowest<T>(input));
}

} // namespace

// fruitsNumber starts as an empty list, not an absent one, because the loop below appends through
// it without a check. The members are copied by name here, apart from ForEachMember, so a new
// member has to be added in both places.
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
        fruitsNumber->push_back(fruit.number);
    }
}

nlohmann::ordered_json PlayerDataToSave::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, so the keys appear in the order in which ForEachMember
    // visits the members.
    ForEachMember(*this, [&](const char* name, const auto& value) { json[name] = JsonOf(value); });
    return json;
}

// The default snapshot only gives ForEachMember something to walk over; its values are ignored.
std::vector<std::string_view> PlayerDataToSave::MemberNames() {
    std::vector<std::string_view> names;
    PlayerDataToSave snapshot;
    ForEachMember(snapshot, [&](const char* name, const auto&) { names.push_back(name); });
    return names;
}

// A name missing from `root` leaves its member untouched, which is how a partial text changes only
// what it mentions. After a failed read some members may already be overwritten, so callers read
// into a copy.
void PlayerDataToSave::ReadMembers(ContentReader& reader, const nlohmann::json& root, Input input) {
    ForEachMember(*this, [&](const char* name, auto& member) {
        if (ContentReader::Has(root, name)) {
            ReadMember(reader, root, name, member, input);
        }
    });
}

// Works on a copy of `base`, which supplies the values the text leaves out. SaveTool input sets no
// lower bound, so negative numbers are accepted where new-player content refuses them.
engine::Result<PlayerDataToSave> PlayerDataToSave::ParseJson(std::string_view text, const std::string& shownName,
                                                             const PlayerDataToSave& base) {
    ContentReader reader(shownName);
    const auto root = reader.Parse(text);
    reader.RefuseUnknownKeys(root, "", MemberNames());
    PlayerDataToSave snapshot = base;
    snapshot.ReadMembers(reader, root, Input::SaveTool);
    // The one check for bad JSON, unknown keys and bad values alike; until it passes, the
    // half-read snapshot goes nowhere.
    if (!reader.ok()) {
        return engine::Fault{reader.error()};
    }
    return snapshot;
}

} // namespace Data
