#pragma once

#include <optional>
#include <string>

#include "game/data/player_data_to_save.h"

namespace Data {

/// Brings the values of a loaded snapshot that no play can produce, and that would lock the player out for good, to
/// the nearest sound value: a non-finite currency (shown as NaN for ever) to the nearest finite one, a stock of
/// balls, keys or fruits below zero (never refilled above it) to zero, a reported fruit kind count or tutorial
/// power-up count below zero to zero, a chest outside the sequence to its nearest end. Values that play can produce
/// stay as they are, negative currencies included. Returns the one warning line naming each repaired member, or
/// nothing when every value was sound.
std::optional<std::string> RepairUnplayableValues(PlayerDataToSave& snapshot);

} // namespace Data
