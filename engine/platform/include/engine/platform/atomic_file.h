#pragma once

// Replacing a small file whole, so that a process killed at any instant leaves either the old content or the new.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/core/result.h"

namespace engine::platform {

/// Replaces `file` with `bytes`. They are written, synchronously and whole, to a temporary file beside it
/// ("<file>.tmp"), which is then renamed over it: a rename within one folder replaces the file in one step, so a
/// process killed at any instant leaves the old file or the new one, never a mix. The temporary file is always
/// created afresh and never through a link: whatever stands at its name (the remains of a killed write, a planted
/// link) is unlinked first, which removes a link itself and never its target, so no other file is ever written.
/// Nothing is forced to the disk (no fsync), so that a caller may replace a file every frame: the rename alone already
/// protects against a killed process, though not against a power cut. A fault names the file.
Result<> ReplaceFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);

} // namespace engine::platform
