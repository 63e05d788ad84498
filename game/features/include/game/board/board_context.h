#pragma once

#include "engine/core/display_object.h"
#include "engine/core/screen.h"
#include "engine/ui/camera.h"
#include "engine/ui/label.h"
#include "game/board/board_content.h"
#include "game/shop/shop_item.h"

namespace Data {
class GameData;
class PlayerData;
} // namespace Data

namespace game {
class ScreenMain;
class ScreenManager;
} // namespace game

namespace game::board {

class Buckets;
class Cones;
class Game;

/// What the board screen's builder hands to the board: the screen's controllers, the fitted board root and the
/// camera. Main and ScreenManager must be added to the screen before the board, so that the board fitting has run
/// when the cones take their places.
struct BoardContext {
    /// The process-wide tuning data and player state that the board's controllers read and change.
    Data::GameData* gameData = nullptr;
    Data::PlayerData* playerData = nullptr;
    engine::Ref<ScreenMain> main;
    /// The balls counter, which the launcher colours when the balls run out.
    engine::Ref<engine::ui::Label> ballsNumberText;
    ScreenManager* screenManager = nullptr;
    /// The object that the screen fitting scales and shifts; the board's walls, cones and buckets go under it.
    engine::DisplayObject* boardRoot = nullptr;
    engine::ui::Camera* camera = nullptr;
    const BoardContent* content = nullptr;
    /// The shop's items: the balls wear the one in use.
    const std::vector<shop::ShopItem>* shopItems = nullptr;
};

/// The board's controllers, for the Parts that reach into it (bingo, power-ups, tutorial).
struct BoardParts {
    Game* game = nullptr;
    Cones* cones = nullptr;
    Buckets* buckets = nullptr;
    /// The drop height marker ("SpawnPosition").
    engine::DisplayObject* spawnPosition = nullptr;
};

/// Names of the board's templates: copies are named "<name>(Clone)".
inline constexpr const char* kBallTemplate = "Ball";
inline constexpr const char* kRewardPopupTemplate = "RewardPopup";

/// Lays out the board on the screen: walls, "Floor", the spawn marker, the cone slots and the cones' controller,
/// the buckets, the launcher "Game" bound to taps on the board, and the templates of balls, cones and reward popups.
BoardParts BuildBoard(engine::Screen& screen, const BoardContext& context);

} // namespace game::board
