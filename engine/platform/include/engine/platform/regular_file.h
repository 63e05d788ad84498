#pragma once

// The one way to open a file that comes from outside the program: the data folder's files, the content folder's,
// a file named on the command line. Only a regular file is taken. A named pipe would hold the game at its opening
// for ever, a device such as /dev/zero never ends and a folder has nothing to read; each is refused at once, since
// the file is looked at through an opening that never waits.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine::platform {

/// Why a file was not opened or not read.
struct FileFault {
    enum class Kind {
        /// Nothing stands at the name.
        Absent,
        /// What stands there is not a file that can be read or written: a named pipe, a device, a folder, a link
        /// where links are refused, a file without permission.
        Unusable,
        /// A regular file larger than its reader takes.
        TooLarge,
    };
    Kind kind = Kind::Unusable;
    /// A few words: "not a regular file", "a link", "larger than 1048576 bytes", or the system's reason.
    std::string reason;
};

/// A regular file open for reading. A link at its name is followed, to a regular file only.
class FileReader {
public:
    /// Nothing when `file` is not a regular file that can be read, and `fault` says why.
    static std::optional<FileReader> Open(const std::filesystem::path& file, FileFault& fault);
    ~FileReader();
    FileReader(FileReader&& other) noexcept;
    FileReader& operator=(FileReader&& other) noexcept;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    /// The size it had when it was opened.
    std::uintmax_t size() const { return size_; }
    /// Up to `into.size()` bytes from `offset` (fewer only at the end of the file); nothing when the read fails.
    std::optional<std::size_t> ReadAt(std::uintmax_t offset, std::span<char> into) const;
    /// The whole file, when it holds at most `maxBytes` bytes (a file that grows while it is read counts as it is).
    std::optional<std::string> ReadAll(std::size_t maxBytes, FileFault& fault) const;

private:
    FileReader(int descriptor, std::uintmax_t size) : descriptor_(descriptor), size_(size) {}

    int descriptor_ = -1;
    std::uintmax_t size_ = 0;
};

/// The whole of a regular file of at most `maxBytes` bytes; nothing otherwise, and `fault` says why.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, FileFault& fault);

/// A regular file open for appending, created (rw-r--r--) when missing. Never through a link at its name, which
/// would let the game write into any file its user may write.
class FileAppender {
public:
    /// Nothing when `file` cannot be opened so, and `fault` says why.
    static std::optional<FileAppender> Open(const std::filesystem::path& file, FileFault& fault);
    ~FileAppender();
    FileAppender(FileAppender&& other) noexcept;
    FileAppender& operator=(FileAppender&& other) noexcept;
    FileAppender(const FileAppender&) = delete;
    FileAppender& operator=(const FileAppender&) = delete;

    /// Its size at the opening, with what was appended since.
    std::uintmax_t size() const { return size_; }
    /// Writes `bytes` at the end, whole; false when they did not all go.
    bool Append(std::string_view bytes);

private:
    FileAppender(int descriptor, std::uintmax_t size) : descriptor_(descriptor), size_(size) {}

    int descriptor_ = -1;
    std::uintmax_t size_ = 0;
};

} // namespace engine::platform
