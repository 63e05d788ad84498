/*
 * Draws the next bingo number when a live ball enters the trigger and passes it to the card. The
 * shuffled list and the index of the next number live in the player data, so Start can replay the
 * numbers already drawn. One draw runs two timelines: the ball's shows the number and ends in
 * HandNumberToCard, the flash's ends by clearing drawOngoing_, which lets the next ball in. The
 * card can call SetDrawNumbers while it is being handed a number, and drawListsBuilt_ tells the
 * draw that this happened.
 */
#include "game/bingo/bingo_trigger.h"

#include <numeric>

#include "engine/core/engine.h"
#include "engine/tween/timeline.h"
#include "engine/tween/tween_manager.h"
#include "game/bingo/grid.h"
#include "game/bingo/offer_popup.h"
#include "game/board/ball.h"
#include "game/data/game_data.h"
#include "game/data/player_data.h"
#include "game/sound/game_sound.h"
#include "game/sound/sound_names.h"
#include "game/ui/fade.h"

namespace game::bingo {
namespace {

using Data::GameData;
using Data::PlayerData;

constexpr const char* kOfferType = "OneMoreBall";

// The flash rises from below the draw ball and falls back.
constexpr engine::Vec3 kLightningHigh{0, 0.66f, 0};
constexpr engine::Vec3 kLightningLow{0, -1.14f, 0};
constexpr float kLightningScale = 0.25f;
constexpr float kLightningLeg = 0.3f;
constexpr float kLightningHold = 0.1f;
constexpr float kDrawBallFade = 0.5f;
constexpr float kDrawBallPunch = 0.5f;

} // namespace

const std::vector<int32_t>& BingoTrigger::drawNumbers() const {
    static const std::vector<int32_t> none;
    const auto& list = playerData.DrawNumbers();
    return list ? *list : none;
}

int32_t BingoTrigger::drawIndex() const {
    return playerData.DrawIndex();
}

// Fifteen numbers go to each column: 15 gives 0, 16 gives 1 and 75 gives 4. The result also
// indexes drawBallImages.
int BingoTrigger::ColumnOf(int32_t number) {
    if (number <= 15) {
        return 0;
    }
    if (number <= 30) {
        return 1;
    }
    if (number <= 45) {
        return 2;
    }
    if (number <= 60) {
        return 3;
    }
    return 4;
}

std::optional<int32_t> BingoTrigger::CurrentNumber() const {
    const std::vector<int32_t>& list = drawNumbers();
    const int32_t index = drawIndex();
    if (index < 0 || index >= static_cast<int32_t>(list.size())) {
        return std::nullopt;
    }
    return list[static_cast<size_t>(index)];
}

bool BingoTrigger::DrawListUsable() const {
    return CurrentNumber().has_value();
}

void BingoTrigger::Start() {
    // An empty list, or a saved index past its end (which the game never writes), gets the card a new list.
    if (!DrawListUsable()) {
        SetDrawNumbers();
    }
    if (engine::ui::Sprite* flash = lightning.get()) {
        flash->object().SetLocalScale({0, 0, 0});
        flash->object().SetLocalPosition(kLightningLow);
        flash->color.a = 0;
    }
    if (engine::ui::OpacityGroup* group = drawBallCanvasGroup.get()) {
        group->alpha = 0;
    }
    if (Grid* card = grid.get()) {
        // Numbers before the index were drawn earlier: with index 7, entries 0 to 6 are marked
        // again without the pay for a mark. The card must have set up its cells and sums by now,
        // or these marks would be lost.
        for (int32_t i = 0; i < drawIndex(); ++i) {
            card->CheckNumber(drawNumbers()[static_cast<size_t>(i)], false);
        }
    }
    oneMoreBallCounter_ = 0;
}

void BingoTrigger::OnTriggerEnter(engine::DisplayObject& other) {
    // Retiring balls are renamed and draw nothing; nor does a ball a bucket has just taken.
    if (!board::IsLiveBall(other) || drawOngoing_) {
        return;
    }
    DrawNumber();
    // The counter is compared after the draw but before it is raised, and an offer leaves it at 1,
    // since the raise below follows the reset.
    if (oneMoreBallCounter_ == kDrawsBeforeOffer && playerData.PowerUpTutoCounter() >= kTutorialPowerUpsForOffer) {
        engine::Ref<BingoTrigger> self(this);
        engine().tweens().DelayedCall(kOfferDelay, [self] {
            if (BingoTrigger* trigger = self.get()) {
                trigger->OfferOneMoreNumber();
            }
        });
        oneMoreBallCounter_ = 0;
    }
    oneMoreBallCounter_ += 1;
}

// Replaces the list and rewinds the index to 0. The grid must already hold its new numbers,
// because the tutorial picks from them; the tutorial flag is cleared only when a grid was there to
// ask.
void BingoTrigger::SetDrawNumbers() {
    ++drawListsBuilt_;
    PlayerData& player = playerData;
    player.DrawNumbersClear();
    player.SetDrawIndex(0);
    std::vector<int32_t> numbers(kNumbers);
    std::iota(numbers.begin(), numbers.end(), 1);
    engine().random().Shuffle(numbers);
    player.SetDrawNumbers(std::move(numbers));
    if (player.IsTuto() && grid) {
        const std::array<int32_t, 3> tutorial = grid->Tuto3FirstNumbers();
        for (int32_t i = 0; i < static_cast<int32_t>(tutorial.size()); ++i) {
            // Taking the number out first keeps it from standing in the list twice. The insert
            // positions are 0, 2 and 4, so the tutorial's cells come up early.
            player.RemoveDrawNumber(tutorial[i]);
            player.InsertDrawNumber(2 * i, tutorial[i]);
        }
        player.ChangeIsTuto(false);
    }
}

void BingoTrigger::DrawNumber() {
    if (!DrawListUsable()) {
        SetDrawNumbers();
    }
    drawOngoing_ = true;
    sound::Play(*this, sound::kTubeDraw);
    engine::tween::TweenManager& tweens = engine().tweens();
    engine::Ref<BingoTrigger> self(this);

    // Both run from the start of the draw: the ball fades out, shows the number and punches back in, and the
    // number goes to the card once it is back; the flash rises, holds and falls, and ends the draw.
    engine::tween::Timeline ball(tweens);
    engine::DisplayObject* ballObject = drawBallObject.get();
    engine::ui::OpacityGroup* group = drawBallCanvasGroup.get();
    const bool ballShown = group != nullptr && ballObject != nullptr;
    // The steps are added even without a ball picture, so the number still reaches the card after
    // 0.5 + 0.5 = 1 second.
    ball.Step(kDrawBallFade);
    if (ballShown) {
        ball.With(ui::Fade(*group, 0, kDrawBallFade));
    }
    ball.Step(kDrawBallPunch);
    if (ballShown) {
        ball.Cue([self] {
                if (BingoTrigger* trigger = self.get()) {
                    trigger->ShowNumber();
                }
            })
            .With(tweens.PunchScale(*ballObject, engine::Vec3::One(), kDrawBallPunch, 0, 1))
            .With(ui::Fade(*group, 1, kDrawBallPunch));
    }
    ball.Finally([self] {
        if (BingoTrigger* trigger = self.get()) {
            trigger->HandNumberToCard();
        }
    });

    engine::tween::Timeline flash(tweens);
    engine::ui::Sprite* bolt = lightning.get();
    // A leg takes its time even without a sprite, so 0.3 + 0.1 + 0.3 = 0.7 seconds pass before
    // drawOngoing_ is cleared. A ball entering then shows its number no sooner than 0.7 + 0.5 =
    // 1.2 seconds, after this draw has moved the index on at 1 second. A punch longer than the
    // flash would upset that order.
    const auto leg = [&](engine::Vec3 position, float scale, float alpha) {
        flash.Step(kLightningLeg);
        if (bolt != nullptr) {
            engine::DisplayObject& boltObject = bolt->object();
            flash.With(tweens.Scale(boltObject, scale, kLightningLeg))
                .With(tweens.MoveLocal(boltObject, position, kLightningLeg))
                .With(ui::Fade(*bolt, alpha, kLightningLeg));
        }
    };
    leg(kLightningHigh, kLightningScale, 1);
    flash.Step(kLightningHold);
    leg(kLightningLow, 0, 0);
    flash.Finally([self] {
        if (BingoTrigger* trigger = self.get()) {
            trigger->drawOngoing_ = false;
        }
    });
}

void BingoTrigger::ShowNumber() {
    sound::Play(*this, sound::kNumberReveal);
    SetDrawBallImage();
    if (const auto number = CurrentNumber()) {
        if (engine::ui::Label* label = bingoDrawText.get()) {
            label->text = std::to_string(*number);
        }
    }
    if (engine::DisplayObject* ballObject = drawBallObject.get()) {
        ballObject->SetLocalScale(engine::Vec3::One());
    }
}

void BingoTrigger::SetDrawBallImage() {
    const auto number = CurrentNumber();
    if (!number) {
        return;
    }
    if (engine::ui::Sprite* picture = drawBallImage.get()) {
        picture->sprite = drawBallImages[static_cast<size_t>(ColumnOf(*number))];
    }
}

void BingoTrigger::HandNumberToCard() {
    const auto number = CurrentNumber();
    if (!number) {
        return;
    }
    // Taken before CheckNumber, which can end in ResetCard and SetDrawNumbers. Raising the index
    // after that would move it from 0 to 1 and skip the new list's first number; with the same
    // list, index 12 simply becomes 13.
    const uint32_t listsBefore = drawListsBuilt_;
    if (Grid* card = grid.get()) {
        card->CheckNumber(*number, true);
    }
    // A line paid by this number brought a new card with a new list, whose first number is drawn next.
    if (drawListsBuilt_ == listsBefore) {
        playerData.SetDrawIndex(drawIndex() + 1);
    }
}

void BingoTrigger::OfferOneMoreNumber() {
    if (OfferPopup* popup = oneMoreBall.get()) {
        popup->PowerUpPopupOpen();
    }
    if (engine::ui::Label* title = powerUpPopupTitle.get()) {
        title->text = "One More Number";
    }
    if (engine::ui::Image* icon = powerUpPopupIcon.get()) {
        icon->sprite = oneMoreIcon;
    }
    if (engine::ui::Label* explanation = powerUpPopupExplanation.get()) {
        explanation->text = "Get another chance";
    }
    engine::Ref<BingoTrigger> self(this);
    // Only the action is handed over here; the trigger may be gone by the time it runs, hence the
    // check inside.
    gameData.SetRewaredAction(
        [self] {
            if (BingoTrigger* trigger = self.get()) {
                trigger->DrawNumber();
            }
        },
        std::string(kOfferType));
}

} // namespace game::bingo
