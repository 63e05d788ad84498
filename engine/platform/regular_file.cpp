/*
 * Opens files through POSIX descriptors and accepts only regular ones, never a pipe, device or
 * folder. OpenRegular does the opening and checking; a FileReader or FileAppender then owns the
 * descriptor, closes it when destroyed and holds -1 once moved from. Reads name their offset and
 * leave the file position alone, while appends go to the end. Opening and ReadAll explain a
 * failure in a FileFault; ReadAt leaves the cause in errno, where ReadAll picks it up.
 */
#include "engine/platform/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::platform {
namespace {

constexpr const char* kNotRegular = "not a regular file";

FileFault FaultOf(int error) {
    switch (error) {
    // A missing folder on the way counts as an absent file too, so callers can tell nothing stored
    // yet from a file they cannot use.
    case ENOENT:
    case ENOTDIR:
        return {FileFault::Kind::Absent, std::strerror(error)};
    case ELOOP:
        // What O_NOFOLLOW answers for a link.
        return {FileFault::Kind::Unusable, "a link"};
    case ENXIO:
        // What a named pipe without a reader, or a socket, answers an opening for writing that does not wait.
        return {FileFault::Kind::Unusable, kNotRegular};
    default:
        return {FileFault::Kind::Unusable, std::strerror(error)};
    }
}

// Opens without waiting (a named pipe would wait for its other end), keeps only a regular file, and then lets its
// reads and writes wait as usual. The descriptor, or -1 with `fault` and `size` unchanged.
int OpenRegular(const std::filesystem::path& file, int flags, FileFault& fault, std::uintmax_t& size) {
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of programs started later. The mode matters only when the flags include
    // O_CREAT, and the umask still applies.
    const int descriptor = ::open(file.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        fault = FaultOf(errno);
        return -1;
    }
    struct stat status {};
    // Asks about the descriptor and not the path, so the answer is about the file opened even if
    // its name now leads elsewhere.
    if (::fstat(descriptor, &status) != 0) {
        // Read before close, which may overwrite errno.
        fault = FaultOf(errno);
        ::close(descriptor);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        fault = {FileFault::Kind::Unusable, kNotRegular};
        ::close(descriptor);
        return -1;
    }
    const int statusFlags = ::fcntl(descriptor, F_GETFL);
    if (statusFlags < 0 || ::fcntl(descriptor, F_SETFL, statusFlags & ~O_NONBLOCK) != 0) {
        fault = FaultOf(errno);
        ::close(descriptor);
        return -1;
    }
    // The size at opening; the file may change afterwards.
    size = static_cast<std::uintmax_t>(status.st_size);
    return descriptor;
}

void Close(int& descriptor) {
    if (descriptor >= 0) {
        ::close(descriptor);
        // The number may be given to another file after this, so it must not be closed twice.
        descriptor = -1;
    }
}

} // namespace

std::optional<FileReader> FileReader::Open(const std::filesystem::path& file, FileFault& fault) {
    std::uintmax_t size = 0;
    const int descriptor = OpenRegular(file, O_RDONLY, fault, size);
    if (descriptor < 0) {
        return std::nullopt;
    }
    return FileReader(descriptor, size);
}

FileReader::~FileReader() {
    Close(descriptor_);
}

// Leaves -1 behind, so only one of the two objects closes the descriptor.
FileReader::FileReader(FileReader&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_) {}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
    // Assigning to itself would otherwise close the descriptor it is to keep.
    if (this != &other) {
        Close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        size_ = other.size_;
    }
    return *this;
}

// Goes on until the span is full or the file ends, so a count below the span's size means the end
// was reached. Nothing is returned on an error, with errno still set.
std::optional<std::size_t> FileReader::ReadAt(std::uintmax_t offset, std::span<char> into) const {
    std::size_t got = 0;
    while (got < into.size()) {
        const ssize_t read =
            ::pread(descriptor_, into.data() + got, into.size() - got, static_cast<off_t>(offset + got));
        // A signal interrupted the call before anything was read; it is simply repeated.
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            return std::nullopt;
        }
        if (read == 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    return got;
}

std::optional<std::string> FileReader::ReadAll(std::size_t maxBytes, FileFault& fault) const {
    const auto tooLarge = [&] {
        fault = {FileFault::Kind::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes"};
        return std::nullopt;
    };
    // Refuses by the size at opening before any memory is taken for the content.
    if (size_ > maxBytes) {
        return tooLarge();
    }
    // One byte beyond the limit tells a file that grew past it.
    std::string bytes(static_cast<std::size_t>(size_) + 1, '\0');
    std::size_t got = 0;
    // A file of 10 bytes gets a buffer of 11; reading 10 leaves room over, which proves the end.
    // If the file has grown and fills all 11, the buffer doubles to 22 and reading goes on, but it
    // never exceeds the limit by more than one byte.
    for (;;) {
        const auto read = ReadAt(got, std::span(bytes).subspan(got));
        if (!read) {
            fault = FaultOf(errno);
            return std::nullopt;
        }
        got += *read;
        if (got > maxBytes) {
            return tooLarge();
        }
        if (got < bytes.size()) {
            break;
        }
        // got equals the buffer's size here and is within the limit, so the new size is larger and
        // the loop moves on.
        bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    bytes.resize(got);
    return bytes;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, FileFault& fault) {
    const auto reader = FileReader::Open(file, fault);
    return reader ? reader->ReadAll(maxBytes, fault) : std::nullopt;
}

std::optional<FileAppender> FileAppender::Open(const std::filesystem::path& file, FileFault& fault) {
    std::uintmax_t size = 0;
    // O_APPEND places each write at the current end, even if another process has added to the
    // file. O_NOFOLLOW covers the last name of the path; links among its folders are still
    // followed.
    const int descriptor = OpenRegular(file, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, fault, size);
    if (descriptor < 0) {
        return std::nullopt;
    }
    return FileAppender(descriptor, size);
}

FileAppender::~FileAppender() {
    Close(descriptor_);
}

FileAppender::FileAppender(FileAppender&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_) {}

FileAppender& FileAppender::operator=(FileAppender&& other) noexcept {
    if (this != &other) {
        Close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        size_ = other.size_;
    }
    return *this;
}

// A write may take only part of the bytes, so the rest is offered again. After a failure some
// bytes may already be in the file; size_ counts those that were written.
bool FileAppender::Append(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // Zero is a failure as well, since repeating a write without progress might never end.
        if (written <= 0) {
            return false;
        }
        size_ += static_cast<std::uintmax_t>(written);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace engine::platform
