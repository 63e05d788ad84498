#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace game::replay {

/// A hash of everything in a content folder that decides how the game plays: every file but the art (its name and
/// bytes, in name order), so the same folder anywhere gives the same hash. `extra` joins it (tuning values set on
/// a command line). 16 hex digits; "missing" for a folder that is not there.
std::string ContentHash(const std::filesystem::path& contentDir, std::string_view extra = {});

} // namespace game::replay
