/*
 * Checks that the content folder exists and is a folder, giving a fault line that tells the
 * failures apart.
 */
#include "game/data/content_folder.h"

#include <system_error>

namespace Data {

engine::Result<> CheckContentFolder(const std::filesystem::path& dir) {
    std::error_code error;
    const auto status = std::filesystem::status(dir, error);
    // A missing path can be reported as an error too; it passes here to get its own wording below.
    if (error && error != std::errc::no_such_file_or_directory) {
        return engine::Fault{"content folder " + dir.string() + ": " + error.message()};
    }
    if (!std::filesystem::exists(status)) {
        return engine::Fault{"content folder " + dir.string() + ": no such folder"};
    }
    if (!std::filesystem::is_directory(status)) {
        return engine::Fault{"content folder " + dir.string() + ": not a folder"};
    }
    return {};
}

} // namespace Data
