#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/result.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/regular_file.h"

namespace engine::platform {

/// An app's log while it lives: every line is appended to "tumblo.log" in the data folder, and the console shows
/// info, warnings and errors (every line when `verbose`). The file stays bounded: once a line would take it past
/// `kFileLimit` bytes, it moves to "tumblo.log.old" (replacing the one before) and starts afresh, so the latest lines
/// are always kept.
class AppLog {
public:
    static constexpr std::uintmax_t kFileLimit = 1024 * 1024;
    static constexpr const char* kFileName = "tumblo.log";

    /// Opens the file with a line naming `app` and the local time, so the runs in it can be told apart.
    AppLog(const DataFolder& folder, std::string_view app, bool verbose);
    ~AppLog();
    AppLog(const AppLog&) = delete;
    AppLog& operator=(const AppLog&) = delete;

private:
    /// Opens the file, or says why it cannot be.
    Result<> Open();
    void Append(std::string_view line);

    std::filesystem::path file_;
    std::optional<FileAppender> out_;
    Log::Sink previous_;
};

} // namespace engine::platform
