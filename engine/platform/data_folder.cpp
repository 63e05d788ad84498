/*
 * Picks the folder for persistent data and creates it on request. ResolvePath chooses among the
 * values handed to it, and Resolve only feeds it the environment. Neither touches the disk to
 * create anything; that is left to EnsureExists.
 */
#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#include "engine/core/log.h"

namespace engine::platform {
namespace {

constexpr const char* kAppFolder = "tumblo";

// HOME can be unset under some service managers; the password database still knows the home folder.
std::filesystem::path HomeFolder(const char* home) {
    if (home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::current_path();
}

} // namespace

std::filesystem::path DataFolder::ResolvePath(const std::optional<std::filesystem::path>& dataDirOption,
                                              const char* xdgDataHome, const char* home) {
    // The option is used as given, without the app folder appended: "../save" given in /work/game
    // becomes /work/save.
    if (dataDirOption && !dataDirOption->empty()) {
        // Absolute, so a later change of the working folder cannot move the player's data.
        return std::filesystem::absolute(*dataDirOption).lexically_normal();
    }
    if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / kAppFolder;
    }
    return HomeFolder(home) / ".local" / "share" / kAppFolder;
}

DataFolder DataFolder::Resolve(const std::optional<std::filesystem::path>& dataDirOption) {
    return DataFolder(ResolvePath(dataDirOption, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

bool DataFolder::EnsureExists() const {
    std::error_code error;
    std::filesystem::create_directories(root_, error);
    // create_directories also returns false for a folder that already exists, so success is judged
    // by the error code and by what is at the path now.
    if (error || !std::filesystem::is_directory(root_, error)) {
        Log::Error("cannot create the data folder " + root_.string() + ": " +
                   (error ? error.message() : "not a directory"));
        return false;
    }
    return true;
}

} // namespace engine::platform
