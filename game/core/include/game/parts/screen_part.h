#pragma once

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/screen.h"
#include "engine/platform/settings.h"
#include "game/layout/contract.h"
#include "game/layout/layout_builder.h"
#include "game/layout/operations.h"
#include "game/parts/built.h"
#include "game/parts/content_shelf.h"

namespace engine::platform {
class AdMediation;
class Analytics;
class UrlOpener;
} // namespace engine::platform

namespace Data {
class GameData;
class PlayerData;
} // namespace Data

namespace game::parts {

/// What the game hands to every part of a playing screen: the process-wide data, the services, the layouts and
/// content files read at start, and what the game was started with.
struct Shared {
    ::Data::GameData& gameData;
    ::Data::PlayerData& playerData;
    engine::platform::Analytics& analytics;
    engine::platform::AdMediation& ads;
    const layout::LayoutLibrary& layouts;
    const layout::BehaviourCatalogue& behaviours;
    /// The content files the parts name.
    const ContentShelf& contents;
    /// The one ad unit of every rewarded-ad request (settings.json).
    std::string rewardedAdUnitId = {};
    /// Opens the pages and the mail of the settings and the consent popup with the system; nullptr opens nothing.
    engine::platform::UrlOpener* urlOpener = nullptr;
    /// The pages' address, the contact address and the store id (settings.json).
    engine::platform::LinkSettings links = {};
    /// Started with --debug: the developer's panel and the screenshot key are on every playing screen.
    bool debug = false;
    /// Where the screenshot key saves its pictures.
    std::filesystem::path picturesFolder = {};
    /// With --debug: reads the content files again and rebuilds the screen on them.
    std::function<engine::Result<>()> reloadContent = {};
    /// Where the one-time hints are remembered as seen; empty: they are not remembered.
    std::filesystem::path hintsFile = {};
};

/// Something one part makes for the parts after it: a controller or root that it puts in `Built`, or a template it
/// registers on the screen.
struct Piece {
    enum class Kind { Controller, Template };

    Kind kind;
    /// A controller's name as a fault names it ("the canvas"); a template's own name ("Ball").
    std::string_view name;
    /// Whether a controller is in `Built` yet.
    bool (*isBuilt)(const Built& built) = nullptr;

    constexpr bool operator==(const Piece& other) const { return kind == other.kind && name == other.name; }
    /// "the canvas", "the template Ball".
    std::string Describe() const;
};

/// A controller or root, there once `Built`'s field is set.
template <auto Field> constexpr Piece ControllerPiece(std::string_view name) {
    return {Piece::Kind::Controller, name, [](const Built& built) { return built.*Field != nullptr; }};
}

/// A template of the screen, there once it is registered.
constexpr Piece TemplatePiece(std::string_view name) {
    return {Piece::Kind::Template, name};
}

/// The controllers and roots of the playing screens.
namespace pieces {
inline constexpr Piece kMain = ControllerPiece<&Built::main>("Main");
inline constexpr Piece kRewardedAdInit = ControllerPiece<&Built::rewardedAdInit>("RewardedAdInit");
inline constexpr Piece kCamera = ControllerPiece<&Built::camera>("the camera");
inline constexpr Piece kCanvas = ControllerPiece<&Built::canvas>("the canvas");
inline constexpr Piece kSafeArea = ControllerPiece<&Built::safeArea>("the safe area");
inline constexpr Piece kScreenManager = ControllerPiece<&Built::screenManager>("ScreenManager");
inline constexpr Piece kBoardRoot = ControllerPiece<&Built::boardRoot>("the board root");
inline constexpr Piece kBoard = ControllerPiece<&Built::game>("the board");
inline constexpr Piece kBingo = ControllerPiece<&Built::bingoTrigger>("the bingo");
inline constexpr Piece kPowerUps = ControllerPiece<&Built::powerUps>("the power-ups");
inline constexpr Piece kOutOfBallsPopup = ControllerPiece<&Built::outOfBallsPopup>("the out-of-balls popup");
inline constexpr Piece kFruitsPopup = ControllerPiece<&Built::fruitsPopup>("the fruits popup");
inline constexpr Piece kShop = ControllerPiece<&Built::shop>("the shop");
inline constexpr Piece kSites = ControllerPiece<&Built::build>("the island's sites");
inline constexpr Piece kTimerPopup = ControllerPiece<&Built::timerPopup>("the timer popup");
inline constexpr Piece kSettingsPopup = ControllerPiece<&Built::settingsPopup>("the settings popup");
inline constexpr Piece kRulesPopup = ControllerPiece<&Built::rulesPopup>("the rules popup");
inline constexpr Piece kConsentPopup = ControllerPiece<&Built::gdprPopup>("the consent popup");
inline constexpr Piece kTutoTumblo = ControllerPiece<&Built::tutoTumblo>("the board tutorial");
} // namespace pieces

class PartContext;

/// One part of a playing screen (the counters, the board, the bingo, …): what it needs of the layouts and the content,
/// what it needs of the parts before it and what it gives the parts after it, and how it builds itself. A layout it
/// binds without building it is a need as well, of the part that builds it.
struct ScreenPart {
    std::string name;
    layout::Contract contract = {};
    /// The content files it reads.
    std::vector<const ContentFile*> content = {};
    /// What parts before it must give.
    std::vector<Piece> needs = {};
    /// What it takes when the screen has it, from a part before it (the launcher, on the screen with the board).
    std::vector<Piece> uses = {};
    /// What it gives the parts after it.
    std::vector<Piece> gives = {};
    std::function<void(PartContext&)> build;
    /// Runs once every part is built, before the buttons are bound: for what a part gathers from the whole screen.
    std::function<void(PartContext&)> finish = {};
};

/// What a part builds itself from, and what the parts built so far left for it.
class PartContext {
public:
    PartContext(engine::Screen& screen, const Shared& shared) : screen(screen), shared(shared) {}
    PartContext(const PartContext&) = delete;
    PartContext& operator=(const PartContext&) = delete;

    engine::Screen& screen;
    const Shared& shared;
    layout::Operations operations;
    Built built;

    /// Builds a layout the part's contract names under `parent`, and keeps it for the operations.
    const layout::BuiltLayout& BuildLayout(const std::string& name, engine::DisplayObject* parent);
    /// A layout this part or one before it built: the order checked at start makes sure of the layouts a part binds.
    const layout::BuiltLayout& Layout(const std::string& name);
    /// Every layout built on the screen so far, for the operations bound when the screen is complete.
    const std::deque<layout::BuiltLayout>& layouts() const { return layouts_; }
    /// The value of a content file the part names.
    template <typename T> const T& Content(const ContentSlot<T>& slot);
    /// The name of a template that the part's controllers spawn, as the part names it in what it needs or gives: the
    /// start has checked that a part of the screen gives it. A template the part does not name fails the build.
    std::string Template(std::string_view name);
    /// A fault of the part being built, as one line; the first one stops the screen's build.
    void Fail(std::string line);

private:
    friend engine::Result<> BuildParts(const std::vector<ScreenPart>& parts, PartContext& context);

    const ScreenPart* part_ = nullptr;
    std::deque<layout::BuiltLayout> layouts_;
    std::optional<engine::Fault> fault_;
};

template <typename T> const T& PartContext::Content(const ContentSlot<T>& slot) {
    static const T kNone{};
    const bool named =
        part_ != nullptr && std::find(part_->content.begin(), part_->content.end(), &slot) != part_->content.end();
    const T* value = shared.contents.Find(slot);
    if (!named || value == nullptr) {
        Fail((part_ != nullptr ? part_->name : std::string("a part")) + " reads a content file it does not name");
        return kNone;
    }
    return *value;
}

/// Whether each part comes after the parts that give what it needs and uses and build the layouts it binds, and
/// nothing is given twice; a fault names the part and what it misses: "Rating needs the bingo, which Bingo gives
/// after it".
engine::Result<> CheckOrder(const std::vector<ScreenPart>& parts);

/// Builds the parts in order, once their order is checked, and runs their finishing steps; then binds every button
/// of the screen's layouts to its operation and hands the buttons that popups block to Main. A part that does not
/// give what it declares, a part's own fault and a button naming no operation each end the build with their line.
engine::Result<> BuildParts(const std::vector<ScreenPart>& parts, PartContext& context);

/// Everything the parts need of the layouts, joined.
layout::Contract ContractOf(const std::vector<ScreenPart>& parts);
/// Every content file the parts read, each once.
std::vector<const ContentFile*> ContentFilesOf(const std::vector<ScreenPart>& parts);

} // namespace game::parts
