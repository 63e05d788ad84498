#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "game/data/player_data.h"

namespace Data {
class GameData;
}

namespace game::bingo {

class Grid;
class OfferPopup;

/// The number draw: a live ball entering the tube's mouth draws the next number of the card's draw list with the
/// draw-ball and lightning animations, and hands it to the card. Every fifth ball-caused draw of a screen (then
/// every fourth) offers one more number for a rewarded video.
class BingoTrigger : public engine::Behaviour {
public:
    BingoTrigger(Data::GameData& gameData, Data::PlayerData& playerData) : gameData(gameData), playerData(playerData) {}

    Data::GameData& gameData;
    Data::PlayerData& playerData;
    /// A draw list holds every bingo number once, in a random order.
    static constexpr int32_t kNumbers = 75;
    /// Ball-caused draws since the last offer at which the next offer comes.
    static constexpr int32_t kDrawsBeforeOffer = 4;
    /// Tutorial power-ups the player must have taken before the offer comes.
    static constexpr int32_t kTutorialPowerUpsForOffer = 3;
    static constexpr float kOfferDelay = 1.5f;

    // Set by the screen builder.
    engine::Ref<Grid> grid;
    engine::Ref<OfferPopup> oneMoreBall;
    engine::Ref<engine::ui::Label> bingoDrawText;
    engine::Ref<engine::ui::Sprite> drawBallImage;
    /// The draw ball, the object that is scaled.
    engine::ObjectHandle drawBallObject;
    engine::Ref<engine::ui::OpacityGroup> drawBallCanvasGroup;
    /// One picture per card column: 1-15, 16-30, 31-45, 46-60, 61-75.
    std::array<std::string, 5> drawBallImages;
    /// The flash of every draw, a sprite moved in its parent's units.
    engine::Ref<engine::ui::Sprite> lightning;
    engine::Ref<engine::ui::Label> powerUpPopupTitle;
    engine::Ref<engine::ui::Label> powerUpPopupExplanation;
    engine::Ref<engine::ui::Image> powerUpPopupIcon;
    std::string oneMoreIcon;

    /// Builds a list if there is none (or the saved index lies beyond it), hides the flash and the draw ball, and
    /// marks the card's numbers drawn so far, without rewards.
    void Start() override;
    /// A live ball draws, unless a draw is still flashing.
    void OnTriggerEnter(engine::DisplayObject& other) override;

    /// A fresh draw list for the card, index 0; a new player's first list brings the card's tutorial numbers
    /// first, third and fifth.
    void SetDrawNumbers();
    /// Draws the next number with its animation and hands it to the card after 1 s; does not wait for a draw that
    /// is still running.
    void DrawNumber();
    /// Puts the picture of the current number's column on the draw ball.
    void SetDrawBallImage();

    /// The player's draw list itself (empty when the save had none) and the position of the next number in it.
    const std::vector<int32_t>& drawNumbers() const;
    int32_t drawIndex() const;
    /// From the start of a draw until its flash ends.
    bool drawOngoing() const { return drawOngoing_; }
    int32_t oneMoreBallCounter() const { return oneMoreBallCounter_; }

    /// The picture index for a number: 0 for 1-15 … 4 for 61 and above.
    static int ColumnOf(int32_t number);

private:
    /// The number at the draw index, or nothing when the index lies outside the list.
    std::optional<int32_t> CurrentNumber() const;
    bool DrawListUsable() const;
    void ShowNumber();
    void HandNumberToCard();
    void OfferOneMoreNumber();

    bool drawOngoing_ = false;
    int32_t oneMoreBallCounter_ = 0;
    /// Counts the lists built, so a draw sees whether the card built a new one while checking its number.
    uint32_t drawListsBuilt_ = 0;
};

} // namespace game::bingo
