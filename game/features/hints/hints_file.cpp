/*
 * Loads and saves which hints the player has seen, as a small JSON file. Reading falls back to the
 * default state on trouble, while writing returns its result to the caller.
 */
#include "game/hints/hints_file.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "game/content/content_reader.h"

namespace game::hints {

HintsSeen ReadHintsSeen(const std::filesystem::path& file) {
    std::error_code missing;
    // The error_code overload does not throw; a file whose status cannot be read counts as absent.
    if (!std::filesystem::exists(file, missing)) {
        return {};
    }
    content::ContentReader reader(file.string());
    const nlohmann::json root = reader.ParseFile(file);
    reader.RefuseUnknownKeys(root, "", {"powerUp"});
    HintsSeen seen;
    seen.powerUp = reader.Bool(root, "", "powerUp");
    // One check covers parsing, unknown keys and the value, so a faulty file is dropped whole.
    if (!reader.ok()) {
        engine::Log::Warning(reader.error() + "; the hints show again");
        return {};
    }
    return seen;
}

engine::Result<> WriteHintsSeen(const std::filesystem::path& file, HintsSeen seen) {
    const std::string text = nlohmann::json{{"powerUp", seen.powerUp}}.dump() + "\n";
    // The span only borrows the text's bytes, so text must live until the call returns.
    return engine::platform::ReplaceFile(
        file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

} // namespace game::hints
