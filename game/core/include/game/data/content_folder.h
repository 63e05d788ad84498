#pragma once

#include <filesystem>

#include "engine/core/result.h"

namespace Data {

/// Whether `dir` can be the content folder (`--content DIR`, by default the one the build was made from): a fault
/// names it. A bad file inside it is its reader's to tell.
engine::Result<> CheckContentFolder(const std::filesystem::path& dir);

} // namespace Data
