#pragma once

#include <string>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "game/chests/chest.h"
#include "game/chests/chest_anim.h"
#include "game/data/player_data.h"
#include "game/services/analytics_events.h"
#include "game/ui/popup_motion.h"

namespace game {
class ScreenMain;
}

namespace game::rewards {
class RewardPopup;
}

namespace game::chests {

/// The chest popup: the current chest of the fixed sequence opens with keys or with soft currency. The tap pays its
/// hard currency and three fruits and makes the next chest current (the one at the last index repeats); an
/// eleven-second show then shows them. The popup holds the screen while it is open.
class ChestPopup : public engine::Behaviour {
public:
    explicit ChestPopup(Data::PlayerData& playerData) : playerData(playerData) {}

    Data::PlayerData& playerData;

    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    /// The reward popup template, spawned on the chest for each pay-out.
    std::string rewardPopup;
    engine::ObjectHandle confetti;
    ui::PopupMotion motion;
    engine::Ref<engine::ui::Button> softButton;
    engine::Ref<engine::ui::Button> keyButton;
    engine::Ref<engine::ui::Label> softButtonText;
    engine::Ref<engine::ui::Label> keyButtonText;
    /// The current chest in the screen's bottom bar, and the keys held beside it.
    engine::Ref<engine::ui::Image> chestBottomUI;
    engine::Ref<engine::ui::Image> chestBottomUIShadow;
    engine::Ref<engine::ui::Label> keysHeldText;
    engine::Ref<engine::ui::Image> chestClosedImage;
    engine::Ref<engine::ui::Image> chestOpenImage;
    engine::Ref<engine::ui::OpacityGroup> chestClosedCanvasGroup;
    engine::Ref<engine::ui::OpacityGroup> chestOpenCanvasGroup;
    engine::ObjectHandle chestClosedObject;
    engine::ObjectHandle chestOpenObject;
    engine::Ref<engine::ui::Label> hardValueBrief;
    engine::ObjectHandle chestRecap;
    engine::Ref<engine::ui::OpacityGroup> chestRecapCanvasGroup;
    std::vector<Chest> chests;
    /// Shakes the closed chest now and then while the popup is open. Shakes draw from the game's random numbers,
    /// so one that ran while the board plays would change what the board pays.
    engine::Ref<ChestAnim> chestAnim;
    bool popupOpen = false;

    /// Closed popup and recap panel, the closed chest shown, the current chest's pictures.
    void Start() override;
    /// The keys held, beside the chest in the bottom bar.
    void Update() override;

    void ChestPopupOpen();
    void ChestPopupClose();
    void ChestOpenKey();
    void ChestOpenSoft();
    void ChestRecapOpen();
    void ChestRecapClose();
    /// Skips to the next chest.
    void NextChest();
    /// The opening show of chest `_opened`, already paid for and paid out: the gems at 3 s, the fruits from 5 s, one
    /// a second, the next chest at the end. The buttons stay off until then.
    void ChestOpen(int32_t _opened);
    /// The last opening show, while it runs.
    engine::tween::TweenHandle openingShow() const { return show_; }
    void SetChest();
    void SetButtons();

private:
    /// The current chest; the sequence is at least seven long, the index at most 5.
    const Chest& Current() const;
    /// Takes the price of the current chest, pays it and moves on to the next one, in one save; then its show.
    void OpenCurrent(analytics::ChestOpenHow how);
    void PlayConfetti();
    void ShowHard(const Chest& chest);
    /// The reward popup that the fruits show on, one after another.
    void ShowFruits();
    void ShowFruit(const std::string& picture);
    void EndShow();
    void SetShaking(bool shaking);
    engine::DisplayObject* SpawnRewardPopup();
    std::vector<std::string> FruitPictures(const Chest& chest) const;

    /// From the tap to the end of the show.
    bool showing_ = false;
    engine::tween::TweenHandle show_;
    engine::Ref<rewards::RewardPopup> fruitPopup_;
};

} // namespace game::chests
