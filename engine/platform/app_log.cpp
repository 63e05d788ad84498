#include "engine/platform/app_log.h"

#include <string>
#include <system_error>

#include "engine/core/clock.h"

namespace engine::platform {

AppLog::AppLog(const DataFolder& folder, std::string_view app, bool verbose) : file_(folder.File(kFileName)) {
    if (folder.EnsureExists()) {
        if (auto opened = Open(); !opened) {
            Log::Warning("cannot write the log file " + file_.string() + ": " + opened.fault().line +
                         "; log lines go to the console only");
        }
    }
    Append("=== " + std::string(app) + " started " + FormatTicks(SystemClock().Now()) + " ===");
    previous_ = Log::SetSink([this, console = Log::ConsoleSink(verbose)](LogLevel level, std::string_view line) {
        console(level, line);
        Append(line);
    });
}

AppLog::~AppLog() {
    Log::SetSink(std::move(previous_));
}

// Never through a link planted at the log's name (it would let the log overwrite another file), nor into a named
// pipe, whose opening would hold the app until someone read it.
Result<> AppLog::Open() {
    FileFault fault;
    out_ = FileAppender::Open(file_, fault);
    if (!out_) {
        return Fault{fault.reason};
    }
    return {};
}

// Runs inside the log's lock: it must not log itself.
void AppLog::Append(std::string_view line) {
    if (!out_) {
        return;
    }
    std::string text(line.substr(0, kFileLimit - 1));
    text += '\n';
    if (out_->size() > 0 && out_->size() + text.size() > kFileLimit) {
        out_.reset();
        std::filesystem::path old = file_;
        old += ".old";
        std::error_code moved;
        std::filesystem::rename(file_, old, moved);
        if (moved || !Open()) {
            out_.reset();
            return;
        }
    }
    out_->Append(text);
}

} // namespace engine::platform
