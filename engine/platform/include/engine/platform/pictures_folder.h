#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine::platform {

/// Where screenshots go: the desktop's pictures folder (XDG_PICTURES_DIR, from the environment or from the user's
/// user-dirs.dirs), when it exists; else `fallback` (the data folder).
std::filesystem::path PicturesFolder(const std::filesystem::path& fallback);

/// The same rule over explicit values, so it can be checked without touching the environment: `userDirs` is the
/// text of user-dirs.dirs, if any. Only an absolute folder that exists is taken.
std::filesystem::path PicturesFolderFrom(const char* xdgPicturesDir, const std::optional<std::string>& userDirs,
                                         const char* home, const std::filesystem::path& fallback);

} // namespace engine::platform
