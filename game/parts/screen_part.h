#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/core/result.h"
#include "engine/core/screen.h"
#include "engine/platform/settings.h"
#include "game/bingo/build_bingo.h"
#include "game/board/board_context.h"
#include "game/island/island_context.h"
#include "game/layout/contract.h"
#include "game/layout/layout_builder.h"
#include "game/layout/operations.h"

namespace engine::platform {
class AdMediation;
class Analytics;
class UrlOpener;
} // namespace engine::platform

namespace engine::ui {
class Camera;
}

namespace Data {
class GameData;
class PlayerData;
} // namespace Data

namespace game {
class Main;
class Loading;
class RewardedAdInit;
class ScreenManager;
} // namespace game

namespace game::balls {
class OutOfBallsPopup;
}

namespace game::bingo {
struct BingoContent;
}

namespace game::fruits {
class FruitsPopup;
}

namespace game::powerups {
class PowerUpPopup;
class PowerUps;
struct PowerUpsContent;
} // namespace game::powerups

namespace game::chests {
class ChestPopup;
struct ChestsContent;
} // namespace game::chests

namespace game::shop {
class Shop;
struct ShopContent;
} // namespace game::shop

namespace game::island {
struct BuildingsContent;
}

namespace game::settings {
class GDPRPopup;
class RulesPopup;
class SettingsPopup;
} // namespace game::settings

namespace game::tutorial {
class TutoTumblo;
}

namespace game::parts {

/// What the game hands to every part of a playing screen: the process-wide data, the services, the content read
/// at start, and the screen's operation table.
struct Shared {
    ::Data::GameData& gameData;
    ::Data::PlayerData& playerData;
    engine::platform::Analytics& analytics;
    engine::platform::AdMediation& ads;
    const layout::LayoutLibrary& layouts;
    const layout::BehaviourCatalogue& behaviours;
    const board::BoardContent* boardContent = nullptr;
    const bingo::BingoContent* bingoContent = nullptr;
    const powerups::PowerUpsContent* powerUpsContent = nullptr;
    const shop::ShopContent* shopContent = nullptr;
    const chests::ChestsContent* chestsContent = nullptr;
    const island::BuildingsContent* buildingsContent = nullptr;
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
    /// With --debug: reads the content files again and rebuilds the screen on them; a bad file's line, if any.
    std::function<engine::Result<>()> reloadContent = {};
    /// Where the one-time hints are remembered as seen; empty: they are not remembered.
    std::filesystem::path hintsFile = {};
};

/// The controllers and roots that earlier parts built, for the parts after them.
struct Built {
    Main* main = nullptr;
    RewardedAdInit* rewardedAdInit = nullptr;
    engine::ui::Camera* camera = nullptr;
    engine::DisplayObject* canvas = nullptr;
    /// The interface panel inside the device's safe area; the counters and the screens' bars go in it.
    engine::DisplayObject* safeArea = nullptr;
    ScreenManager* screenManager = nullptr;
    /// The object that the board fitting scales and shifts: the board and the bingo go under it.
    engine::DisplayObject* boardRoot = nullptr;
    board::BoardParts board;
    bingo::BingoParts bingo;
    powerups::PowerUps* powerUps = nullptr;
    powerups::PowerUpPopup* powerUpPopup = nullptr;
    balls::OutOfBallsPopup* outOfBallsPopup = nullptr;
    fruits::FruitsPopup* fruitsPopup = nullptr;
    shop::Shop* shop = nullptr;
    chests::ChestPopup* chestPopup = nullptr;
    island::IslandParts island;
    settings::SettingsPopup* settingsPopup = nullptr;
    settings::RulesPopup* rulesPopup = nullptr;
    settings::GDPRPopup* gdprPopup = nullptr;
    tutorial::TutoTumblo* tutoTumblo = nullptr;
    Loading* loading = nullptr;
    /// Every layout built on the screen so far, for the operations bound when the screen is complete.
    std::deque<layout::BuiltLayout> layouts;
};

/// What a part builds itself from.
struct PartContext {
    engine::Screen& screen;
    const Shared& shared;
    layout::Operations operations;
    Built built;

    /// Builds a layout the part's contract names under `parent`, and keeps it for the operations.
    const layout::BuiltLayout& BuildLayout(const std::string& name, engine::DisplayObject* parent);
    /// A layout an earlier part built, or nullptr.
    const layout::BuiltLayout* FindLayout(const std::string& name) const;
};

/// One part of a playing screen (the counters, the board, the bingo, …): what it needs of the layouts, and how it
/// builds itself.
struct ScreenPart {
    std::string name;
    layout::Contract contract;
    std::function<void(PartContext&)> build;
    /// Runs once every part is built, before the buttons are bound: for what a part gathers from the whole screen.
    std::function<void(PartContext&)> finish = {};
};

/// Builds the parts in order and runs their finishing steps, then binds every button of the screen's layouts to its
/// operation and hands the buttons that popups block to Main.
void BuildParts(const std::vector<ScreenPart>& parts, PartContext& context);

/// Everything the parts need of the layouts, joined.
layout::Contract ContractOf(const std::vector<ScreenPart>& parts);

} // namespace game::parts
