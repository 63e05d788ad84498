#pragma once

#include "engine/core/screen.h"
#include "game/bingo/bingo_context.h"

namespace game::bingo {

class BingoPopup;
class BingoTrigger;
class BingoTube;
class Grid;

/// The bingo's controllers, for the Parts that reach into the draw and the card (power-ups, tutorial).
struct BingoParts {
    Grid* grid = nullptr;
    BingoTrigger* bingoTrigger = nullptr;
    BingoTube* bingoTube = nullptr;
    BingoPopup* bingoPopup = nullptr;
};

/// Names of the bingo's templates: copies are named "<name>(Clone)".
inline constexpr const char* kMarkerTemplate = "Marker";
inline constexpr const char* kGridRewardTemplate = "GridReward";
inline constexpr const char* kStarExplosionNumberTemplate = "StarExplosionNumber";
inline constexpr const char* kStarExplosionBingoTemplate = "StarExplosionBingo";
inline constexpr const char* kStarExplosionSuperBingoTemplate = "StarExplosionSuperBingo";

/// Lays out the bingo on the board screen: the sweeping tube "BingoTube" with its trigger "BingoTrigger" on the
/// board, the panel "BingoPanel" above the board with the draw ball "DrawBall", its lightning and the card "Grid"
/// with its 25 cells "GridNumber 0" to "GridNumber 24", and the celebration "BingoPopup" on the canvas, with the
/// templates of marks, card-reward icons and star explosions. The board (its reward popup template and the launcher)
/// and the screen's Main and ScreenManager come first. Without content it builds nothing.
BingoParts BuildBingo(engine::Screen& screen, const BingoContext& context);

} // namespace game::bingo
