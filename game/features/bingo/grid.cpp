/*
 * Keeps the 5 by 5 card: deals its numbers, marks drawn ones, pays for marks and completed lines,
 * and at intervals puts a reward on two unmarked cells. CheckNumber is the way in for drawn,
 * replayed and given numbers; it marks the cell, then PayMark reads the column, row and diagonal
 * sums to choose the payment. A completed line or card goes through PayLine, which keeps a copy of
 * the old card in view and then has ResetCard deal a new one, ask the trigger for a new draw list
 * and start the popup.
 */
#include "game/bingo/grid.h"

#include <algorithm>
#include <numeric>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/particle_effect.h"
#include "game/bingo/bingo_popup.h"
#include "game/bingo/bingo_trigger.h"
#include "game/bingo/held_card.h"
#include "game/board/game.h"
#include "game/data/game_data.h"
#include "game/data/player_data.h"
#include "game/hud/screen_main.h"
#include "game/rewards/reward_popup.h"
#include "game/sound/game_sound.h"
#include "game/sound/sound_names.h"
#include "game/text/number_format.h"
#include "game/ui/fade.h"

namespace game::bingo {
namespace {

using Data::GameData;
using Data::PlayerData;

constexpr int kColumns = 5;
constexpr int kNumbersPerColumn = 15;
constexpr int kLineLength = 5;
/// A card-reward phase needs this many unmarked cells to begin.
constexpr size_t kMinUnmarkedForReward = 5;
constexpr float kCardRewardPopupDelay = 0.8f;
constexpr float kCardRewardPopupScale = 2.3f;
constexpr float kPopupDuration = 0.3f;

const engine::Vec3 kStampSquash{1.3f, 0.75f, 1.0f};
// The halos of the cells one number short of a line breathe between full and this.
constexpr float kGlowDimAlpha = 0.45f;
constexpr float kGlowPulseSeconds = 0.8f;
constexpr float kStampSquashSeconds = 0.07f;
constexpr float kStampSpringSeconds = 0.3f;

struct ExplosionLook {
    float popupScale;
    /// Whether the effect turns and sits on the card's centre line.
    bool line;
    // In degrees, counter-clockwise, for a picture that lies flat at 0.
    float rotation;
};

ExplosionLook LookOf(StarExplosionType type) {
    switch (type) {
    case StarExplosionType::number:
        return {1.3f, false, 0};
    case StarExplosionType::horizontal:
        return {1.8f, true, 0};
    case StarExplosionType::vertical:
        return {1.8f, true, 90};
    // The first diagonal is the cells with x == y. Rows count downward, so it falls from top left
    // to bottom right, which is -45; the second one rises and takes 45.
    case StarExplosionType::diagonal1:
        return {1.8f, true, -45};
    case StarExplosionType::diagonal2:
        return {1.8f, true, 45};
    case StarExplosionType::global:
        return {2.3f, false, 0};
    }
    return {1.3f, false, 0};
}

// Draws an effect or a popup over the completed card held in view, keeping the order of its own parts.
void DrawOverHeldCard(engine::DisplayObject& object) {
    // The offset is added, not set, so a part at 26 stays above a part at 25. A second call on the
    // same object would add it again.
    for (engine::ui::Graphic* graphic : object.GetComponents<engine::ui::Graphic>()) {
        graphic->sortingOrder += HeldCard::kSortingOrder;
    }
    for (engine::ui::ParticleEffect* emitter : object.GetComponents<engine::ui::ParticleEffect>()) {
        emitter->sortingOrder += HeldCard::kSortingOrder;
    }
    for (const auto& child : object.children()) {
        DrawOverHeldCard(*child);
    }
}

// Starts every emitter of an effect; the longest-lived one takes the effect's object away once all are done.
void PlayEffect(engine::DisplayObject& effect) {
    std::vector<engine::ui::ParticleEffect*> emitters = effect.GetComponents<engine::ui::ParticleEffect>();
    if (emitters.empty()) {
        return;
    }
    for (engine::ui::ParticleEffect* emitter : emitters) {
        emitter->Play();
    }
    // An emitter ends after its emission time plus its longest particle life: 0.2 + 0.6 = 0.8
    // loses to 0.5 + 0.5 = 1.0. Were a shorter one chosen, the object would go while others still
    // showed particles.
    auto last = std::max_element(emitters.begin(), emitters.end(), [](const auto* a, const auto* b) {
        return a->settings.lifetime.max + a->settings.emitDuration <
               b->settings.lifetime.max + b->settings.emitDuration;
    });
    (*last)->destroyWhenDone = true;
}

} // namespace

void Grid::Start() {
    if (engine::ui::OpacityGroup* glows = glowsCanvasGroup.get()) {
        // One endless tween on the shared parent makes the halos breathe in step; it runs on even
        // while they are hidden.
        ui::Fade(*glows, kGlowDimAlpha, kGlowPulseSeconds)
            .SetEase(engine::tween::Ease::InOutSine)
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
    const auto& saved = playerData.GridNumbersSave();
    const bool restorable = saved && saved->size() >= static_cast<size_t>(kCells);
    // Dealt numbers start at 1, so a 0 in the first place means that the save holds no card yet.
    // The size is tested first, which keeps the index in range.
    if (!restorable || (*saved)[0] == 0) {
        // The game always keeps 25 numbers; a shorter card cannot be restored.
        if (!restorable) {
            playerData.InitGridNumbersSave();
        }
        // A new card comes with its own draw list, as at every reset: the draws of a list left from another card
        // must not mark this one.
        GridSet();
        if (BingoTrigger* trigger = bingoTrigger.get()) {
            trigger->SetDrawNumbers();
        }
        return;
    }
    // Only the numbers are restored here. The marks come back when BingoTrigger::Start replays the
    // drawn numbers, so the sums must be cleared before that, as GridSetSub does.
    for (int i = 0; i < kCells; ++i) {
        SetCellValue(gridNumbers[i], (*saved)[i]);
    }
    GridSetSub();
}

void Grid::Update() {
    gridRewardsTimer_ -= engine().time().deltaTime;
    if (gridRewardsTimer_ <= 0) {
        GridRewards();
    }
}

void Grid::SetCellValue(GridNumber& cell, int32_t value) {
    cell.value = value;
    if (engine::ui::Label* label = cell.text.get()) {
        label->text = std::to_string(value);
    }
}

void Grid::GridSet() {
    // The range starts are 1, 16, 31, 46 and 61; the next, 76, is past 5 * 15 = 75.
    for (int32_t rangeStart = 1; rangeStart < kColumns * kNumbersPerColumn; rangeStart += kNumbersPerColumn) {
        DrawGridNumbers(rangeStart);
    }
    for (GridNumber& cell : gridNumbers) {
        if (engine::ui::Label* label = cell.text.get()) {
            label->color = kNumberColor;
        }
        cell.marked = false;
    }
    // Comes after the loop, which has unmarked the centre along with the rest.
    GridSetSub();
}

// The centre is a free cell, marked from the start and with its number transparent. It has x = 2
// and y = 2 and lies on both diagonals, so four sums begin at 1 and their lines need only four
// more marks. The sums count nothing else yet, so replayed marks must be added afterwards.
void Grid::GridSetSub() {
    GridNumber& centre = gridNumbers[kCentre];
    centre.marked = true;
    if (engine::ui::Label* label = centre.text.get()) {
        label->color = {kNumberColor.r, kNumberColor.g, kNumberColor.b, 0};
    }
    xSum_.assign(kColumns, 0);
    ySum_.assign(kColumns, 0);
    diag1Sum_ = 1;
    diag2Sum_ = 1;
    xSum_[2] += 1;
    ySum_[2] += 1;
    UpdateNearLineGlows();
}

void Grid::UpdateNearLineGlows() {
    constexpr int32_t kOneShort = kLineLength - 1;
    for (const GridNumber& cell : gridNumbers) {
        engine::DisplayObject* glow = cell.glow.get();
        // The size test guards the indexing below until GridSetSub has given both sums their five
        // entries.
        if (glow == nullptr || xSum_.size() != static_cast<size_t>(kColumns) || ySum_.size() != xSum_.size()) {
            continue;
        }
        // A line with four marks has one unmarked cell left, and that cell glows. Four marks in
        // column 1 light only its fifth cell; a marked cell stays dark even when another line
        // through it is one short.
        const bool completes = !cell.marked && (xSum_[cell.x] == kOneShort || ySum_[cell.y] == kOneShort ||
                                                (cell.x == cell.y && diag1Sum_ == kOneShort) ||
                                                (cell.x + cell.y == kLineLength - 1 && diag2Sum_ == kOneShort));
        glow->SetActive(completes);
    }
}

void Grid::DrawGridNumbers(int32_t _rangeStart) {
    std::vector<int32_t> numbers(kNumbersPerColumn);
    std::iota(numbers.begin(), numbers.end(), _rangeStart);
    engine().random().Shuffle(numbers);
    // Fifteen numbers feed five cells, so dividing by 3 gives the first cell: 16 gives 15 / 3 = 5,
    // the top of the second column.
    const int32_t firstCell = (_rangeStart - 1) / 3;
    for (int32_t k = 0; k < kLineLength; ++k) {
        const int32_t i = firstCell + k;
        // The first five of the fifteen shuffled numbers are used, so a column has no number
        // twice.
        SetCellValue(gridNumbers[i], numbers[k]);
        playerData.SetGridNumberSave(i, numbers[k]);
    }
}

void Grid::CheckNumber(int32_t _drawnNumber, bool _reward) {
    for (int32_t i = 0; i < kCells; ++i) {
        GridNumber& cell = gridNumbers[i];
        // The centre holds a number of its column but is already counted, so drawing that number
        // marks nothing.
        if (i == kCentre || cell.value != _drawnNumber) {
            continue;
        }
        // PayMark reads the sums that Mark raises, so the order matters. A replay passes false and
        // skips PayMark, as those marks have been paid before.
        Mark(cell);
        if (_reward) {
            PayMark(cell);
        }
        PayCardReward(i);
    }
}

void Grid::Mark(GridNumber& cell) {
    engine::DisplayObject* label = cell.text ? &cell.text->object() : nullptr;
    const engine::Vec3 position = label != nullptr ? label->position() : object().position();
    engine::DisplayObject& mark = screen().Spawn(marker, nullptr, position);
    mark.SetParent(markersParent.get());
    mark.SetLocalScale(engine::Vec3::One());
    // The handles let HoldCompletedCard move the marks to the old card, or ResetCard destroy them.
    markers_.push_back(mark.handle());
    // The stamp lands: squashed flat on impact, it springs back to its shape.
    engine::tween::TweenManager& tweens = engine().tweens();
    engine::tween::Sequence& stamp = tweens.NewSequence();
    stamp.Append(tweens.Scale(mark, kStampSquash, kStampSquashSeconds));
    stamp.Append(tweens.Scale(mark, engine::Vec3::One(), kStampSpringSeconds).SetEase(engine::tween::Ease::OutBack));
    if (label != nullptr) {
        cell.text->color = engine::Color::White();
    }
    cell.marked = true;
    xSum_[cell.x] += 1;
    ySum_[cell.y] += 1;
    // The cell (3, 3) lies on the first diagonal; (3, 1) lies on the second, as 3 + 1 = 4.
    if (cell.x == cell.y) {
        diag1Sum_ += 1;
    }
    if (cell.x + cell.y == kLineLength - 1) {
        diag2Sum_ += 1;
    }
    UpdateNearLineGlows();
}

void Grid::PayMark(GridNumber& cell) {
    // Summed over the columns, the marks include the free centre, so 25 is a full card.
    const int32_t marks = std::accumulate(xSum_.begin(), xSum_.end(), 0);
    sound::Play(*this, sound::kCardMark);
    // One branch pays per mark. The full card is tested first because its last mark also completes
    // a row and a column; a mark that ends both a column and a row is paid once, as a column.
    if (marks == kCells) {
        // A full card brings a new card but no key.
        PayLine(StarExplosionType::global, cell);
    } else if (xSum_[cell.x] == kLineLength) {
        playerData.ChangeCurrencyValue(RewardType::Keys, 1, FruitType::None);
        PayLine(StarExplosionType::vertical, cell);
    } else if (ySum_[cell.y] == kLineLength) {
        playerData.ChangeCurrencyValue(RewardType::Keys, 1, FruitType::None);
        PayLine(StarExplosionType::horizontal, cell);
    } else if (diag1Sum_ == kLineLength) {
        playerData.ChangeCurrencyValue(RewardType::Keys, 1, FruitType::None);
        PayLine(StarExplosionType::diagonal1, cell);
        diag1Sum_ = 1;
    } else if (diag2Sum_ == kLineLength) {
        playerData.ChangeCurrencyValue(RewardType::Keys, 1, FruitType::None);
        PayLine(StarExplosionType::diagonal2, cell);
        diag2Sum_ = 1;
    } else {
        if (cell.text) {
            StarExplosion(StarExplosionType::number, cell.text->object());
        }
        UpdateBalls(gameData.NumberReward());
    }
}

void Grid::PayLine(StarExplosionType _position, GridNumber& cell) {
    sound::Play(*this, _position == StarExplosionType::global ? sound::kFullCard : sound::kLine);
    // Both calls need the old card: its number positions, texts and marks. ResetCard at the end
    // replaces them, so it has to stay last.
    if (cell.text) {
        StarExplosion(_position, cell.text->object());
        HoldCompletedCard(_position, cell.text->object());
    }
    // The popup of a line or a full card promises these balls, so they are paid too.
    UpdateBalls(ShownBalls(_position));
    ResetCard();
}

void Grid::HoldCompletedCard(StarExplosionType _position, const engine::DisplayObject& _positionReference) {
    const auto* card = object().GetComponent<engine::ui::Sprite>();
    if (card == nullptr) {
        return;
    }
    // Created under the card and not moved, so the local positions of the card's numbers fit it
    // unchanged.
    engine::DisplayObject& held = screen().CreateObject("HeldCard", &object());
    auto& hold = held.AddComponent<HeldCard>();
    hold.group = &held.AddComponent<engine::ui::OpacityGroup>();
    auto& picture = held.AddComponent<engine::ui::Sprite>();
    picture.sprite = card->sprite;
    picture.size = card->size;
    picture.sortingOrder = HeldCard::kSortingOrder;
    // The marks themselves: the new card's marks start afresh.
    for (const engine::ObjectHandle& mark : markers_) {
        if (engine::DisplayObject* moved = mark.get()) {
            moved->SetParent(&held);
            if (auto* stamp = moved->GetComponent<engine::ui::Sprite>()) {
                stamp->sortingOrder = HeldCard::kSortingOrder;
            }
        }
    }
    // ResetCard destroys what this list still holds; emptying it here spares the marks that were
    // just moved.
    markers_.clear();
    // The numbers as they stand, drawn after the marks (tree order).
    for (const GridNumber& cell : gridNumbers) {
        const engine::ui::Label* label = cell.text.get();
        if (label == nullptr) {
            continue;
        }
        engine::DisplayObject& number = screen().CreateObject("HeldNumber", &held);
        number.SetLocalPosition(label->object().localPosition());
        auto& copy = number.AddComponent<engine::ui::Label>();
        copy.text = label->text;
        copy.fontSize = label->fontSize;
        copy.color = label->color;
        copy.sortingOrder = HeldCard::kSortingOrder;
        copy.wrap = label->wrap;
    }
    const ExplosionLook look = LookOf(_position);
    if (look.line) {
        engine::DisplayObject& flash = screen().CreateObject("LineFlash", &held);
        flash.SetPosition(LineCentre(_position, _positionReference));
        flash.SetRotation(look.rotation);
        // Five cells long, times about the square root of 2 on a diagonal: a step of 40 gives 200,
        // or 282 at 45 degrees. An eighth of that is the thickness.
        const float length = kLineLength * lineStep * (look.rotation == 45 || look.rotation == -45 ? 1.41f : 1.0f);
        auto& streak = flash.AddComponent<engine::ui::Sprite>();
        streak.sprite = lineFlashSprite;
        streak.size = {length, length / 8};
        streak.sortingOrder = HeldCard::kSortingOrder;
        hold.lineFlash = flash.handle();
    }
}

// The new numbers are dealt before the new draw list, since the tutorial list is built from the
// card's cells. SetDrawNumbers also raises the count that BingoTrigger::HandNumberToCard compares.
// Marks are left to destroy only when no held card took them.
void Grid::ResetCard() {
    GridSet();
    for (const engine::ObjectHandle& mark : markers_) {
        if (engine::DisplayObject* object = mark.get()) {
            object->Destroy();
        }
    }
    markers_.clear();
    if (BingoTrigger* trigger = bingoTrigger.get()) {
        trigger->SetDrawNumbers();
    }
    if (BingoPopup* popup = bingoPopup.get()) {
        popup->BingoAnimation();
    }
}

void Grid::PayCardReward(int32_t index) {
    if (gridReward.empty() || (index != gridRewardNumberIndex_[0] && index != gridRewardNumberIndex_[1]) ||
        !gridRewardItem_ || gridRewardItem_->amount <= 0) {
        return;
    }
    const GridNumber& cell = gridNumbers[index];
    const engine::Vec3 position = cell.text ? cell.text->object().position() : object().position();
    engine::Ref<Grid> self(this);
    // Only the popup waits 0.8 seconds; the counters are updated within this call.
    engine().tweens().DelayedCall(kCardRewardPopupDelay, [self, position] {
        if (Grid* grid = self.get()) {
            grid->ShowCardRewardPopup(position);
        }
    });
    std::string reward = text::FormatGeneral(gridRewardItem_->amount) + " " +
                         std::string(Data::RewardTypeName(gridRewardItem_->rewardType));
    if (gridRewardItem_->fruitType != Data::GameData::FruitType::None) {
        reward += " (" + std::string(Data::FruitTypeName(gridRewardItem_->fruitType)) + ")";
    }
    engine::Log::Debug("bingo card reward: " + reward);
    if (ScreenMain* controller = main.get()) {
        controller->UpdateIndicators(gridRewardItem_->rewardType, gridRewardItem_->amount, gridRewardItem_->fruitType);
    }
}

void Grid::ShowCardRewardPopup(engine::Vec3 position) {
    // The popup shows the item as it is now: a new phase may have chosen another one meanwhile.
    if (!gridRewardItem_) {
        return;
    }
    engine::DisplayObject& copy = screen().Spawn(rewardPopup, nullptr, position);
    copy.SetParent(&object());
    if (auto* popup = copy.GetComponent<rewards::RewardPopup>()) {
        popup->Animation(true, gridRewardItem_->amount, gridRewardItem_->rewardType, false, kCardRewardPopupScale,
                         kPopupDuration, false, {});
    }
}

void Grid::Give1BingoNumber() {
    const std::vector<int32_t> unmarked = NonMarked();
    if (unmarked.empty()) {
        return;
    }
    // NonMarked returns cell indexes, not numbers, so the number is read from the chosen cell
    // afterwards.
    const int32_t index = unmarked[engine().random().RangeInt(0, static_cast<int>(unmarked.size()))];
    const int32_t value = gridNumbers[index].value;
    if (const auto& drawList = playerData.DrawNumbers()) {
        // RemoveDrawNumber changes the player's list, so the loop walks a copy. Taking the number
        // out keeps it from being drawn again later.
        const std::vector<int32_t> copy = *drawList;
        for (int32_t number : copy) {
            if (number == value) {
                playerData.RemoveDrawNumber(number);
            }
        }
    }
    CheckNumber(value, true);
}

std::vector<int32_t> Grid::NonMarked() const {
    std::vector<int32_t> unmarked;
    for (int32_t i = 0; i < static_cast<int32_t>(gridNumbers.size()); ++i) {
        if (!gridNumbers[i].marked) {
            unmarked.push_back(i);
        }
    }
    return unmarked;
}

std::array<int32_t, 3> Grid::Tuto3FirstNumbers() const {
    return {gridNumbers[kTutorialCells[0]].value, gridNumbers[kTutorialCells[1]].value,
            gridNumbers[kTutorialCells[2]].value};
}

void Grid::UpdateBalls(int32_t _balls) {
    if (ScreenMain* controller = main.get()) {
        controller->UpdateIndicators(RewardType::Balls, static_cast<float>(_balls), FruitType::None);
    }
}

// Switches between two phases, each timed by the game data. Ending the active one removes its two
// icons; starting one draws a reward and two cells to show it on.
void Grid::GridRewards() {
    if (gridRewardsActive_) {
        gridRewardsActive_ = false;
        gridRewardsTimer_ = gameData.GridRewardsInnactiveTimer();
        for (engine::ObjectHandle& icon : newReward_) {
            if (engine::DisplayObject* object = icon.get()) {
                object->Destroy();
            }
        }
        return;
    }
    gridRewardsActive_ = true;
    gridRewardsTimer_ = gameData.GridRewardsActiveTimer();
    gridRewardItem_ = RandomReward();
    std::vector<int32_t> unmarked = NonMarked();
    // Without a reward table there is nothing to put on the cells: the phase is skipped like a nearly full card.
    if (!gridRewardItem_ || unmarked.size() < kMinUnmarkedForReward) {
        gridRewardsActive_ = false;
        gridRewardsTimer_ = gameData.GridRewardsInnactiveTimer();
        return;
    }
    engine::Random& random = engine().random();
    const size_t first = static_cast<size_t>(random.RangeInt(0, static_cast<int>(unmarked.size())));
    gridRewardNumberIndex_[0] = unmarked[first];
    // The first pick is taken out so that the second is another cell: from 1, 4, 8, 17 and 20,
    // picking 8 leaves four. The minimum checked above guarantees that something is left.
    unmarked.erase(unmarked.begin() + static_cast<std::ptrdiff_t>(first));
    gridRewardNumberIndex_[1] = unmarked[static_cast<size_t>(random.RangeInt(0, static_cast<int>(unmarked.size())))];
    for (size_t j = 0; j < newReward_.size(); ++j) {
        const GridNumber& cell = gridNumbers[gridRewardNumberIndex_[j]];
        const engine::Vec3 position = cell.text ? cell.text->object().position() : object().position();
        engine::DisplayObject& icon = screen().Spawn(gridReward, nullptr, position);
        icon.SetParent(gridRewardsParent.get());
        icon.SetLocalScale(engine::Vec3::One());
        engine::DisplayObject* picture = icon.FindChild(kRewardIconChild);
        if (auto* sprite = picture != nullptr ? picture->GetComponent<engine::ui::Sprite>() : nullptr) {
            sprite->sprite = gridRewardItem_->icon;
        }
        newReward_[j] = icon.handle();
    }
}

std::optional<rewards::Reward> Grid::RandomReward() {
    const board::Game* launcher = game.get();
    // The row is copied into the result, so the item shown and paid later does not depend on the
    // table.
    const rewards::Reward* row =
        launcher != nullptr
            ? rewards::DrawByWeight(launcher->Rewards, &rewards::Reward::gridProbability, engine().random())
            : nullptr;
    return row != nullptr ? std::optional<rewards::Reward>(*row) : std::nullopt;
}

// Both the popup's figure and the balls that PayLine pays come from here, which keeps them equal.
// The four line types share the default.
int32_t Grid::ShownBalls(StarExplosionType _position) const {
    switch (_position) {
    case StarExplosionType::number:
        return gameData.NumberReward();
    case StarExplosionType::global:
        return gameData.SuperBingoReward();
    default:
        return gameData.BingoReward();
    }
}

engine::Vec3 Grid::LineCentre(StarExplosionType _position, const engine::DisplayObject& _positionReference) const {
    const engine::Vec3 reference = _positionReference.position();
    const engine::Vec3 centre = gridCenter ? gridCenter->position() : object().position();
    // A row spans the card, so its effect takes the middle's x and the cell's y: a cell at (3, 1)
    // and a middle at (0, 0) give (0, 1). A column does the reverse and gives (3, 0).
    if (_position == StarExplosionType::horizontal) {
        return {centre.x, reference.y, centre.z};
    }
    if (_position == StarExplosionType::vertical) {
        return {reference.x, centre.y, centre.z};
    }
    return _position == StarExplosionType::number ? reference : centre;
}

void Grid::StarExplosion(StarExplosionType _position, engine::DisplayObject& _positionReference) {
    const ExplosionLook look = LookOf(_position);
    const engine::Vec3 at = LineCentre(_position, _positionReference);
    std::string effectTemplate = starExplosionNumber;
    if (look.line) {
        effectTemplate = starExplosionBingo;
    } else if (_position == StarExplosionType::global) {
        effectTemplate = starExplosionSuperBingo;
    }

    engine::DisplayObject& effect = screen().Spawn(effectTemplate, nullptr, at);
    effect.SetRotation(look.rotation);
    engine::DisplayObject& copy = screen().Spawn(rewardPopup, nullptr, at);
    if (auto* popup = copy.GetComponent<rewards::RewardPopup>()) {
        popup->Animation(true, static_cast<float>(ShownBalls(_position)), RewardType::Balls, false, look.popupScale,
                         kPopupDuration, false, {});
    }
    effect.SetParent(particlesParent.get());
    copy.SetParent(rewardsPopupParent.get());
    effect.SetLocalScale(engine::Vec3::One());
    if (_position != StarExplosionType::number) {
        // A line's or a full card's payoff plays on the completed card, which stays in view over the new one.
        DrawOverHeldCard(effect);
        DrawOverHeldCard(copy);
    }
    // Comes last, so the emitters start with their final parent, scale and drawing order.
    PlayEffect(effect);
}

} // namespace game::bingo
