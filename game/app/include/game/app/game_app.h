#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/audio/output.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/result.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/local_services.h"
#include "game/data/game_data.h"
#include "game/data/player_data.h"
#include "game/layout/behaviour_catalogue.h"
#include "game/layout/contract.h"
#include "game/parts/content_shelf.h"
#include "game/sound/ad_sounds.h"
#include "game/sound/game_sound.h"

namespace game::parts {
struct Shared;
}

namespace game {

struct AppOptions {
    /// Empty: the platform's data folder.
    std::optional<std::filesystem::path> dataDir;
    std::optional<uint64_t> seed;
    std::filesystem::path contentDir = TUMBLO_CONTENT_DIR;
    /// Another settings file than content/settings.json (a test's own service behaviour).
    std::optional<std::filesystem::path> settingsFile;
    engine::Vec2 screenSize{1242, 2688};
    /// The window build opens addresses with the system; headless runs only record them.
    bool window = false;
    /// The developer's panel and the screenshot key on every playing screen.
    bool debug = false;
    /// Opens the sound device (the window build); nothing from it plays silent. Empty: the sounds are recorded, not
    /// heard (headless).
    std::function<std::unique_ptr<engine::audio::Output>()> openAudio;
    /// Off: no sound at all, not even recorded (a benchmark's measure of what the sound costs).
    bool withSound = true;
    /// The save of a frame is written on a thread while the frame is drawn, and is in the file before the frame is
    /// shown (`WaitForSave`, the window's part) and before the next one begins; off, it is written as the frame ends.
    bool saveWhileDrawing = false;
};

/// The whole game around one engine: its content, the process-wide tuning data and player state, the services and
/// the table of screens. The window app and scripted play build it the same way.
class GameApp {
public:
    /// Reads the settings and content; a bad file is a fault naming the file and field.
    static engine::Result<std::unique_ptr<GameApp>> Create(const AppOptions& options,
                                                           std::unique_ptr<engine::Clock> clock);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    engine::Engine& engine() { return engine_; }
    engine::platform::LocalServices& services() { return *services_; }
    Data::GameData& gameData() { return gameData_; }
    Data::PlayerData& playerData() { return playerData_; }
    const AppOptions& options() const { return options_; }
    const std::filesystem::path& contentDir() const { return options_.contentDir; }
    /// What every part of a playing screen builds from: the data, the services and the content read at start.
    const parts::Shared& shared() const { return *shared_; }
    /// The behaviours that layouts may attach to their objects by name: "RewardedAdButton", "RewardedButton".
    layout::BehaviourCatalogue& behaviours() { return behaviours_; }
    /// The content files the playing screens are built from, as last read.
    const parts::ContentShelf& contents() const { return content_.contents; }
    /// Reads the content files again (the tuning data and the playing screens' files) and rebuilds the screen shown
    /// on them. A bad file changes nothing: the game goes on as it was, and its line is the fault.
    engine::Result<> ReloadContent();
    /// The sound and music, with the player's two switches (nullptr without sound).
    sound::GameSound* sound() { return sound_.get(); }

    /// Opens "Init", which goes on to the board.
    void Start();
    /// Whether every playing screen built so far was built whole; a fault is the first one's line, which the log
    /// has too.
    const engine::Result<>& screensBuilt() const { return screensBuilt_; }

    // What scripted play observes and does.
    nlohmann::json StateJson() const;
    nlohmann::json GameDataJson() const;
    /// The analytics events sent since the last call: [{"name", "params"}, …].
    nlohmann::json TakeEvents();
    /// The addresses the game asked the system to open since the last call, in order (headless runs record them).
    nlohmann::json TakeOpenedUrls();
    /// The sounds played since the last call, by name, with the loop heard and the switches: {"sounds": […], "music",
    /// "soundOn", "musicOn", "suspended"}.
    nlohmann::json TakeSounds();
    /// Every object of that name on the current screen, as scripted play reports it.
    nlohmann::json FindObjects(const std::string& name) const;
    /// Clicks the control of that name; a fault says why not ("none", "not interactable").
    engine::Result<> Press(const std::string& name);
    /// The screen point where a tap drops a ball at world x, or nothing off the board.
    std::optional<engine::Vec2> BoardTapPoint(float worldX) const;
    /// Makes the local ad network send that notice next.
    engine::Result<> ForceAdNotice(const std::string& notice);

private:
    GameApp(const AppOptions& options, std::unique_ptr<engine::Clock> clock);
    /// The settings, once they and every content file are read.
    engine::Result<engine::platform::Settings> LoadContent();
    /// The sound and its switches, once the services are up.
    engine::Result<> StartSound(const AppOptions& options);
    void RegisterScreens();

    AppOptions options_;
    engine::platform::DataFolder dataFolder_;
    // The data and the services outlive the engine, whose screens use them until they go.
    Data::GameData gameData_;
    Data::PlayerData playerData_;
    std::unique_ptr<engine::platform::LocalServices> services_;
    std::unique_ptr<sound::GameSound> sound_;
    std::unique_ptr<sound::AdSounds> adSounds_;
    layout::BehaviourCatalogue behaviours_;
    /// What the playing screens are built from: read at start, and again by a reload.
    struct PlayContent {
        layout::LayoutLibrary layouts;
        parts::ContentShelf contents;
    };
    /// Reads every file of the playing screens into `into`; after a fault, `into` is partly filled.
    engine::Result<> ReadPlayContent(PlayContent& into);

    PlayContent content_;
    PlayContent retired_;
    std::unique_ptr<parts::Shared> shared_;
    engine::Result<> screensBuilt_;
    size_t urlsTaken_ = 0;
    engine::Engine engine_;
};

} // namespace game
