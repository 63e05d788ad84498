#include "engine/platform/app_log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/clock.h"

namespace engine::platform {

AppLog::AppLog(const DataFolder& folder, std::string_view app, bool verbose) : file_(folder.File(kFileName)) {
    if (folder.EnsureExists() && !Open()) {
        Log::Warning("cannot write the log file " + file_.string() + ": " + std::strerror(errno) +
                     "; log lines go to the console only");
    }
    Append("=== " + std::string(app) + " started " + FormatTicks(SystemClock().Now()) + " ===");
    previous_ = Log::SetSink([this, console = Log::ConsoleSink(verbose)](LogLevel level, std::string_view line) {
        console(level, line);
        Append(line);
    });
}

AppLog::~AppLog() {
    Log::SetSink(std::move(previous_));
    Close();
}

bool AppLog::Open() {
    // Never through a link planted at the log's name: it would let the log overwrite another file.
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0) {
        Close();
        return false;
    }
    size_ = static_cast<std::uintmax_t>(status.st_size);
    return true;
}

void AppLog::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

// Runs inside the log's lock: it must not log itself.
void AppLog::Append(std::string_view line) {
    if (fd_ < 0) {
        return;
    }
    std::string text(line.substr(0, kFileLimit - 1));
    text += '\n';
    if (size_ > 0 && size_ + text.size() > kFileLimit) {
        Close();
        std::filesystem::path old = file_;
        old += ".old";
        std::error_code moved;
        std::filesystem::rename(file_, old, moved);
        if (moved || !Open()) {
            Close();
            return;
        }
    }
    if (::write(fd_, text.data(), text.size()) == static_cast<ssize_t>(text.size())) {
        size_ += text.size();
    }
}

} // namespace engine::platform
