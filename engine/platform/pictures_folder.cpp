/*
 * Finds the user's pictures folder from the environment variable, then from the user-dirs.dirs
 * file, then from the caller's fallback. PicturesFolder gathers the values and PicturesFolderFrom
 * chooses among them. A candidate counts if it is absolute and an existing folder; the fallback is
 * returned unchecked.
 */
#include "engine/platform/pictures_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine::platform {
namespace {

bool IsFolder(const std::filesystem::path& path) {
    // Taking an error code keeps an inaccessible path from throwing; it counts as no folder.
    std::error_code error;
    return path.is_absolute() && std::filesystem::is_directory(path, error);
}

// XDG_PICTURES_DIR="$HOME/Pictures" of user-dirs.dirs: a quoted path that may start with $HOME.
std::optional<std::filesystem::path> FromUserDirs(const std::string& text, const char* home) {
    std::istringstream lines(text);
    std::string line;
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    while (std::getline(lines, line)) {
        // The size test matters for a line that is just the key: its last character is the opening
        // quote, which would pass for the closing one and make the length below wrap around.
        if (line.rfind(kKey, 0) != 0 || line.size() < kKey.size() + 1 || line.back() != '"') {
            continue;
        }
        std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            if (home == nullptr || *home == '\0') {
                return std::nullopt;
            }
            // Drops the five characters of $HOME: with a home of /home/me, $HOME/Pictures becomes
            // /home/me/Pictures.
            value = std::string(home) + value.substr(5);
        }
        return std::filesystem::path(value);
    }
    return std::nullopt;
}

} // namespace

std::filesystem::path PicturesFolderFrom(const char* xdgPicturesDir, const std::optional<std::string>& userDirs,
                                         const char* home, const std::filesystem::path& fallback) {
    if (xdgPicturesDir != nullptr && IsFolder(xdgPicturesDir)) {
        return xdgPicturesDir;
    }
    if (userDirs) {
        if (const auto listed = FromUserDirs(*userDirs, home); listed && IsFolder(*listed)) {
            return *listed;
        }
    }
    return fallback;
}

std::filesystem::path PicturesFolder(const std::filesystem::path& fallback) {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path configDir;
    // A relative or empty value is ignored in favour of .config in the home folder.
    if (config != nullptr && std::filesystem::path(config).is_absolute()) {
        configDir = config;
    } else if (home != nullptr && *home != '\0') {
        configDir = std::filesystem::path(home) / ".config";
    }
    std::optional<std::string> userDirs;
    if (!configDir.empty()) {
        if (std::ifstream file(configDir / "user-dirs.dirs"); file) {
            std::stringstream text;
            text << file.rdbuf();
            userDirs = text.str();
        }
    }
    return PicturesFolderFrom(std::getenv("XDG_PICTURES_DIR"), userDirs, home, fallback);
}

} // namespace engine::platform
