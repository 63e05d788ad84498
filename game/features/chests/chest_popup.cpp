/*
 * Runs the chest popup, from its price buttons to the animated opening. A tap goes through
 * OpenCurrent, which settles price, rewards and the move to the next chest in playerData at once,
 * then hands the old chest number to ChestOpen. That method plays a timeline whose cues call
 * PlayConfetti, ShowHard, ShowFruits and ShowFruit, and whose end calls EndShow. While showing_ is
 * true, a second opening and any refresh by SetButtons are refused. Current reads the chest number
 * from playerData, so during the show it already means the next chest.
 */
#include "game/chests/chest_popup.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/timeline.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/particle_effect.h"
#include "game/data/reward_kinds.h"
#include "game/data/save_together.h"
#include "game/hud/screen_main.h"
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
// The opening show, one step after another from the tap: the closed chest fades into the open one, the confetti
// bursts, the hard currency comes, then the fruits one a second; the last one stays in view a while, then the open
// chest goes and the next one grows back in its place.
constexpr float kCrossFadeSeconds = 1.0f;
constexpr float kConfettiSeconds = 2.0f;
constexpr float kHardSeconds = 2.0f;
constexpr float kFruitSeconds = 1.0f;
constexpr float kAfterFruitsSeconds = 2.0f;
// Used twice, once to take the open chest away and once to grow the next one. With three fruits
// the steps add up to 1 + 2 + 2 + 3 + 2 + 0.5 + 0.5 = 11 seconds.
constexpr float kSwapSeconds = 0.5f;
constexpr float kRewardScale = 3.5f;
constexpr float kHardDuration = 0.4f;
constexpr float kFruitDuration = 0.3f;

} // namespace

void ChestPopup::Start() {
    motion.Hide(object());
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
    // SetChest also switches the open chest off, Update fills in the key count right away, and the
    // shaking stays off until ChestPopupOpen.
    SetChest();
    Update();
    SetShaking(false);
}

void ChestPopup::SetShaking(bool shaking) {
    if (ChestAnim* anim = chestAnim.get()) {
        anim->SetEnabled(shaking);
    }
}

void ChestPopup::Update() {
    if (engine::ui::Label* keys = keysHeldText.get()) {
        keys->text = std::to_string(playerData.KeysNumber());
    }
}

// The list must not be empty, or size() - 1 would wrap around; the callers test that first. A
// number past the end stays on the last chest: with 5 chests, number 7 gives index 4. A negative
// number gives index 0.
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
    if (engine::DisplayObject* open = chestOpenObject.get()) {
        open->SetActive(false);
    }
}

void ChestPopup::SetButtons() {
    // A chest that is showing keeps its buttons off until its show ends, also when the popup opens again meanwhile.
    if (chests.empty() || showing_) {
        return;
    }
    const Chest& chest = Current();
    if (engine::ui::Label* soft = softButtonText.get()) {
        soft->text = text::FormatGrouped(static_cast<double>(chest.softRequested));
    }
    if (engine::ui::Label* keys = keyButtonText.get()) {
        // Three keys held against a price of five read as 3/5*.
        keys->text = std::to_string(playerData.KeysNumber()) + "/" + std::to_string(chest.keysRequested) + "*";
    }
    if (engine::ui::Button* key = keyButton.get()) {
        // Holding exactly the price is enough to enable the button.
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
    motion.OpenAndHold(object(), main);
}

// Closing does not stop a running show: its cues go on, and EndShow still prepares the next chest.
void ChestPopup::ChestPopupClose() {
    popupOpen = false;
    SetShaking(false);
    motion.CloseAndRelease(object(), main);
}

void ChestPopup::ChestOpenKey() {
    OpenCurrent(analytics::ChestOpenHow::Key);
}

void ChestPopup::ChestOpenSoft() {
    OpenCurrent(analytics::ChestOpenHow::Soft);
}

void ChestPopup::OpenCurrent(analytics::ChestOpenHow how) {
    if (chests.empty() || showing_) {
        return;
    }
    // Taken before IncrementChest, after which Chest() would name the next chest. The reference
    // below points into chests, so the increment does not change what it refers to.
    const int32_t opened = playerData.Chest();
    const Chest& chest = Current();
    {
        // The price, what the chest pays and the move to the next chest reach the save together, at the tap: a game
        // killed during the show has neither taken the price without paying nor paid without moving on. The show
        // only shows them.
        Data::SaveTogether opening(playerData);
        if (how == analytics::ChestOpenHow::Key) {
            playerData.ChangeCurrencyValue(RewardType::Keys, -static_cast<float>(chest.keysRequested));
        } else if (ScreenMain* screenMain = main.get()) {
            screenMain->UpdateIndicators(RewardType::SoftCurrency, -static_cast<float>(chest.softRequested));
        }
        // Written straight to playerData and not through UpdateIndicators. ShowHard and ShowFruits
        // call that later with a change of 0, so nothing is paid twice.
        playerData.ChangeCurrencyValue(RewardType::HardCurrency, static_cast<float>(chest.hardAmount));
        for (FruitType fruit : {chest.fruit1Reward, chest.fruit2Reward, chest.fruit3Reward}) {
            playerData.ChangeCurrencyValue(RewardType::Fruit, 1, fruit);
        }
        playerData.IncrementChest();
    }
    ChestOpen(opened);
    analytics::ChestOpen(how, opened);
}

// Files each picture under the place of its reward, so the result follows the chest's order and
// not that of the player's list. A reward not found in the list leaves its string empty.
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

void ChestPopup::ChestOpen(int32_t _opened) {
    sound::Play(*this, sound::kChestOpen);
    showing_ = true;
    const size_t index = std::min(static_cast<size_t>(std::max(0, _opened)), chests.size() - 1);
    const Chest chest = chests[index];
    // The picture of the chest that will grow back. After the last chest it is the same one again:
    // with 5 chests and index 4, min(5, 4) gives 4.
    const std::string nextClosed = chests[std::min(index + 1, chests.size() - 1)].closedSprite;
    if (engine::DisplayObject* open = chestOpenObject.get()) {
        open->SetActive(true);
    }
    const std::vector<std::string> pictures = FruitPictures(chest);
    // Done by hand here, since SetButtons returns early while showing_ is true.
    for (const auto& button : {keyButton, softButton}) {
        if (engine::ui::Button* shown = button.get()) {
            ui::SetInteractable(*shown, false);
        }
    }
    engine::DisplayObject* closedObject = chestClosedObject.get();
    engine::DisplayObject* openObject = chestOpenObject.get();
    engine::ui::OpacityGroup* closed = chestClosedCanvasGroup.get();
    engine::ui::OpacityGroup* open = chestOpenCanvasGroup.get();
    if (closedObject == nullptr || openObject == nullptr || closed == nullptr || open == nullptr) {
        return;
    }
    // The cues run long after this method has returned, so each one asks the Ref again and does
    // nothing if the popup is gone.
    const engine::Ref<ChestPopup> self = this;
    engine::tween::TweenManager& tweens = engine().tweens();
    engine::tween::Timeline show(tweens);
    show.Step(kCrossFadeSeconds)
        .With(ui::Fade(*closed, 0, kCrossFadeSeconds))
        .With(ui::Fade(*open, 1, kCrossFadeSeconds));
    show.Step(kConfettiSeconds).Cue([self] {
        if (ChestPopup* popup = self.get()) {
            popup->PlayConfetti();
        }
    });
    show.Step(kHardSeconds).Cue([self, chest] {
        if (ChestPopup* popup = self.get()) {
            popup->ShowHard(chest);
        }
    });
    for (size_t i = 0; i < pictures.size(); ++i) {
        show.Step(kFruitSeconds);
        // ShowFruits spawns the reward popup that ShowFruit fills, so its cue is added ahead of
        // the first picture's.
        if (i == 0) {
            show.Cue([self] {
                if (ChestPopup* popup = self.get()) {
                    popup->ShowFruits();
                }
            });
        }
        // Each cue keeps its own copy of the picture, since the pictures vector ends with this
        // method.
        show.Cue([self, picture = pictures[i]] {
            if (ChestPopup* popup = self.get()) {
                popup->ShowFruit(picture);
            }
        });
    }
    show.Step(kAfterFruitsSeconds);
    // The closed chest has been transparent since the first step, so its picture can change
    // unseen. Its scale drops to 0 here so that the next step can grow it from nothing, after the
    // open chest has shrunk away.
    show.Step(kSwapSeconds)
        .Cue([self, nextClosed] {
            if (ChestPopup* popup = self.get()) {
                SetSprite(popup->chestClosedImage, nextClosed);
                if (engine::DisplayObject* shown = popup->chestClosedObject.get()) {
                    shown->SetLocalScale({0, 0, 0});
                }
            }
        })
        .With(ui::Fade(*open, 0, kSwapSeconds))
        .With(tweens.Scale(*openObject, 0, kSwapSeconds));
    show.Step(kSwapSeconds).With(ui::Fade(*closed, 1, kSwapSeconds)).With(tweens.Scale(*closedObject, 1, kSwapSeconds));
    show.Finally([self] {
        if (ChestPopup* popup = self.get()) {
            popup->EndShow();
        }
    });
    show_ = show.handle();
}

// Spawns at the closed chest's position, as a child of this object. Null means there is nothing to
// animate, and both callers test for it.
engine::DisplayObject* ChestPopup::SpawnRewardPopup() {
    const engine::DisplayObject* at = chestClosedObject.get();
    if (at == nullptr || rewardPopup.empty()) {
        return nullptr;
    }
    return &screen().Spawn(rewardPopup, &object(), at->position());
}

void ChestPopup::ShowHard(const Chest& chest) {
    sound::Play(*this, sound::kPayHard);
    if (engine::DisplayObject* copy = SpawnRewardPopup()) {
        if (auto* popup = copy->GetComponent<rewards::RewardPopup>()) {
            popup->Animation(true, static_cast<float>(chest.hardAmount), RewardType::HardCurrency, true, kRewardScale,
                             kHardDuration, false, {});
        }
    }
    // Paid at the tap: the counter rolls to it now.
    if (ScreenMain* screenMain = main.get()) {
        screenMain->UpdateIndicators(RewardType::HardCurrency, 0);
    }
}

void ChestPopup::PlayConfetti() {
    if (engine::DisplayObject* burst = confetti.get()) {
        // AddConfetti hangs one emitter per particle setting on this object, so all of them have
        // to be played.
        for (auto* emitter : burst->GetComponents<engine::ui::ParticleEffect>()) {
            emitter->Play();
        }
    }
}

void ChestPopup::ShowFruits() {
    sound::Play(*this, sound::kPayItem);
    engine::DisplayObject* copy = SpawnRewardPopup();
    fruitPopup_ = copy != nullptr ? copy->GetComponent<rewards::RewardPopup>() : nullptr;
    // Paid at the tap: the collection's counter, and its analytics, follow now.
    if (ScreenMain* screenMain = main.get()) {
        screenMain->UpdateIndicators(RewardType::Fruit, 0);
    }
}

void ChestPopup::ShowFruit(const std::string& picture) {
    if (rewards::RewardPopup* shown = fruitPopup_.get()) {
        // The same popup is animated again for each of the three fruits, with only the picture
        // changing.
        shown->Animation(false, 0, RewardType::SoftCurrency, true, kRewardScale, kFruitDuration, true, picture);
    }
}

void ChestPopup::EndShow() {
    // Cleared first, or SetButtons would return without updating. SetChest then loads the chest
    // that OpenCurrent moved on to and switches the open chest off.
    showing_ = false;
    SetChest();
    SetButtons();
    if (engine::DisplayObject* open = chestOpenObject.get()) {
        // The swap shrank this object to 0; without the reset the next opening would fade in a
        // chest of no size.
        open->SetLocalScale({1, 1, 1});
    }
}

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

// Moves on without taking a price or paying a reward.
void ChestPopup::NextChest() {
    playerData.IncrementChest();
    SetChest();
}

} // namespace game::chests
