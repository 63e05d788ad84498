#pragma once

#include <filesystem>

#include "engine/audio/wav.h"
#include "engine/platform/regular_file.h"

namespace engine::audio {

/// Whether the file starts with an Ogg page.
bool IsOgg(const platform::FileReader& in);

/// The sound of an Ogg Vorbis file: channels and rate from its identification header, its length from the position
/// of its last page, 16 bits a sample as it is decoded. The fault after the file's name when it is not Vorbis or is
/// cut short.
Result<WavInfo> ReadOggInfo(const platform::FileReader& in, const std::filesystem::path& file);

} // namespace engine::audio
