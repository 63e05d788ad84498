#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "game/data/player_data.h"
#include "game/data/reward_kinds.h"
#include "game/hud/screen_main.h"

namespace game {
namespace board {
class BucketTrigger;
class Game;
} // namespace board
namespace bingo {
class BingoTrigger;
class Grid;
} // namespace bingo
namespace powerups {
class PowerUps;
class PowerUpPopup;
} // namespace powerups
} // namespace game

namespace game::economy {

/// Who paid: the economy report splits every credit by the part of the board that made it.
enum class Source : int {
    Cones = 0,
    Buckets,
    /// The card's own pay-outs: a marked number, a line, a full card.
    CardMarks,
    /// The timed reward on two cells of the card.
    CardRewards,
    /// The launcher (it only spends: one ball per drop).
    Launcher,
    PowerUps,
    Count,
};

inline constexpr int kSources = static_cast<int>(Source::Count);
/// Soft, hard, balls, fruit, keys, soft-to-hard: the reward kinds by their values.
inline constexpr int kRewardKinds = 6;

std::string_view SourceName(Source source);

/// Every credit and spending that went through the screen's main controller, by source and reward kind.
struct Ledger {
    std::array<std::array<double, kRewardKinds>, kSources> paid{};
    std::array<std::array<int64_t, kRewardKinds>, kSources> payments{};
    std::array<std::array<double, kRewardKinds>, kSources> spent{};

    void Add(Source source, Data::RewardType type, double amount);
    double Paid(Data::RewardType type) const;
};

/// What a bucket's or the tube's watcher has seen of one ball.
class BallMark : public engine::Behaviour {
public:
    /// The lane (or drop-x band) the ball was dropped in, -1 when not known.
    int lane = -1;
    int bucket = -1;
    bool tube = false;
};

/// What became of the balls dropped in one lane (or drop-x band).
struct LaneCounts {
    int64_t drops = 0;
    int64_t tube = 0;
    std::vector<int64_t> caught;
};

/// What the board has done since the probe was attached: the ledger and the counts of the board's events.
struct BoardCounts {
    Ledger ledger;
    /// Balls caught by each bucket (the first bucket a live ball entered), and the catches that paid (the others were
    /// swallowed while the bucket changed its reward).
    std::vector<int64_t> caught;
    std::vector<int64_t> paidCatches;
    /// Live balls that entered the tube's mouth, those that started a draw, and those that went on into a bucket.
    int64_t tube = 0;
    int64_t tubeDraws = 0;
    int64_t tubeThenBucket = 0;
    /// Every draw started, whatever started it.
    int64_t draws = 0;
    /// Card resets: lines (which pay a key) and full cards.
    int64_t cardResets = 0;
    int64_t lines = 0;
    /// Power-up offers: the power-up button sliding in (a video is ready) and offer popups opened by the game itself.
    int64_t powerUpOffers = 0;
    int64_t offerPopups = 0;
    /// Open popups the player closed without taking their offer.
    int64_t declinedPopups = 0;
    std::vector<LaneCounts> lanes;

    LaneCounts& Lane(int lane);
};

/// Watches a running board screen without changing what it does: the pay-outs of the cones, buckets and card reach
/// the screen's main controller through a forwarding tap that notes them; each bucket and the tube get a watcher
/// beside their trigger; the rest (draws, card resets, offers) is read from the board's parts after every frame.
/// Attach it once the board screen is built and before its first frame, so the first cones are laid out with the
/// tap in place.
class BoardProbe {
public:
    BoardProbe();
    ~BoardProbe();
    BoardProbe(const BoardProbe&) = delete;
    BoardProbe& operator=(const BoardProbe&) = delete;

    /// False when the screen is not a board (no launcher, buckets or card).
    bool Attach(engine::Screen& screen, Data::PlayerData& playerData);
    /// Reads the board's state after a frame.
    void AfterFrame();
    /// Marks the ball that the last frame's drop made as dropped in `lane`; false when no new ball is found.
    bool MarkNewBall(int lane);

    const BoardCounts& counts() const { return counts_; }
    BoardCounts& counts() { return counts_; }
    ScreenMain* main() const { return main_.get(); }
    board::Game* launcher() const { return launcher_; }
    bingo::BingoTrigger* bingoTrigger() const { return bingoTrigger_; }

    /// The card's log line before each card reward: the next credit of the card is that reward.
    void NoteCardRewardLine() { cardRewardPending_ = true; }
    bool TakeCardRewardLine();

private:
    engine::Screen* screen_ = nullptr;
    Data::PlayerData* playerData_ = nullptr;
    engine::Ref<ScreenMain> main_;
    board::Game* launcher_ = nullptr;
    bingo::Grid* grid_ = nullptr;
    bingo::BingoTrigger* bingoTrigger_ = nullptr;
    powerups::PowerUps* powerUps_ = nullptr;
    std::vector<powerups::PowerUpPopup*> offerPopups_;
    BoardCounts counts_;
    bool cardRewardPending_ = false;
    // What the last frame showed.
    bool drawOngoing_ = false;
    bool offerShown_ = false;
    std::vector<bool> popupOpen_;
    std::vector<int32_t> card_;
    int32_t keys_ = 0;
    double keysPaid_ = 0;
    engine::Log::Sink previousSink_;
};

} // namespace game::economy
