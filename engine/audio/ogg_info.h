#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/audio/wav.h"

namespace engine::audio {

/// Whether the stream starts with an Ogg page; leaves it at its start.
bool IsOgg(std::ifstream& in);

/// The sound of an Ogg Vorbis stream: channels and rate from its identification header, its length from the position
/// of its last page, 16 bits a sample as it is decoded. Nothing, with the reason after the file's name, when it is not
/// Vorbis or is cut short.
std::optional<WavInfo> ReadOggInfo(std::ifstream& in, const std::filesystem::path& file, std::string& error);

} // namespace engine::audio
