/*
 * Checks the numbers of a loaded snapshot one by one, overwrites those out of range in place and
 * gathers what it changed into a single line of text. Each check ends in Set, which alone writes
 * the value and the note, so no value changes unreported; the line's order is the order of the
 * checks.
 */
#include "game/data/snapshot_repair.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Data {
namespace {

template <typename T> std::string Text(T value) {
    // The shortest form of a double needs at most 24 characters and an int32_t 11, so 32 leave
    // room and the error code goes unchecked.
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

/// Collects the repairs of one snapshot for its warning line.
class Repairs {
public:
    /// A currency that is not a number becomes 0; an infinite one the largest finite amount of its sign.
    template <typename T> void Finite(const std::string& name, T& value) {
        if (std::isnan(value)) {
            // NaN equals nothing, so Set's test for an unchanged value cannot skip this repair.
            Set(name, value, T{0});
        } else if (std::isinf(value)) {
            Set(name, value, value > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest());
        }
    }

    void AtLeast(const std::string& name, int32_t& value, int32_t low) {
        if (value < low) {
            Set(name, value, low);
        }
    }

    void Within(const std::string& name, int32_t& value, int32_t low, int32_t high) {
        Set(name, value, std::clamp(value, low, high));
    }

    std::optional<std::string> Line() const {
        if (done_.empty()) {
            return std::nullopt;
        }
        return "Save file holds values no play gives, repaired: " + done_;
    }

private:
    template <typename T> void Set(const std::string& name, T& value, T sound) {
        if (value == sound) {
            return;
        }
        // Text must read the old value before the assignment below: ballsNumber at -3 adds
        // "ballsNumber -3 -> 0".
        done_ += (done_.empty() ? "" : ", ") + name + " " + Text(value) + " -> " + Text(sound);
        value = sound;
    }

    std::string done_;
};

} // namespace

std::optional<std::string> RepairUnplayableValues(PlayerDataToSave& snapshot) {
    Repairs repairs;
    repairs.Finite("softCurrencyNumber", snapshot.softCurrencyNumber);
    repairs.Finite("hardCurrencyNumber", snapshot.hardCurrencyNumber);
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
    return repairs.Line();
}

} // namespace Data
