#pragma once

#include <string>
#include <vector>

#include "game/data/player_data_to_save.h"

namespace Data {

/// Brings a loaded snapshot to what the game can play, with one warning line for each kind of repair made (none
/// when everything was sound):
/// - A list of another length than the game's content (one entry per shop skin, one per building) is cut to it, or
///   filled with what a new player holds: the default skin owned and no other, no building built, no reward
///   waiting. A purchase then always has its entry to own. An absent list stays absent for the start-up to create.
/// - Values that no play gives and that would lock the player out for good go to the nearest sound value: a
///   currency below zero or not a number (no purchase ever again) to 0, an infinite one to the largest finite
///   amount; a stock of balls, keys or fruits below zero (never refilled above it) to zero; a reported fruit kind
///   count or tutorial power-up count below zero to zero; a chest outside the sequence to its nearest end; a skin
///   in use that the player does not own to the default skin, which every player owns.
std::vector<std::string> RepairUnplayableValues(PlayerDataToSave& snapshot);

} // namespace Data
