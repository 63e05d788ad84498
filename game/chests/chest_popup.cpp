/*
 * Runs the chest popup: the player opens the current chest with keys or soft currency, a timed
 * show pays out the rewards, and the next chest takes its place. The player's chest index selects
 * the current entry in the list, and pictures, prices and rewards are read from it. Both ways to
 * pay take the price first and then call ChestOpen, which builds the show as one sequence. The
 * index moves on only in EndShow, so everything before that still refers to the chest being
 * opened. A separate recap panel opens and closes independently.
 */
#include "game/chests/chest_popup.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/particle_effect.h"
#include "game/data/reward_kinds.h"
#include "game/hud/main.h"
#include "game/rewards/reward_popup.h"
#include "game/services/analytics_events.h"
#include "game/sound/game_sound.h"
#include "game/sound/sound_names.h"
#include "game/text/number_format.h"
#include "game/ui/button_look.h"
#include "game/ui/fade.h"
#include "game/ui/shown.h"

namespace game::chests {
namespace {

using ui::SetSprite;

using RewardType = Data::RewardType;
using FruitType = Data::FruitType;

constexpr float kRecapSeconds = 0.5f;
// The opening show (times from its start): the chests cross-fade for 1 s, the confetti bursts at 1 s, the hard
// currency comes at 3 s, the fruits at 5 s, one a second, and the next chest grows back from 10 s to 11 s.
constexpr float kCrossFadeSeconds = 1.0f;
// These are gaps between steps, not times from the start: 1 + 2 = 3 s for the hard currency, 2
// more make 5 s for the fruits, 5 more make 10 s for the swap. Changing one shifts everything
// after it.
constexpr float kBeforeHardSeconds = 2.0f;
constexpr float kBeforeFruitsSeconds = 2.0f;
// Has to cover the fruit pictures, which start 0, 1 and 2 s into this gap, so a longer
// kFruitInterval needs more room here.
constexpr float kFruitsSeconds = 5.0f;
constexpr float kSwapSeconds = 0.5f;
constexpr float kFruitInterval = 1.0f;
constexpr float kRewardScale = 3.5f;
constexpr float kHardDuration = 0.4f;
constexpr float kFruitDuration = 0.3f;

} // namespace

void ChestPopup::Start() {
    motion.Hide(*this);
    if (engine::DisplayObject* recap = chestRecap.get()) {
        recap->SetLocalScale({0, 0, 0});
    }
    if (engine::ui::OpacityGroup* recapGroup = chestRecapCanvasGroup.get()) {
        recapGroup->alpha = 0;
    }
    if (engine::ui::OpacityGroup* closed = chestClosedCanvasGroup.get()) {
        closed->alpha = 1;
    }
    if (engine::ui::OpacityGroup* open = chestOpenCanvasGroup.get()) {
        open->alpha = 0;
    }
    SetChest();
    // Called directly so that the key count is filled in from the start.
    Update();
    SetShaking(false);
}

// The chest shakes only while the popup is open: Start and closing switch the animation off,
// opening switches it on.
void ChestPopup::SetShaking(bool shaking) {
    if (ChestAnim* anim = chestAnim.get()) {
        anim->SetEnabled(shaking);
    }
}

// Reads the key count afresh on each call, so code that changes the keys need not notify the
// popup.
void ChestPopup::Update() {
    if (engine::ui::Label* keys = keysHeldText.get()) {
        keys->text = std::to_string(playerData.KeysNumber());
    }
}

// Clamps the index at both ends: a negative value gives the first chest, and with 4 chests an
// index of 6 gives the last one, number 3. The list must not be empty, since size() - 1 would wrap
// around, which is why callers check that first.
const Chest& ChestPopup::Current() const {
    const size_t index = static_cast<size_t>(std::max(0, playerData.Chest()));
    return chests[std::min(index, chests.size() - 1)];
}

void ChestPopup::SetChest() {
    if (chests.empty()) {
        return;
    }
    const Chest& chest = Current();
    SetSprite(chestBottomUI, chest.closedSprite);
    SetSprite(chestBottomUIShadow, chest.closedSprite);
    SetSprite(chestClosedImage, chest.closedSprite);
    SetSprite(chestOpenImage, chest.openSprite);
    if (engine::ui::Label* brief = hardValueBrief.get()) {
        brief->text = std::to_string(chest.hardAmount);
    }
    // The open chest stays inactive until ChestOpen activates it for its show.
    if (engine::DisplayObject* open = chestOpenObject.get()) {
        open->SetActive(false);
    }
}

// Depends on both the balances and the current chest, so it runs at every opening and again when a
// show has moved on to the next chest.
void ChestPopup::SetButtons() {
    if (chests.empty()) {
        return;
    }
    const Chest& chest = Current();
    if (engine::ui::Label* soft = softButtonText.get()) {
        soft->text = text::FormatGrouped(static_cast<double>(chest.softRequested));
    }
    if (engine::ui::Label* keys = keyButtonText.get()) {
        // With 3 keys held and 5 requested the label reads "3/5*".
        keys->text = std::to_string(playerData.KeysNumber()) + "/" + std::to_string(chest.keysRequested) + "*";
    }
    if (engine::ui::Button* key = keyButton.get()) {
        ui::SetInteractable(*key, playerData.KeysNumber() >= chest.keysRequested);
    }
    if (engine::ui::Button* soft = softButton.get()) {
        ui::SetInteractable(*soft, playerData.SoftCurrencyNumber() >= chest.softRequested);
    }
}

void ChestPopup::ChestPopupOpen() {
    popupOpen = true;
    SetShaking(true);
    SetButtons();
    motion.Open(*this);
    if (Main* screenMain = main.get()) {
        screenMain->GameInnactive(true);
    }
}

// Leaves a running show alone: its sequence goes on, and so do its payouts and the step to the
// next chest.
void ChestPopup::ChestPopupClose() {
    popupOpen = false;
    SetShaking(false);
    motion.Close(*this);
    if (Main* screenMain = main.get()) {
        screenMain->GameInnactive(false);
    }
}

void ChestPopup::ChestOpenKey() {
    if (chests.empty()) {
        return;
    }
    // Keys are taken from the player data directly; the label catches up through Update.
    playerData.ChangeCurrencyValue(RewardType::Keys, -static_cast<float>(Current().keysRequested));
    ChestOpen();
    // ChestOpen has only started the show, so the index still names the chest just opened.
    analytics::ChestOpen(analytics::ChestOpenHow::Key, playerData.Chest());
}

void ChestPopup::ChestOpenSoft() {
    if (chests.empty()) {
        return;
    }
    if (Main* screenMain = main.get()) {
        // The price is read before the show starts and passed as a negative amount.
        screenMain->UpdateIndicators(RewardType::SoftCurrency, -static_cast<float>(Current().softRequested));
    }
    ChestOpen();
    analytics::ChestOpen(analytics::ChestOpenHow::Soft, playerData.Chest());
}

// Returns the pictures in the order of the chest's three rewards, whatever the order of the
// player's fruits. A reward with no matching fruit leaves its slot an empty string.
std::vector<std::string> ChestPopup::FruitPictures(const Chest& chest) const {
    std::vector<std::string> pictures(3);
    for (const Data::Fruit& fruit : playerData.Fruits()) {
        if (fruit.fruitType == chest.fruit1Reward) {
            pictures[0] = fruit.sprite;
        } else if (fruit.fruitType == chest.fruit2Reward) {
            pictures[1] = fruit.sprite;
        } else if (fruit.fruitType == chest.fruit3Reward) {
            pictures[2] = fruit.sprite;
        }
    }
    return pictures;
}

void ChestPopup::ChestOpen() {
    sound::Play(*this, sound::kChestOpen);
    // A copy, because the callbacks use the chest seconds later and must not depend on the list or
    // the index at that time.
    const Chest chest = Current();
    // The index has not moved yet, so the next chest is worked out here. At the end of the list
    // the last chest repeats: with 3 chests and index 2, min(3, 2) gives 2.
    const size_t nextIndex = std::min(static_cast<size_t>(std::max(0, playerData.Chest())) + 1, chests.size() - 1);
    const std::string nextClosed = chests[nextIndex].closedSprite;
    if (engine::DisplayObject* open = chestOpenObject.get()) {
        open->SetActive(true);
    }
    const std::vector<std::string> pictures = FruitPictures(chest);
    // Both buttons go dead as the show starts; SetButtons in EndShow brings them back according to
    // what the player can then afford.
    for (const auto& button : {keyButton, softButton}) {
        if (engine::ui::Button* shown = button.get()) {
            ui::SetInteractable(*shown, false);
        }
    }
    engine::DisplayObject* closedObject = chestClosedObject.get();
    engine::DisplayObject* openObject = chestOpenObject.get();
    engine::ui::OpacityGroup* closed = chestClosedCanvasGroup.get();
    engine::ui::OpacityGroup* open = chestOpenCanvasGroup.get();
    // The tweens below take these objects by reference, so all four must exist before the sequence
    // is built.
    if (closedObject == nullptr || openObject == nullptr || closed == nullptr || open == nullptr) {
        return;
    }
    // The show lasts 11 s and the popup may go before it ends, so each callback checks this
    // handle.
    const engine::Ref<ChestPopup> self = this;
    engine::tween::TweenManager& tweens = engine().tweens();
    engine::tween::Sequence& show = tweens.NewSequence();
    show.Append(ui::Fade(*closed, 0, kCrossFadeSeconds));
    show.Join(ui::Fade(*open, 1, kCrossFadeSeconds));
    show.AppendCallback([self] {
        if (ChestPopup* popup = self.get()) {
            if (engine::DisplayObject* burst = popup->confetti.get()) {
                for (auto* emitter : burst->GetComponents<engine::ui::ParticleEffect>()) {
                    emitter->Play();
                }
            }
        }
    });
    show.AppendInterval(kBeforeHardSeconds);
    show.AppendCallback([self, chest] {
        if (ChestPopup* popup = self.get()) {
            popup->PayHard(chest);
        }
    });
    show.AppendInterval(kBeforeFruitsSeconds);
    show.AppendCallback([self, chest, pictures] {
        if (ChestPopup* popup = self.get()) {
            popup->PayFruits(chest, pictures);
        }
    });
    show.AppendInterval(kFruitsSeconds);
    // The closed chest has been transparent since the cross-fade, so its picture can change
    // unseen. Scale 0 lets it grow back in the last step.
    show.AppendCallback([self, nextClosed] {
        if (ChestPopup* popup = self.get()) {
            SetSprite(popup->chestClosedImage, nextClosed);
            if (engine::DisplayObject* shown = popup->chestClosedObject.get()) {
                shown->SetLocalScale({0, 0, 0});
            }
        }
    });
    // The open chest leaves from 10 to 10.5 s, and only then does the closed one grow in, until 11
    // s.
    show.Append(ui::Fade(*open, 0, kSwapSeconds));
    show.Join(tweens.Scale(*openObject, 0, kSwapSeconds));
    show.Append(ui::Fade(*closed, 1, kSwapSeconds));
    show.Join(tweens.Scale(*closedObject, 1, kSwapSeconds));
    show.AppendCallback([self] {
        if (ChestPopup* popup = self.get()) {
            popup->EndShow();
        }
    });
}

// Places the copy under the popup, at the closed chest's position. On null the callers skip the
// picture but still pay the reward.
engine::DisplayObject* ChestPopup::SpawnRewardPopup() {
    const engine::DisplayObject* at = chestClosedObject.get();
    if (at == nullptr || rewardPopup.empty()) {
        return nullptr;
    }
    return &screen().Spawn(rewardPopup, &object(), at->position());
}

void ChestPopup::PayHard(const Chest& chest) {
    sound::Play(*this, sound::kPayHard);
    if (engine::DisplayObject* copy = SpawnRewardPopup()) {
        if (auto* popup = copy->GetComponent<rewards::RewardPopup>()) {
            popup->Animation(true, static_cast<float>(chest.hardAmount), RewardType::HardCurrency, true, kRewardScale,
                             kHardDuration, false, {});
        }
    }
    // The payout does not depend on the picture above.
    if (Main* screenMain = main.get()) {
        screenMain->UpdateIndicators(RewardType::HardCurrency, static_cast<float>(chest.hardAmount));
    }
}

void ChestPopup::PayFruits(const Chest& chest, const std::vector<std::string>& pictures) {
    sound::Play(*this, sound::kPayItem);
    if (engine::DisplayObject* copy = SpawnRewardPopup()) {
        // One copy shows all the fruits in turn. The later calls come 1 and 2 s on, when it may be
        // gone, hence the Ref.
        const engine::Ref<rewards::RewardPopup> popup = copy->GetComponent<rewards::RewardPopup>();
        for (size_t i = 0; i < pictures.size(); ++i) {
            const std::string picture = pictures[i];
            auto show = [popup, picture] {
                if (rewards::RewardPopup* shown = popup.get()) {
                    shown->Animation(false, 0, RewardType::SoftCurrency, true, kRewardScale, kFruitDuration, true,
                                     picture);
                }
            };
            if (i == 0) {
                show();
            } else {
                engine().tweens().DelayedCall(kFruitInterval * static_cast<float>(i), show);
            }
        }
    }
    // All three fruits are handed over at once, while their pictures are still to come, so the
    // payout does not hang on the delayed calls.
    if (Main* screenMain = main.get()) {
        for (FruitType fruit : {chest.fruit1Reward, chest.fruit2Reward, chest.fruit3Reward}) {
            screenMain->UpdateIndicators(RewardType::Fruit, 1, fruit);
        }
    }
}

// The index has to move first, because SetChest and SetButtons both read the current chest from
// it.
void ChestPopup::EndShow() {
    playerData.IncrementChest();
    SetChest();
    SetButtons();
    // The swap shrank the open chest to 0. SetChest has just deactivated it, so restoring its size
    // for the next show is not visible.
    if (engine::DisplayObject* open = chestOpenObject.get()) {
        open->SetLocalScale({1, 1, 1});
    }
}

// The recap grows in at the popup's final position but leaves popupOpen and the main screen's
// state untouched.
void ChestPopup::ChestRecapOpen() {
    engine::DisplayObject* recap = chestRecap.get();
    if (recap == nullptr) {
        return;
    }
    if (const engine::DisplayObject* place = motion.finalPosition.get()) {
        recap->SetPosition(place->position());
    }
    engine().tweens().Scale(*recap, 1, kRecapSeconds);
    if (engine::ui::OpacityGroup* group = chestRecapCanvasGroup.get()) {
        ui::Fade(*group, 1, kRecapSeconds);
    }
}

void ChestPopup::ChestRecapClose() {
    if (engine::DisplayObject* recap = chestRecap.get()) {
        engine().tweens().Scale(*recap, 0, kRecapSeconds);
    }
    if (engine::ui::OpacityGroup* group = chestRecapCanvasGroup.get()) {
        ui::Fade(*group, 0, kRecapSeconds);
    }
}

// Moves on without a price, a show or a reward, and leaves the buttons as they were.
void ChestPopup::NextChest() {
    playerData.IncrementChest();
    SetChest();
}

} // namespace game::chests
