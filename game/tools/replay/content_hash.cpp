#include "game/replay/content_hash.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <vector>

#include "engine/platform/regular_file.h"

namespace game::replay {
namespace {

// Far larger than any file of the content (the sounds are the largest): content the game cannot read either is
// hashed by why it was not read.
constexpr std::size_t kMaxHashedFileBytes = std::size_t{64} << 20;

// 64-bit FNV-1a: small, stable across builds and machines.
class Fnv1a {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            hash_ ^= static_cast<uint8_t>(c);
            hash_ *= 0x100000001b3ULL;
        }
    }
    // A length first, so that "ab" + "c" and "a" + "bc" differ.
    void AddField(std::string_view bytes) {
        Add(std::to_string(bytes.size()) + ":");
        Add(bytes);
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

} // namespace

std::string ContentHash(const std::filesystem::path& contentDir, std::string_view extra) {
    std::error_code error;
    if (!std::filesystem::is_directory(contentDir, error)) {
        return "missing";
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::filesystem::path relative = it->path().lexically_relative(contentDir);
        if (it->is_directory() && *relative.begin() == "art") {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) {
            files.push_back(relative);
        }
    }
    std::sort(files.begin(), files.end());
    Fnv1a hash;
    for (const std::filesystem::path& file : files) {
        hash.AddField(file.generic_string());
        engine::platform::FileFault fault;
        const auto bytes = engine::platform::ReadRegularFile(contentDir / file, kMaxHashedFileBytes, fault);
        hash.AddField(bytes ? *bytes : "unread: " + fault.reason);
    }
    hash.AddField(extra);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.value()));
    return text;
}

} // namespace game::replay
