#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::platform {

/// The app's persistent data folder (the save file, the analytics log, the ad network's stored consent).
class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

    /// `--data-dir DIR` when given, else `$XDG_DATA_HOME/tumblo`, else `~/.local/share/tumblo`.
    static DataFolder Resolve(const std::optional<std::filesystem::path>& dataDirOption);
    /// The same rule over explicit values, so it can be checked without touching the environment. A relative or
    /// empty XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
    static std::filesystem::path ResolvePath(const std::optional<std::filesystem::path>& dataDirOption,
                                             const char* xdgDataHome, const char* home);

    const std::filesystem::path& path() const { return root_; }
    std::filesystem::path File(std::string_view name) const { return root_ / name; }
    /// Creates the folder (and its parents) when missing; one error line and false when that fails.
    bool EnsureExists() const;

private:
    std::filesystem::path root_;
};

} // namespace engine::platform
