#include "ogg_info.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace engine::audio {
namespace {

constexpr size_t kPageHeaderBytes = 27;
// A page is at most 65,307 bytes: the last one starts within that many of the end.
constexpr std::uintmax_t kLastPageReach = 65307;

// Exactly `count` bytes at `offset`.
bool ReadExactly(const platform::FileReader& in, std::uintmax_t offset, unsigned char* into, std::size_t count) {
    const auto got = in.ReadAt(offset, std::span(reinterpret_cast<char*>(into), count));
    return got == count;
}

uint64_t Le(const unsigned char* bytes, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

} // namespace

bool IsOgg(const platform::FileReader& in) {
    unsigned char magic[4] = {};
    return ReadExactly(in, 0, magic, sizeof magic) && std::memcmp(magic, "OggS", 4) == 0;
}

Result<WavInfo> ReadOggInfo(const platform::FileReader& in, const std::filesystem::path& file) {
    const auto fail = [&](const std::string& what) { return Fault{file.string() + ": " + what}; };
    // The first page holds the identification header alone: 0x01 "vorbis", version, channels, rate.
    unsigned char page[kPageHeaderBytes + 255];
    if (!ReadExactly(in, 0, page, kPageHeaderBytes) ||
        !ReadExactly(in, kPageHeaderBytes, page + kPageHeaderBytes, page[26])) {
        return fail("cut short");
    }
    unsigned char identification[16];
    if (!ReadExactly(in, kPageHeaderBytes + page[26], identification, sizeof identification)) {
        return fail("cut short");
    }
    if (identification[0] != 1 || std::memcmp(identification + 1, "vorbis", 6) != 0 || Le(identification + 7, 4) != 0) {
        return fail("not Ogg Vorbis sound");
    }
    WavInfo info;
    info.channels = identification[11];
    info.sampleRate = static_cast<int>(Le(identification + 12, 4));
    info.bitsPerSample = 16;
    if (info.channels < 1 || info.sampleRate < 1) {
        return fail("a broken format");
    }
    // The last page's granule position counts the samples of each channel up to its end.
    const std::uintmax_t size = in.size();
    const std::uintmax_t from = size > kLastPageReach ? size - kLastPageReach : 0;
    std::vector<unsigned char> tail(static_cast<size_t>(size - from));
    if (!ReadExactly(in, from, tail.data(), tail.size())) {
        return fail("cut short");
    }
    for (size_t at = tail.size() >= kPageHeaderBytes ? tail.size() - kPageHeaderBytes + 1 : 0; at-- > 0;) {
        if (std::memcmp(tail.data() + at, "OggS", 4) == 0) {
            const auto frames = static_cast<int64_t>(Le(tail.data() + at + 6, 8));
            if (frames < 0) {
                break;
            }
            info.frames = frames;
            return info;
        }
    }
    return fail("cut short");
}

} // namespace engine::audio
