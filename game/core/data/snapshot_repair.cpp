/*
 * Puts a player data snapshot back into a playable state in place and returns warning lines that
 * say what was changed. RepairUnplayableValues runs two passes, list lengths first and single
 * values second, because the skin check indexes a list whose length the first pass has settled.
 * Each pass has its own Repairs object, which corrects fields and joins the changes into one text
 * that becomes at most one line. A snapshot that needs no repair yields an empty vector.
 */
#include "game/data/snapshot_repair.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace Data {
namespace {

// std::to_chars writes no terminating zero, so the string is cut at the end pointer it returns.
template <typename T> std::string Text(T value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string Text(bool value) {
    return value ? "true" : "false";
}

/// Collects the repairs of one kind for its warning line.
class Repairs {
public:
    explicit Repairs(std::string found) : found_(std::move(found)) {}

    /// A balance below zero or not a number becomes 0; an infinite one the largest finite amount.
    template <typename T> void Currency(const std::string& name, T& value) {
        // NaN needs its own test because it compares false with 0. Minus infinity counts as below
        // 0, so only plus infinity reaches the second branch.
        if (std::isnan(value) || value < 0) {
            Set(name, value, T{0});
        } else if (std::isinf(value)) {
            Set(name, value, std::numeric_limits<T>::max());
        }
    }

    void AtLeast(const std::string& name, int32_t& value, int32_t low) {
        if (value < low) {
            Set(name, value, low);
        }
    }

    void Within(const std::string& name, int32_t& value, int32_t low, int32_t high) {
        // A value already in range comes back from the clamp unchanged, and Set then notes
        // nothing.
        Set(name, value, std::clamp(value, low, high));
    }

    /// Cuts a present list to the length of `fresh`, or fills it with the entries of `fresh` beyond its end.
    template <typename T> void Length(const std::string& name, OptionalList<T>& list, const std::vector<T>& fresh) {
        // An absent list stays absent and is not reported.
        if (!list || list->size() == fresh.size()) {
            return;
        }
        Note(name + " " + Text(list->size()) + " -> " + Text(fresh.size()) + " entries");
        // The player's own entries survive up to the shorter length. With 3 entries against 5
        // fresh ones, kept is 3 and fresh[3] and fresh[4] are appended; with 7 against 5, the last
        // two go and nothing is appended.
        const std::size_t kept = std::min(list->size(), fresh.size());
        list->resize(kept);
        list->insert(list->end(), fresh.begin() + static_cast<std::ptrdiff_t>(kept), fresh.end());
    }

    template <typename T> void Set(const std::string& name, T& value, T sound) {
        if (value == sound) {
            return;
        }
        // Recorded before the assignment, while `value` still holds the old number for the
        // message.
        Record(name, value, sound);
        value = sound;
    }

    /// A repair made in place, for the entries that cannot be handed over by reference (those of a list of bool).
    template <typename T> void Record(const std::string& name, T from, T to) {
        Note(name + " " + Text(from) + " -> " + Text(to));
    }

    void AddLineTo(std::vector<std::string>& lines) const {
        if (!done_.empty()) {
            lines.push_back("Save file holds " + found_ + ", repaired: " + done_);
        }
    }

private:
    // Joins repairs in the order they were made, as in "ballsNumber -1 -> 0, keysNumber -3 -> 0".
    void Note(const std::string& repair) { done_ += (done_.empty() ? "" : ", ") + repair; }

    std::string found_;
    std::string done_;
};

void RepairListLengths(PlayerDataToSave& snapshot, Repairs& repairs) {
    repairs.Length("shopItemOwned", snapshot.shopItemOwned, PlayerData::NewShopItemOwned());
    constexpr std::size_t kBuildings = PlayerData::kBuildings;
    repairs.Length("buildingOwned", snapshot.buildingOwned, std::vector<bool>(kBuildings, false));
    repairs.Length("rewardReady", snapshot.rewardReady, std::vector<bool>(kBuildings, false));
    repairs.Length("rewardCollectedAt", snapshot.rewardCollectedAt, std::vector<int64_t>(kBuildings, 0));
    repairs.Length("rewardTimer", snapshot.rewardTimer, std::vector<float>(kBuildings, 0.0f));
}

// The skins as their list's length was repaired; an absent list will be a new player's.
void RepairSkinInUse(PlayerDataToSave& snapshot, Repairs& repairs) {
    constexpr int32_t kDefault = PlayerData::kDefaultSkin;
    // Ownership of the default skin is settled before the copy below is taken, so the fallback
    // further down lands on a skin the player owns.
    if (snapshot.shopItemOwned && !(*snapshot.shopItemOwned)[kDefault]) {
        (*snapshot.shopItemOwned)[kDefault] = true;
        repairs.Record("shopItemOwned[" + Text(kDefault) + "]", false, true);
    }
    const std::vector<bool> owned = snapshot.shopItemOwned.value_or(PlayerData::NewShopItemOwned());
    const int32_t used = snapshot.shopItemUsed;
    // The range tests come first so that a negative or too large index never reaches `owned`.
    if (used < 0 || used >= PlayerData::kShopItems || !owned[static_cast<std::size_t>(used)]) {
        repairs.Set("shopItemUsed", snapshot.shopItemUsed, kDefault);
    }
}

void RepairValues(PlayerDataToSave& snapshot, Repairs& repairs) {
    repairs.Currency("softCurrencyNumber", snapshot.softCurrencyNumber);
    repairs.Currency("hardCurrencyNumber", snapshot.hardCurrencyNumber);
    repairs.AtLeast("ballsNumber", snapshot.ballsNumber, 0);
    if (snapshot.fruitsNumber) {
        for (std::size_t i = 0; i < snapshot.fruitsNumber->size(); ++i) {
            repairs.AtLeast("fruitsNumber[" + std::to_string(i) + "]", (*snapshot.fruitsNumber)[i], 0);
        }
    }
    repairs.AtLeast("fruitsTypesNumber", snapshot.fruitsTypesNumber, 0);
    repairs.AtLeast("keysNumber", snapshot.keysNumber, 0);
    repairs.AtLeast("powerUpTutoCounter", snapshot.powerUpTutoCounter, 0);
    repairs.Within("chest", snapshot.chest, 0, PlayerData::kLastChest);
    RepairSkinInUse(snapshot, repairs);
}

} // namespace

std::vector<std::string> RepairUnplayableValues(PlayerDataToSave& snapshot) {
    std::vector<std::string> lines;
    Repairs lengths("lists of another length than the game's content");
    RepairListLengths(snapshot, lengths);
    lengths.AddLineTo(lines);
    Repairs values("values no play gives");
    RepairValues(snapshot, values);
    values.AddLineTo(lines);
    return lines;
}

} // namespace Data
