#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {
class Screen;
}

namespace game {

class GameApp;

// The builders of the game's screens, found by name in the app's screen table.
void BuildInitScreen(engine::Screen& screen, GameApp& app);
void BuildBoardScreen(engine::Screen& screen, GameApp& app);
void BuildIslandScreen(engine::Screen& screen, GameApp& app);

/// Reads and checks the interface layouts of the screens (content/screens.json); one line naming the file and the
/// field when it is bad.
std::optional<std::string> LoadScreenContent(const std::filesystem::path& file, nlohmann::json& content);
std::optional<std::string> CheckScreenContent(const nlohmann::json& content);

} // namespace game
