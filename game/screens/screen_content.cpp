/*
 * Loads the screen layouts and proves them by building them once, using the same functions as the
 * real screens, inside a throwaway engine with a fake clock. Loading goes from reading to parsing
 * to checking and stops at the first step that fails. An empty result means success; otherwise the
 * text describes the fault.
 */
#include "engine/core/engine.h"
#include "game/screens/layout.h"
#include "game/screens/screens.h"

namespace game {

std::optional<std::string> CheckScreenContent(const nlohmann::json& content) {
    // A layout that builds without a fault is a good one: build every section into a scratch screen.
    engine::Engine scratch(std::make_unique<engine::FakeClock>());
    // The registered screen is empty on purpose: it only has to exist so that objects can be
    // created in it.
    scratch.RegisterScreen("Check", [](engine::Screen&) {});
    scratch.LoadScreen("Check");
    engine::Screen& screen = *scratch.screen();
    content::ContentReader reader("content/screens.json");
    BuildLayout(screen, nullptr, reader.Array(content, "", "counters"), reader, "counters");
    BuildLayout(screen, nullptr, nlohmann::json::array({reader.Object(content, "", "loading")}), reader, "loading");
    for (const std::string section : {"board", "island"}) {
        const nlohmann::json& own = reader.Object(content, "", section);
        const nlohmann::json& camera = reader.Object(own, section, "camera");
        const std::string cameraPath = content::FieldPath(section, "camera");
        // The camera values are read for their faults and then dropped. These reads repeat the
        // ones in BuildCamera, so a change to the fields or limits there belongs here too.
        reader.Point(camera, cameraPath, "position");
        reader.FloatAtLeast(camera, cameraPath, "size", 0.01f);
        reader.Color(camera, cameraPath, "background");
        BuildLayout(screen, nullptr, reader.Array(own, section, "interface"), reader,
                    content::FieldPath(section, "interface"));
        if (own.contains("world")) {
            BuildWorldSprites(screen, reader.Array(own, section, "world"), reader,
                              content::FieldPath(section, "world"));
        }
    }
    if (!reader.ok()) {
        return reader.error();
    }
    return std::nullopt;
}

// `content` is overwritten before the result is known, so after an error it may hold unusable
// data; only an unreadable file leaves it untouched.
std::optional<std::string> LoadScreenContent(const std::filesystem::path& file, nlohmann::json& content) {
    const auto text = content::ReadText(file);
    if (!text) {
        return "content/screens.json: cannot be read";
    }
    content::ContentReader reader("content/screens.json");
    content = reader.Parse(*text);
    if (!reader.ok()) {
        return reader.error();
    }
    return CheckScreenContent(content);
}

} // namespace game
