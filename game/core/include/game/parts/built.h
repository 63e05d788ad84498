#pragma once

// What the parts of a playing screen hand to the parts after them. The controllers are only declared here: a part
// includes the headers of those it uses, and a change to one feature rebuilds that feature and its users alone.

namespace engine {
class DisplayObject;
}

namespace engine::ui {
class Camera;
}

namespace game {
class Main;
class RewardedAdInit;
class ScreenManager;
} // namespace game

namespace game::balls {
class OutOfBallsPopup;
}

namespace game::bingo {
class BingoPopup;
class BingoTrigger;
class BingoTube;
class Grid;
} // namespace game::bingo

namespace game::board {
class Buckets;
class Cones;
class Game;
} // namespace game::board

namespace game::fruits {
class FruitsPopup;
}

namespace game::island {
class Build;
class BuildingRewards;
class TimerPopup;
} // namespace game::island

namespace game::powerups {
class PowerUpPopup;
class PowerUps;
} // namespace game::powerups

namespace game::settings {
class GDPRPopup;
class RulesPopup;
class SettingsPopup;
} // namespace game::settings

namespace game::shop {
class Shop;
}

namespace game::tutorial {
class TutoTumblo;
}

namespace game::parts {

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
    /// The board's launcher, cones and buckets, and its drop height marker ("SpawnPosition").
    board::Game* game = nullptr;
    board::Cones* cones = nullptr;
    board::Buckets* buckets = nullptr;
    engine::DisplayObject* spawnPosition = nullptr;
    /// The number draw, the card and the celebration.
    bingo::Grid* grid = nullptr;
    bingo::BingoTrigger* bingoTrigger = nullptr;
    bingo::BingoTube* bingoTube = nullptr;
    bingo::BingoPopup* bingoPopup = nullptr;
    powerups::PowerUps* powerUps = nullptr;
    powerups::PowerUpPopup* powerUpPopup = nullptr;
    balls::OutOfBallsPopup* outOfBallsPopup = nullptr;
    fruits::FruitsPopup* fruitsPopup = nullptr;
    shop::Shop* shop = nullptr;
    /// The island's sites and what they pay.
    island::Build* build = nullptr;
    island::BuildingRewards* buildingRewards = nullptr;
    island::TimerPopup* timerPopup = nullptr;
    settings::SettingsPopup* settingsPopup = nullptr;
    settings::RulesPopup* rulesPopup = nullptr;
    settings::GDPRPopup* gdprPopup = nullptr;
    tutorial::TutoTumblo* tutoTumblo = nullptr;
};

} // namespace game::parts
