#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "game/data/player_data.h"
#include "game/data/reward_kinds.h"
#include "game/rewards/reward.h"

namespace Data {
class GameData;
}

namespace game {
class ScreenMain;
namespace board {
class Game;
}
} // namespace game

namespace game::bingo {

class BingoPopup;
class BingoTrigger;

/// The effect shown for a mark: a plain mark, a completed row, column or diagonal, or a full card.
enum class StarExplosionType : int32_t {
    number = 0,
    horizontal = 1,
    vertical = 2,
    diagonal1 = 3,
    diagonal2 = 4,
    global = 5,
};

/// One cell of the card.
struct GridNumber {
    /// Column and row, 0 to 4; row 0 is the top one.
    int32_t x = 0;
    int32_t y = 0;
    /// The number's label; its object's world position is the cell's position.
    engine::Ref<engine::ui::Label> text;
    int32_t value = 0;
    bool marked = false;
    /// The halo shown while this cell's number would complete a line.
    engine::ObjectHandle glow;
};

/// The player's 5 × 5 bingo card: its numbers (saved cell by cell), the marks of the drawn numbers with the counts
/// of every column, row and diagonal, what each mark pays, and the timed card rewards on two cells.
class Grid : public engine::Behaviour {
public:
    using RewardType = Data::RewardType;
    using FruitType = Data::FruitType;

    Grid(Data::GameData& gameData, Data::PlayerData& playerData) : gameData(gameData), playerData(playerData) {}

    Data::GameData& gameData;
    Data::PlayerData& playerData;

    static constexpr int kCells = 25;
    /// The free cell, marked from the start and never matched.
    static constexpr int kCentre = 12;
    /// The numbers drawn first, third and fifth for a new player sit in these cells.
    static constexpr std::array<int, 3> kTutorialCells{3, 14, 17};
    static constexpr engine::Color kNumberColor{0.2f, 0.2f, 0.2f, 1.0f};
    /// The child of a card-reward icon's copy that shows the reward's picture.
    static constexpr const char* kRewardIconChild = "Icon";

    // Set by the screen builder.
    engine::Ref<BingoTrigger> bingoTrigger;
    /// Holds the reward table the card rewards draw from.
    engine::Ref<board::Game> game;
    engine::Ref<ScreenMain> main;
    engine::Ref<BingoPopup> bingoPopup;
    /// The 25 cells column by column: cells 5c to 5c + 4 are column c, rows 0 to 4.
    std::vector<GridNumber> gridNumbers;
    // Templates, by name.
    std::string marker;
    /// The streak of light along a completed line, and the distance between two cells of a line.
    std::string lineFlashSprite;
    float lineStep = 0;
    /// The halos of the cells one number short of a line, pulsing together.
    engine::Ref<engine::ui::OpacityGroup> glowsCanvasGroup;
    std::string gridReward;
    std::string starExplosionNumber;
    std::string starExplosionBingo;
    std::string starExplosionSuperBingo;
    std::string rewardPopup;
    /// The anchor of the line and full-card effects.
    engine::ObjectHandle gridCenter;
    engine::ObjectHandle markersParent;
    engine::ObjectHandle gridRewardsParent;
    engine::ObjectHandle rewardsPopupParent;
    engine::ObjectHandle particlesParent;

    /// Deals a new card with its own draw list, or restores the saved one before the number draw replays its draws.
    void Start() override;
    /// The card-reward timer; it runs whatever holds the screen.
    void Update() override;

    /// Marks every cell that holds the number and, with `_reward`, pays the mark: one key and a new card for a
    /// completed line, a new card for a full one, `numberReward` balls otherwise. A card reward on the cell pays
    /// either way. After a new card the scan goes on over the new card's later cells.
    void CheckNumber(int32_t _drawnNumber, bool _reward);
    /// Fills a new card and saves its numbers.
    void GridSet();
    /// Frees the centre and resets the counts.
    void GridSetSub();
    /// Fills the five cells of the column whose numbers start at `_rangeStart` with five of its fifteen numbers.
    void DrawGridNumbers(int32_t _rangeStart);
    /// Marks one random unmarked cell as if its number had been drawn; the number leaves the draw list.
    void Give1BingoNumber();
    /// The indices of the unmarked cells, ascending.
    std::vector<int32_t> NonMarked() const;
    /// The numbers of cells 3, 14 and 17, which a new player's draw list brings first, third and fifth.
    std::array<int32_t, 3> Tuto3FirstNumbers() const;
    /// Credits and shows balls.
    void UpdateBalls(int32_t _balls);

    /// Ends an active card-reward phase, or begins one on two random unmarked cells.
    void GridRewards();
    /// A row of the reward table drawn by its card weight; nothing when the table is empty.
    std::optional<rewards::Reward> RandomReward();
    /// The mark's particle effect with its reward popup, placed by the kind of mark.
    void StarExplosion(StarExplosionType _position, engine::DisplayObject& _positionReference);

    /// The balls shown (and credited) for a kind of mark.
    int32_t ShownBalls(StarExplosionType _position) const;

    const std::vector<int32_t>& xSum() const { return xSum_; }
    const std::vector<int32_t>& ySum() const { return ySum_; }
    int32_t diag1Sum() const { return diag1Sum_; }
    int32_t diag2Sum() const { return diag2Sum_; }
    const std::vector<engine::ObjectHandle>& markers() const { return markers_; }
    float gridRewardsTimer() const { return gridRewardsTimer_; }
    bool gridRewardsActive() const { return gridRewardsActive_; }
    const std::optional<rewards::Reward>& gridRewardItem() const { return gridRewardItem_; }
    const std::array<engine::ObjectHandle, 2>& newReward() const { return newReward_; }
    const std::array<int32_t, 2>& gridRewardNumberIndex() const { return gridRewardNumberIndex_; }

private:
    void SetCellValue(GridNumber& cell, int32_t value);
    void Mark(GridNumber& cell);
    /// The tests of a live mark, in order: full card, column, row, first and second diagonal, a plain mark.
    void PayMark(GridNumber& cell);
    /// A completed line or full card: its effect and balls, then a new card with a new draw list.
    void PayLine(StarExplosionType _position, GridNumber& cell);
    void ResetCard();
    /// Lights the cells whose number would complete a line.
    void UpdateNearLineGlows();
    /// Keeps the completed card in view over the new one while the line is celebrated.
    void HoldCompletedCard(StarExplosionType _position, const engine::DisplayObject& _positionReference);
    /// Where a line's effect stands: the middle of its row, column or the card, or the number itself.
    engine::Vec3 LineCentre(StarExplosionType _position, const engine::DisplayObject& _positionReference) const;
    void PayCardReward(int32_t index);
    void ShowCardRewardPopup(engine::Vec3 position);

    std::vector<int32_t> xSum_ = std::vector<int32_t>(5, 0);
    std::vector<int32_t> ySum_ = std::vector<int32_t>(5, 0);
    int32_t diag1Sum_ = 1;
    int32_t diag2Sum_ = 1;
    std::vector<engine::ObjectHandle> markers_;
    float gridRewardsTimer_ = 10;
    bool gridRewardsActive_ = false;
    std::optional<rewards::Reward> gridRewardItem_;
    std::array<engine::ObjectHandle, 2> newReward_;
    std::array<int32_t, 2> gridRewardNumberIndex_{0, 0};
};

} // namespace game::bingo
