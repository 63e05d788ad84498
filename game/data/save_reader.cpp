/*
 * Ignores the bytes passed in, sets `error` and returns no snapshot.
 */
#include "game/data/save_data.h"

namespace Data {

std::optional<PlayerDataToSave> SaveData::Decode(std::span<const uint8_t>, std::string& error) {
    error = "reader not written yet";
    return std::nullopt;
}

} // namespace Data
