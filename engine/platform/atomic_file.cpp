#include "engine/platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine::platform {
namespace {

Fault Failure(const std::filesystem::path& file, int error) {
    return {file.string() + ": " + std::strerror(error)};
}

// Returns 0 when every byte went out, else the error.
int WriteAll(int descriptor, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? errno : EIO;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

#ifdef __EMSCRIPTEN__
// A web page's files live in memory until the page writes them through to the browser's storage (web/page.js): each
// replaced file at once, so that a tab closed right after it keeps it.
EM_JS(void, PersistInPage, (const char* file), {
    if (Module.persistFile) {
        Module.persistFile(UTF8ToString(file));
    }
});
#endif

} // namespace

Result<> ReplaceFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    // Unlinking removes whatever stands at the name (a link itself, never its target); should anything take the name
    // again before the open, O_EXCL refuses it, a link included.
    ::unlink(temporary.c_str());
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return Failure(temporary, errno);
    }
    int error = WriteAll(descriptor, bytes);
    if (::close(descriptor) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Failure(temporary, error);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        return Failure(file, error);
    }
#ifdef __EMSCRIPTEN__
    PersistInPage(file.c_str());
#endif
    return {};
}

} // namespace engine::platform
