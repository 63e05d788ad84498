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
#include "game/app/screen_names.h"
#include "game/app/screens.h"
#include "game/content/settings_content.h"
#include "game/hints/hints_file.h"

namespace game {

namespace {

// Keeps a loaded value in `out`, or gives the loader's fault line.
template <typename T> std::optional<std::string> Keep(content::Loaded<T> loaded, T& out) {
    if (auto fault = content::FaultOf(loaded)) {
        return fault;
    }
    out = std::get<T>(std::move(loaded));
    return std::nullopt;
}

} // namespace

std::unique_ptr<GameApp> GameApp::Create(const AppOptions& options, std::unique_ptr<engine::Clock> clock,
                                         std::string& error) {
    std::unique_ptr<GameApp> app(new GameApp(options, std::move(clock)));
    auto settings = app->LoadContent();
    if (auto fault = content::FaultOf(settings)) {
        error = *fault;
        return nullptr;
    }
    if (!app->dataFolder_.EnsureExists()) {
        error = "cannot create the data folder " + app->dataFolder_.path().string();
        return nullptr;
    }
    const uint64_t adSeed = options.seed.value_or(static_cast<uint64_t>(app->engine_.random().Key()));
    app->services_ = std::make_unique<engine::platform::LocalServices>(
        std::get<engine::platform::Settings>(std::move(settings)), app->dataFolder_, !options.window, adSeed);
    app->services_->DriveWith(app->engine_);
    if (auto fault = options.withSound ? app->StartSound(options) : std::nullopt) {
        error = *fault;
        return nullptr;
    }
    app->shared_.reset(new parts::Shared{
        app->gameData_, app->playerData_, app->services_->analytics(), app->services_->ads(), app->content_.layouts,
        app->behaviours_, &app->content_.board, &app->content_.bingo, &app->content_.powerUps, &app->content_.shop,
        &app->content_.chests, &app->content_.buildings, app->services_->settings().ads.rewardedAdUnitId,
        &app->services_->services().urlOpener, app->services_->settings().links, options.debug,
        options.debug ? engine::platform::PicturesFolder(app->dataFolder_.path()) : std::filesystem::path{}});
    app->shared_->hintsFile = app->dataFolder_.File(hints::kHintsFile);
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
    // The layouts are checked against these names as they are read; what the behaviours use exists before any
    // screen is built.
    RegisterBehaviours(behaviours_, [this]() -> const parts::Shared& { return *shared_; });
}

GameApp::~GameApp() = default;

std::optional<std::string> GameApp::StartSound(const AppOptions& options) {
    auto sounds = sound::LoadSoundContent(options.contentDir);
    if (auto fault = content::FaultOf(sounds)) {
        return fault;
    }
    std::unique_ptr<engine::audio::Output> output;
    if (options.openAudio) {
        output = options.openAudio();
    } else {
        output = std::make_unique<engine::audio::RecordingOutput>();
    }
    sound_ = std::make_unique<sound::GameSound>(engine_, std::get<sound::SoundContent>(std::move(sounds)),
                                                std::move(output), dataFolder_.File(sound::kAudioSettingsFile));
    adSounds_ = std::make_unique<sound::AdSounds>(services_->ads(), engine_);
    return std::nullopt;
}

content::Loaded<engine::platform::Settings> GameApp::LoadContent() {
    // A settings file named on the command line is named as it was given, so its owner finds it.
    auto settings = options_.settingsFile
                        ? content::LoadSettings(*options_.settingsFile, options_.settingsFile->string())
                        : content::LoadSettings(options_.contentDir / "settings.json", "content/settings.json");
    if (content::FaultOf(settings)) {
        return settings;
    }
    if (auto fault = content::FaultOf(gameData_.LoadTuning(options_.contentDir))) {
        return *fault;
    }
    if (auto fault = content::FaultOf(playerData_.LoadNewPlayer(options_.contentDir))) {
        return *fault;
    }
    if (auto problem = ReadPlayContent(content_)) {
        return *problem;
    }
    return settings;
}

std::optional<std::string> GameApp::ReadPlayContent(PlayContent& into) {
    // Each screen's layouts answer to that screen's parts alone: a button of the island names an operation of the
    // island.
    const layout::Contract board = parts::ContractOf(BoardScreenParts());
    const layout::Contract island = parts::ContractOf(IslandScreenParts());
    for (const layout::Contract* screen : {&board, &island}) {
        if (auto problem = into.layouts.Load(options_.contentDir, *screen, behaviours_)) {
            return problem;
        }
        if (auto problem = layout::CheckContract(*screen, into.layouts)) {
            return problem;
        }
    }
    const std::filesystem::path& dir = options_.contentDir;
    if (auto fault = Keep(board::LoadBoardContent(dir), into.board)) {
        return fault;
    }
    if (auto fault = Keep(bingo::LoadBingoContent(dir), into.bingo)) {
        return fault;
    }
    if (auto fault = Keep(powerups::LoadPowerUpsContent(dir), into.powerUps)) {
        return fault;
    }
    if (auto fault = Keep(shop::LoadShopContent(dir), into.shop)) {
        return fault;
    }
    if (auto fault = Keep(chests::LoadChestsContent(dir), into.chests)) {
        return fault;
    }
    return Keep(island::LoadBuildingsContent(dir), into.buildings);
}

std::optional<std::string> GameApp::ReloadContent() {
    PlayContent fresh;
    if (auto problem = ReadPlayContent(fresh)) {
        return problem;
    }
    // The tuning data is read last: it is applied as it is read, so it goes only once everything else is sound.
    if (auto fault = content::FaultOf(gameData_.LoadTuning(options_.contentDir))) {
        return *fault;
    }
    // The screen shown goes at the end of this frame and may still reach its layouts until then: they are kept
    // aside (a map keeps its entries where they are when it moves) until the next reload.
    retired_ = std::move(content_);
    content_ = std::move(fresh);
    if (const engine::Screen* shown = engine_.screen()) {
        engine_.LoadScreen(shown->name());
    }
    return std::nullopt;
}

void GameApp::RegisterScreens() {
    engine_.RegisterScreen(kInitScreen, [this](engine::Screen& screen) { BuildInitScreen(screen, *this); });
    engine_.RegisterScreen(kBoardScreen,
                           [this](engine::Screen& screen) { BuildPlayingScreen(screen, *this, BoardScreenParts()); });
    engine_.RegisterScreen(kIslandScreen,
                           [this](engine::Screen& screen) { BuildPlayingScreen(screen, *this, IslandScreenParts()); });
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

nlohmann::json GameApp::TakeEvents() {
    nlohmann::json events = nlohmann::json::array();
    for (const auto& event : services_->analytics().TakeSentEvents()) {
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

nlohmann::json Triple(engine::Vec3 v) {
    return {v.x, v.y, v.z};
}

// What the player sees of an object's opacity: its groups times its own graphic's alpha.
float VisibleAlpha(const engine::DisplayObject& object) {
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

std::string GameApp::Press(const std::string& name) {
    engine::Screen* screen = engine_.screen();
    if (screen == nullptr) {
        return "no screen";
    }
    const engine::ui::ClickResult result = engine::ui::Click(*screen, name);
    return result == engine::ui::ClickResult::Clicked ? "" : std::string(engine::ui::ToString(result));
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
    return camera->WorldToScreenPoint({worldX, centre.y, 0});
}

std::string GameApp::ForceAdNotice(const std::string& notice) {
    using engine::platform::AdNotice;
    static const std::map<std::string, AdNotice, std::less<>> kNotices = {
        {"loaded", AdNotice::AdLoaded},       {"failed", AdNotice::AdFailedToLoad},
        {"displayed", AdNotice::AdDisplayed}, {"display-failed", AdNotice::AdFailedToDisplay},
        {"clicked", AdNotice::AdClicked},     {"reward", AdNotice::RewardReceived},
        {"hidden", AdNotice::AdHidden},
    };
    auto found = kNotices.find(notice);
    if (found == kNotices.end()) {
        return "unknown notice '" + notice + "' (loaded, failed, displayed, display-failed, clicked, reward, hidden)";
    }
    services_->ads().Force(found->second);
    return {};
}

} // namespace game
