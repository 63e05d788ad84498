#include "game/app/game_app.h"

#include <map>

#include "engine/audio/recording_output.h"
#include "engine/core/log.h"
#include "engine/platform/pictures_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/click.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "game/app/behaviours.h"
#include "game/app/screens.h"
#include "game/content/settings_content.h"
#include "game/hints/hints_file.h"
#include "game/parts/screen_names.h"

namespace game {

namespace {} // namespace

engine::Result<std::unique_ptr<GameApp>> GameApp::Create(const AppOptions& options,
                                                         std::unique_ptr<engine::Clock> clock) {
    std::unique_ptr<GameApp> app(new GameApp(options, std::move(clock)));
    auto settings = app->LoadContent();
    if (!settings) {
        return settings.fault();
    }
    if (!app->dataFolder_.EnsureExists()) {
        return engine::Fault{"cannot create the data folder " + app->dataFolder_.path().string()};
    }
    const uint64_t adSeed = options.seed.value_or(static_cast<uint64_t>(app->engine_.random().Key()));
    app->services_ = std::make_unique<engine::platform::LocalServices>(*std::move(settings), app->dataFolder_,
                                                                       !options.window, adSeed);
    app->services_->DriveWith(app->engine_);
    if (options.withSound) {
        if (auto sound = app->StartSound(options); !sound) {
            return sound.fault();
        }
    }
    app->shared_.reset(new parts::Shared{
        .gameData = app->gameData_,
        .playerData = app->playerData_,
        .analytics = app->services_->analytics(),
        .ads = app->services_->ads(),
        .layouts = app->content_.layouts,
        .behaviours = app->behaviours_,
        .contents = app->content_.contents,
        .rewardedAdUnitId = app->services_->settings().ads.rewardedAdUnitId,
        .urlOpener = &app->services_->services().urlOpener,
        .links = app->services_->settings().links,
        .debug = options.debug,
        .picturesFolder = options.debug ? engine::platform::PicturesFolder(app->dataFolder_.path()) : "",
        .hintsFile = app->dataFolder_.File(hints::kHintsFile),
    });
    if (options.debug) {
        app->shared_->reloadContent = [game = app.get()] { return game->ReloadContent(); };
    }
    app->RegisterScreens();
    return app;
}

GameApp::GameApp(const AppOptions& options, std::unique_ptr<engine::Clock> clock)
    : options_(options), dataFolder_(engine::platform::DataFolder::Resolve(options.dataDir)),
      engine_(std::move(clock)) {
    engine_.SetScreenSize(options.screenSize);
    if (options.seed) {
        engine_.random().Seed(*options.seed);
    }
    playerData_.SetDataFolder(dataFolder_.path());
    // The saves of one frame are one write, made as the frame ends and before it is drawn: what the player has seen
    // is on disk, and a kill within a frame loses only that frame's changes, which were never shown. A purchase's
    // price and its reward, made in one frame, reach the file together.
    playerData_.DeferSavesWhile([this] { return engine_.inFrame(); });
    engine_.AddFrameListener([this] { playerData_.SaveDeferred(); });
    if (options.saveWhileDrawing) {
        playerData_.WriteDeferredSavesOnThread();
        engine_.AddFrameStartListener([this] { playerData_.WaitForSave(); });
    }
    // The layouts are checked against these names as they are read; what the behaviours use exists before any
    // screen is built.
    RegisterBehaviours(behaviours_, [this]() -> const parts::Shared& { return *shared_; });
}

GameApp::~GameApp() {
    // The screens' last changes, as the engine goes, are written at once.
    playerData_.DeferSavesWhile({});
}

engine::Result<> GameApp::StartSound(const AppOptions& options) {
    auto sounds = sound::LoadSoundContent(options.contentDir);
    if (!sounds) {
        return sounds.fault();
    }
    std::unique_ptr<engine::audio::Output> output;
    if (options.openAudio) {
        output = options.openAudio();
    } else {
        output = std::make_unique<engine::audio::RecordingOutput>();
    }
    sound_ = std::make_unique<sound::GameSound>(engine_, *std::move(sounds), std::move(output),
                                                dataFolder_.File(sound::kAudioSettingsFile));
    adSounds_ = std::make_unique<sound::AdSounds>(services_->ads(), engine_);
    return {};
}

engine::Result<engine::platform::Settings> GameApp::LoadContent() {
    // A settings file named on the command line is named as it was given, so its owner finds it.
    auto settings = options_.settingsFile
                        ? content::LoadSettings(*options_.settingsFile, options_.settingsFile->string())
                        : content::LoadSettings(options_.contentDir / "settings.json", "content/settings.json");
    if (!settings) {
        return settings;
    }
    // The order of the parts is the code's, not the content's; it is checked with the content at every start.
    for (const PlayingScreen& screen : PlayingScreens()) {
        if (auto order = parts::CheckOrder(*screen.parts); !order) {
            return engine::Fault{"screen " + std::string(screen.name) + ": " + order.fault().line};
        }
    }
    if (auto tuning = gameData_.LoadTuning(options_.contentDir); !tuning) {
        return tuning.fault();
    }
    if (auto newPlayer = playerData_.LoadNewPlayer(options_.contentDir); !newPlayer) {
        return newPlayer.fault();
    }
    if (auto read = ReadPlayContent(content_); !read) {
        return read.fault();
    }
    return settings;
}

engine::Result<> GameApp::ReadPlayContent(PlayContent& into) {
    // Each screen's layouts answer to that screen's parts alone: a button of the island names an operation of the
    // island.
    for (const PlayingScreen& screen : PlayingScreens()) {
        const layout::Contract contract = parts::ContractOf(*screen.parts);
        if (auto read = into.layouts.Load(options_.contentDir, contract, behaviours_); !read) {
            return read;
        }
        if (auto checked = layout::CheckContract(contract, into.layouts); !checked) {
            return checked;
        }
    }
    for (const PlayingScreen& screen : PlayingScreens()) {
        if (auto read = into.contents.Read(parts::ContentFilesOf(*screen.parts), options_.contentDir); !read) {
            return read;
        }
    }
    return {};
}

engine::Result<> GameApp::ReloadContent() {
    PlayContent fresh;
    if (auto read = ReadPlayContent(fresh); !read) {
        return read;
    }
    // The tuning data is read last: it is applied as it is read, so it goes only once everything else is sound.
    if (auto tuning = gameData_.LoadTuning(options_.contentDir); !tuning) {
        return tuning;
    }
    // The screen shown goes at the end of this frame and may still reach its layouts until then: they are kept
    // aside (a map keeps its entries where they are when it moves) until the next reload.
    retired_ = std::move(content_);
    content_ = std::move(fresh);
    if (const engine::Screen* shown = engine_.screen()) {
        engine_.LoadScreen(shown->name());
    }
    return {};
}

void GameApp::RegisterScreens() {
    engine_.RegisterScreen(kInitScreen, [this](engine::Screen& screen) { BuildInitScreen(screen, *this); });
    for (const auto& [name, parts] : PlayingScreens()) {
        engine_.RegisterScreen(name, [this, name = name, parts = parts](engine::Screen& screen) {
            if (auto built = BuildPlayingScreen(screen, *this, *parts); !built) {
                const engine::Fault fault{"screen " + std::string(name) + ": " + built.fault().line};
                engine::Log::Error(fault.line);
                if (screensBuilt_) {
                    screensBuilt_ = fault;
                }
            }
        });
    }
}

void GameApp::Start() {
    engine_.LoadScreen(kInitScreen);
}

nlohmann::json GameApp::StateJson() const {
    return playerData_.ToJson();
}

nlohmann::json GameApp::GameDataJson() const {
    return gameData_.ToJson();
}

// Taking the events removes them from the analytics service, so a second call straight after
// returns an empty array.
nlohmann::json GameApp::TakeEvents() {
    nlohmann::json events = nlohmann::json::array();
    for (const auto& event : services_->analytics().TakeSentEvents()) {
        // Going through text rebuilds each event as a plain `nlohmann::json` value, whatever JSON
        // type `ToJson` returns.
        events.push_back(nlohmann::json::parse(engine::platform::ToJson(event).dump()));
    }
    return events;
}

nlohmann::json GameApp::TakeOpenedUrls() {
    nlohmann::json urls = nlohmann::json::array();
    if (const engine::platform::RecordingUrlOpener* recorded = services_->recordedUrls()) {
        const std::vector<std::string>& opened = recorded->opened();
        for (size_t i = urlsTaken_; i < opened.size(); ++i) {
            urls.push_back(opened[i]);
        }
        urlsTaken_ = opened.size();
    }
    return urls;
}

nlohmann::json GameApp::TakeSounds() {
    if (!sound_) {
        return {{"error", "the game runs without sound"}};
    }
    engine::audio::RecordingOutput* recording = sound_->recording();
    const engine::audio::Audio& audio = sound_->audio();
    return {{"sounds", recording != nullptr ? recording->TakePlayed() : std::vector<std::string>()},
            {"music", audio.musicHeard()},
            {"soundOn", audio.soundOn()},
            {"musicOn", audio.musicOn()},
            {"suspended", audio.suspended()}};
}

namespace {

// Three bare numbers in braces become a JSON array, such as [1.0, 2.0, 0.0].
nlohmann::json Triple(engine::Vec3 v) {
    return {v.x, v.y, v.z};
}

// What the player sees of an object's opacity: its groups times its own graphic's alpha.
float VisibleAlpha(const engine::DisplayObject& object) {
    // A group alpha of 0.5 and a graphic alpha of 0.5 give 0.25. Without a graphic the group's
    // value stands alone.
    float alpha = engine::ui::GroupStateOf(object).alpha;
    if (const auto* graphic = object.GetComponent<engine::ui::Graphic>()) {
        alpha *= graphic->color.a;
    }
    return alpha;
}

} // namespace

nlohmann::json GameApp::FindObjects(const std::string& name) const {
    nlohmann::json objects = nlohmann::json::array();
    const engine::Screen* screen = engine_.screen();
    if (screen == nullptr) {
        return objects;
    }
    for (engine::DisplayObject* object : screen->FindAll(name)) {
        nlohmann::json entry = {{"name", object->name()},
                                {"active", object->activeInHierarchy()},
                                {"position", Triple(object->position())},
                                {"scale", Triple(object->localScale())},
                                {"alpha", VisibleAlpha(*object)}};
        if (const auto* label = object->GetComponent<engine::ui::Label>()) {
            entry["text"] = label->text;
        } else if (const auto* childLabel = object->GetComponentInChildren<engine::ui::Label>(true)) {
            entry["text"] = childLabel->text;
        }
        if (const auto* button = object->GetComponent<engine::ui::Button>()) {
            entry["interactable"] = button->IsInteractable();
        }
        if (const auto* image = object->GetComponent<engine::ui::Image>()) {
            entry["sprite"] = image->sprite;
        } else if (const auto* sprite = object->GetComponent<engine::ui::Sprite>()) {
            entry["sprite"] = sprite->sprite;
        }
        objects.push_back(std::move(entry));
    }
    return objects;
}

engine::Result<> GameApp::Press(const std::string& name) {
    engine::Screen* screen = engine_.screen();
    if (screen == nullptr) {
        return engine::Fault{"no screen"};
    }
    const engine::ui::ClickResult result = engine::ui::Click(*screen, name);
    if (result != engine::ui::ClickResult::Clicked) {
        return engine::Fault{std::string(engine::ui::ToString(result))};
    }
    return {};
}

std::optional<engine::Vec2> GameApp::BoardTapPoint(float worldX) const {
    const engine::Screen* screen = engine_.screen();
    if (screen == nullptr || screen->name() != kBoardScreen) {
        return std::nullopt;
    }
    const engine::ui::Camera* camera = engine::ui::Camera::Main(*screen);
    if (camera == nullptr) {
        return std::nullopt;
    }
    // The ball falls from the spawn height at the tap's x; the middle of the view is open board.
    const engine::Vec3 centre = camera->object().position();
    // Only x comes from the caller. With the camera at height 4, a worldX of 1.5 projects the
    // point (1.5, 4, 0).
    return camera->WorldToScreenPoint({worldX, centre.y, 0});
}

engine::Result<> GameApp::ForceAdNotice(const std::string& notice) {
    using engine::platform::AdNotice;
    static const std::map<std::string, AdNotice, std::less<>> kNotices = {
        {"loaded", AdNotice::AdLoaded},       {"failed", AdNotice::AdFailedToLoad},
        {"displayed", AdNotice::AdDisplayed}, {"display-failed", AdNotice::AdFailedToDisplay},
        {"clicked", AdNotice::AdClicked},     {"reward", AdNotice::RewardReceived},
        {"hidden", AdNotice::AdHidden},
    };
    auto found = kNotices.find(notice);
    if (found == kNotices.end()) {
        return engine::Fault{"unknown notice '" + notice +
                             "' (loaded, failed, displayed, display-failed, clicked, reward, hidden)"};
    }
    services_->ads().Force(found->second);
    return {};
}

} // namespace game
