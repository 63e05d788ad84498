/*
 * Counts what a running board pays and where its balls go. Attach puts a CreditTap between the
 * board's parts and the main controller, and a watch beside each bucket trigger and the tube's;
 * these write to counts_ as the board runs. AfterFrame compares the state with the last frame's to
 * count draws, offers, lines and card resets, and MarkNewBall ties a fresh ball to its lane so
 * that later catches are filed under it. Attach has to succeed before either is called, and the
 * probe must outlive the taps and watches, which hold references into it.
 */
#include "game/economy/board_probe.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/bingo/bingo_trigger.h"
#include "game/bingo/grid.h"
#include "game/board/ball.h"
#include "game/board/bucket.h"
#include "game/board/bucket_trigger.h"
#include "game/board/buckets.h"
#include "game/board/cone_trigger.h"
#include "game/board/cones.h"
#include "game/board/game.h"
#include "game/hud/main.h"
#include "game/powerups/power_up_popup.h"
#include "game/powerups/power_ups.h"

namespace game::economy {
namespace {

using RewardType = Data::GameData::RewardType;

// The card writes this line just before it credits a card reward.
constexpr std::string_view kCardRewardLine = "bingo card reward: ";

// Maps a reward type to a ledger column; a value outside the range lands in the first or last
// column instead of outside the arrays.
int KindIndex(RewardType type) {
    return std::clamp(static_cast<int>(type), 0, kRewardKinds - 1);
}

/// Stands between a part of the board and the screen's main controller: every call goes on unchanged, and the
/// credits are noted under the part's name.
class CreditTap : public engine::Behaviour, public ScreenMain {
public:
    CreditTap(engine::Ref<ScreenMain> main, BoardProbe& probe, Source source)
        : main_(std::move(main)), probe_(probe), source_(source) {}

    void UpdateIndicators(RewardType _rewardType, float _currency, FruitType _fruitType) override {
        Source source = source_;
        // The source is tested first, so a pending card line is taken only by the card's own tap;
        // a cone payment in between leaves the flag set.
        if (source == Source::CardMarks && probe_.TakeCardRewardLine()) {
            source = Source::CardRewards;
        }
        // Noted before the call goes on, so a credit counts even when the main controller is gone.
        probe_.counts().ledger.Add(source, _rewardType, _currency);
        if (ScreenMain* main = main_.get()) {
            main->UpdateIndicators(_rewardType, _currency, _fruitType);
        }
    }
    bool IsGameInnactive() const override {
        const ScreenMain* main = main_.get();
        return main != nullptr && main->IsGameInnactive();
    }
    void GameInnactive(bool _gameInnactive) override {
        if (ScreenMain* main = main_.get()) {
            main->GameInnactive(_gameInnactive);
        }
    }
    void HoldControls() override {
        if (ScreenMain* main = main_.get()) {
            main->HoldControls();
        }
    }
    void SetTutorialLock(std::function<void()> lock) override {
        if (ScreenMain* main = main_.get()) {
            main->SetTutorialLock(std::move(lock));
        }
    }

private:
    engine::Ref<ScreenMain> main_;
    BoardProbe& probe_;
    Source source_;
};

BallMark& MarkOf(engine::DisplayObject& ball) {
    if (auto* mark = ball.GetComponent<BallMark>()) {
        return *mark;
    }
    return ball.AddComponent<BallMark>();
}

/// Beside a bucket's trigger, after it: which ball came in, and whether the bucket was open to pay it.
class BucketWatch : public engine::Behaviour {
public:
    BucketWatch(BoardCounts& counts, board::BucketTrigger& trigger, int index)
        : counts_(counts), trigger_(trigger), index_(index) {}

    void OnTriggerEnter(engine::DisplayObject& other) override {
        // The trigger has already taken the ball away (a removal pending), so the name alone tells a live ball.
        const bool wasOpen = !changing_;
        // Refreshed before the early returns, so any contact keeps the state current. Two balls in
        // one frame: the first finds changing_ false and hasEntered true and is a paid catch; the
        // second finds changing_ true and is only caught.
        changing_ = trigger_.hasEntered;
        if (other.name() != board::kLiveBallName) {
            return;
        }
        BallMark& mark = MarkOf(other);
        if (mark.bucket >= 0) {
            return;
        }
        mark.bucket = index_;
        ++counts_.caught[static_cast<size_t>(index_)];
        if (mark.lane >= 0) {
            LaneCounts& lane = counts_.Lane(mark.lane);
            lane.caught.resize(counts_.caught.size());
            ++lane.caught[static_cast<size_t>(index_)];
        }
        if (wasOpen && trigger_.hasEntered) {
            ++counts_.paidCatches[static_cast<size_t>(index_)];
        }
        if (mark.tube) {
            ++counts_.tubeThenBucket;
        }
    }
    // The bucket opens again on its own, between contacts.
    void LateUpdate() override { changing_ = trigger_.hasEntered; }

private:
    BoardCounts& counts_;
    board::BucketTrigger& trigger_;
    int index_;
    bool changing_ = false;
};

/// Beside the tube's trigger, after it: a live ball in the tube's mouth, and whether it started a draw.
class TubeWatch : public engine::Behaviour {
public:
    TubeWatch(BoardCounts& counts, bingo::BingoTrigger& trigger) : counts_(counts), trigger_(trigger) {}

    void OnTriggerEnter(engine::DisplayObject& other) override {
        // drawing_ still holds the state from before this contact; a draw counts for this ball
        // only if it was off then and is on after the trigger has run.
        const bool wasDrawing = drawing_;
        drawing_ = trigger_.drawOngoing();
        if (!board::IsLiveBall(other)) {
            return;
        }
        BallMark& mark = MarkOf(other);
        if (mark.tube) {
            return;
        }
        mark.tube = true;
        ++counts_.tube;
        if (mark.lane >= 0) {
            ++counts_.Lane(mark.lane).tube;
        }
        if (!wasDrawing && drawing_) {
            ++counts_.tubeDraws;
        }
    }
    void LateUpdate() override { drawing_ = trigger_.drawOngoing(); }

private:
    BoardCounts& counts_;
    bingo::BingoTrigger& trigger_;
    bool drawing_ = false;
};

// Returns the first match in the screen's visiting order, or null; the walk goes on to the end,
// hence the test for an earlier find.
template <typename T> T* FindComponent(engine::Screen& screen) {
    T* found = nullptr;
    screen.ForEachObject([&found](engine::DisplayObject& object) {
        if (found == nullptr) {
            found = object.GetComponent<T>();
        }
    });
    return found;
}

template <typename T> std::vector<T*> FindComponents(engine::Screen& screen) {
    std::vector<T*> found;
    screen.ForEachObject([&found](engine::DisplayObject& object) {
        for (T* component : object.GetComponents<T>()) {
            found.push_back(component);
        }
    });
    return found;
}

} // namespace

std::string_view SourceName(Source source) {
    switch (source) {
    case Source::Cones:
        return "cones";
    case Source::Buckets:
        return "buckets";
    case Source::CardMarks:
        return "card";
    case Source::CardRewards:
        return "cardRewards";
    case Source::Launcher:
        return "launcher";
    case Source::PowerUps:
        return "powerUps";
    case Source::Count:
        break;
    }
    return "?";
}

// Grows the list on demand: Lane(4) on three entries makes five. The lane must be 0 or more, and
// the returned reference lasts only until a higher lane grows the list again.
LaneCounts& BoardCounts::Lane(int lane) {
    if (static_cast<size_t>(lane) >= lanes.size()) {
        lanes.resize(static_cast<size_t>(lane) + 1);
    }
    return lanes[static_cast<size_t>(lane)];
}

// Splits credits by sign: +5 adds 5 to paid and one payment, -5 adds 5 to spent, so neither total
// goes below 0; an amount of 0 leaves no trace.
void Ledger::Add(Source source, RewardType type, double amount) {
    const auto s = static_cast<size_t>(source);
    const auto k = static_cast<size_t>(KindIndex(type));
    if (amount > 0) {
        paid[s][k] += amount;
        payments[s][k] += 1;
    } else if (amount < 0) {
        spent[s][k] -= amount;
    }
}

double Ledger::Paid(RewardType type) const {
    double sum = 0;
    for (const auto& source : paid) {
        sum += source[static_cast<size_t>(KindIndex(type))];
    }
    return sum;
}

BoardProbe::BoardProbe() {
    // An empty sink is set only to get the present one back, because the new sink needs a copy of
    // it to pass lines on.
    previousSink_ = engine::Log::SetSink({});
    engine::Log::SetSink([this, next = previousSink_](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Debug && line.starts_with(kCardRewardLine)) {
            NoteCardRewardLine();
        }
        if (next) {
            next(level, line);
        }
    });
}

BoardProbe::~BoardProbe() {
    // The installed sink holds this probe's address, so it must go before the probe does; nested
    // probes have to end in reverse order.
    engine::Log::SetSink(std::move(previousSink_));
}

// Reads and clears the flag, so one logged line moves one payment to CardRewards.
bool BoardProbe::TakeCardRewardLine() {
    const bool pending = cardRewardPending_;
    cardRewardPending_ = false;
    return pending;
}

bool BoardProbe::Attach(engine::Screen& screen, Data::PlayerData& playerData) {
    screen_ = &screen;
    playerData_ = &playerData;
    main_ = FindComponent<Main>(screen);
    launcher_ = FindComponent<board::Game>(screen);
    auto* cones = FindComponent<board::Cones>(screen);
    auto* buckets = FindComponent<board::Buckets>(screen);
    grid_ = FindComponent<bingo::Grid>(screen);
    bingoTrigger_ = FindComponent<bingo::BingoTrigger>(screen);
    powerUps_ = FindComponent<powerups::PowerUps>(screen);
    offerPopups_ = FindComponents<powerups::PowerUpPopup>(screen);
    // Without these six parts the board cannot be counted, and nothing on the screen has been
    // altered yet. Power-ups and offer popups may be absent.
    if (!main_ || launcher_ == nullptr || cones == nullptr || buckets == nullptr || grid_ == nullptr ||
        bingoTrigger_ == nullptr) {
        return false;
    }

    engine::DisplayObject& taps = screen.CreateObject("EconomyCreditTaps");
    auto tap = [&](Source source) -> CreditTap* { return &taps.AddComponent<CreditTap>(main_, *this, source); };
    CreditTap* conesTap = tap(Source::Cones);
    cones->main = conesTap;
    for (board::ConeTrigger* trigger : FindComponents<board::ConeTrigger>(screen)) {
        trigger->main = conesTap;
    }
    grid_->main = tap(Source::CardMarks);
    launcher_->main = tap(Source::Launcher);
    if (powerUps_ != nullptr) {
        powerUps_->main = tap(Source::PowerUps);
    }
    CreditTap* bucketsTap = tap(Source::Buckets);
    int index = 0;
    for (const engine::ObjectHandle& handle : buckets->bucketsObjects) {
        engine::DisplayObject* object = handle.get();
        auto* builder = object != nullptr ? object->GetComponent<board::BucketBuilder>() : nullptr;
        board::BucketTrigger* trigger = builder != nullptr ? builder->bucket.bucketCollider.get() : nullptr;
        if (trigger == nullptr) {
            continue;
        }
        trigger->main = bucketsTap;
        trigger->object().AddComponent<BucketWatch>(counts_, *trigger, index);
        // Only a bucket with a trigger takes a number, so indices have no gaps: with the second of
        // four lacking one, the rest are 0, 1 and 2.
        ++index;
    }
    counts_.caught.assign(static_cast<size_t>(index), 0);
    counts_.paidCatches.assign(static_cast<size_t>(index), 0);
    bingoTrigger_->object().AddComponent<TubeWatch>(counts_, *bingoTrigger_);

    popupOpen_.assign(offerPopups_.size(), false);
    // The stock and card at the start are the baseline, so what the player already had is not
    // counted as a line or a reset.
    keys_ = playerData.KeysNumber();
    if (const auto& card = playerData.GridNumbersSave()) {
        card_ = *card;
    }
    return true;
}

void BoardProbe::AfterFrame() {
    if (bingoTrigger_ != nullptr) {
        const bool ongoing = bingoTrigger_->drawOngoing();
        // Adds one only when a draw starts: states off, on, on, off, on over five frames give 2.
        counts_.draws += ongoing && !drawOngoing_ ? 1 : 0;
        drawOngoing_ = ongoing;
    }
    if (powerUps_ != nullptr && powerUps_->powerUpButton) {
        const bool shown = powerUps_->powerUpButton->interactable;
        counts_.powerUpOffers += shown && !offerShown_ ? 1 : 0;
        offerShown_ = shown;
    }
    for (size_t i = 0; i < offerPopups_.size(); ++i) {
        const bool open = offerPopups_[i]->popupOpen;
        counts_.offerPopups += open && !popupOpen_[i] ? 1 : 0;
        popupOpen_[i] = open;
    }
    // A line pays a key straight into the player state; every other key goes through the main controller.
    const int32_t keys = playerData_->KeysNumber();
    const double keysPaid = counts_.ledger.Paid(RewardType::Keys);
    // Keys that rose without a ledger entry are lines: 3 to 5 in stock with 1 paid in the ledger
    // gives 1. Spending keys makes the difference negative, which max turns into 0.
    counts_.lines +=
        std::max<int64_t>(0, static_cast<int64_t>(keys - keys_) - static_cast<int64_t>(keysPaid - keysPaid_));
    keys_ = keys;
    keysPaid_ = keysPaid;
    // The first card of a new player is dealt, not reset.
    if (const auto& card = playerData_->GridNumbersSave(); card && *card != card_) {
        // An empty card, or one whose first number is 0, means no card was in play, so replacing
        // it is a deal.
        const bool dealt = card_.empty() || card_.front() == 0;
        counts_.cardResets += dealt ? 0 : 1;
        card_ = *card;
    }
}

// Has to run right after the drop: a watch touching the ball first would give it a mark, and it
// would then be passed over here.
bool BoardProbe::MarkNewBall(int lane) {
    // A drop spawns its ball at the root, after everything that was there; nothing has marked it yet.
    const auto& roots = screen_->roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        engine::DisplayObject& object = **it;
        if (object.name() == board::kLiveBallName && object.GetComponent<BallMark>() == nullptr) {
            object.AddComponent<BallMark>().lane = lane;
            LaneCounts& counts = counts_.Lane(lane);
            counts.caught.resize(counts_.caught.size());
            ++counts.drops;
            return true;
        }
    }
    return false;
}

} // namespace game::economy
