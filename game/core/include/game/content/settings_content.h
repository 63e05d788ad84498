#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/settings.h"
#include "game/content/content_reader.h"

namespace game::content {

/// The services' keys and addresses and the local services' behaviour, each field checked for its stated shape.
/// `shownName` names the file in the fault line: "content/settings.json", or a file named on the command line as it
/// was given. The line never shows a value, so a key cannot leak through it.
engine::Result<engine::platform::Settings> ParseSettings(std::string_view text, const std::string& shownName);
engine::Result<engine::platform::Settings> LoadSettings(const std::filesystem::path& file,
                                                        const std::string& shownName);

} // namespace game::content
