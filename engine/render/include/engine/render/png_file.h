#pragma once

#include <SDL.h>

#include <filesystem>

#include "engine/core/result.h"

namespace engine::render {

/// Writes a frame read back from the renderer (SDL_PIXELFORMAT_ARGB8888) as a PNG file, fast rather than small:
/// a screenshot is a tool's, written while someone waits for it. On a desktop that is libpng's fast setting (no row
/// filters, a low zlib level), about a third of the time of the usual settings for a file an eighth larger.
Result<> WritePng(const SDL_Surface& frame, const std::filesystem::path& file);

} // namespace engine::render
