#pragma once

#include <string>

#include "engine/core/display_object.h"

namespace engine::ui {
class Image;
class Label;
} // namespace engine::ui

namespace Data {
class GameData;
class PlayerData;
} // namespace Data

namespace game {
class ScreenMain;
class ScreenManager;
namespace board {
class Game;
}
} // namespace game

namespace game::bingo {

struct BingoContent;
class OfferPopup;
class RatingInvitation;

/// What the board screen hands to the bingo when it builds it. Everything lives on the same screen.
struct BingoContext {
    /// The process-wide tuning data and player state that the bingo's controllers read and change.
    Data::GameData* gameData = nullptr;
    Data::PlayerData* playerData = nullptr;
    /// The layout, pictures and effects (content/bingo.json), read and checked when the game starts.
    const BingoContent* content = nullptr;
    /// Pays what the card pays and shows the counters.
    engine::Ref<ScreenMain> main;
    /// Gives the tube's sweep.
    ScreenManager* screenManager = nullptr;
    /// Holds the reward table the card rewards draw from.
    board::Game* game = nullptr;
    /// The tube, the draw ball and the card go under it, in its units.
    engine::DisplayObject* boardRoot = nullptr;
    /// The celebration's banner, key and confetti go on it, in front of the board.
    engine::DisplayObject* canvas = nullptr;
    /// Template of the reward popup shown for every mark and card reward.
    std::string rewardPopupTemplate = "RewardPopup";
    /// The one-more-number offer's popup and the texts the offer writes on it; without a popup the offer shows
    /// nothing (the texts may then be left out too).
    OfferPopup* oneMoreBall = nullptr;
    engine::ui::Label* powerUpPopupTitle = nullptr;
    engine::ui::Label* powerUpPopupExplanation = nullptr;
    engine::ui::Image* powerUpPopupIcon = nullptr;
    /// Opened once per player, 8.6 s after a bingo; without it the invitation waits for a bingo that has one.
    RatingInvitation* ratingPopup = nullptr;
};

} // namespace game::bingo
