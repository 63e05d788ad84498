#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Data {

/// Why `dir` cannot be the content folder (`--content DIR`, by default the one the build was made from), as one line
/// naming it; nothing when it is a folder. A bad file inside it is its reader's to tell.
std::optional<std::string> ContentFolderProblem(const std::filesystem::path& dir);

} // namespace Data
