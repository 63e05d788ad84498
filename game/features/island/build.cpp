/*
 * Runs the island's construction: it lists the unowned sites in a popup, sells one, grows its
 * building out of the ground and starts its reward period. Start sinks and hides the buildings
 * that are not owned, and BuildIt later undoes exactly that. A press on a row goes through
 * BuyBuilding, BuildById and BuildIt, whose timeline ends in ConstructionDone, where the reward
 * bubble is placed and the tutorial may take over. Ownership, reward timers and the tutorial step
 * are kept in the player data, which the reward bubbles read as well.
 */
#include "game/island/build.h"

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/tween/timeline.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "game/data/game_data.h"
#include "game/data/save_together.h"
#include "game/hud/main.h"
#include "game/island/building_popup_item.h"
#include "game/island/building_rewards.h"
#include "game/island/site_state.h"
#include "game/services/analytics_events.h"
#include "game/sound/game_sound.h"
#include "game/sound/sound_names.h"
#include "game/ui/button_look.h"
#include "game/ui/fade.h"
#include "game/ui/shown.h"

namespace game::island {
namespace {

using ui::SetShown;
using ui::SetSprite;
using ui::SetText;

using RewardType = Data::GameData::RewardType;

// The hammer swings out to this angle and back, 0.3 s each way, so a full cycle takes 0.6 s.
constexpr float kHammerAngle = 50.0f;
constexpr float kHammerSwingSeconds = 0.3f;
/// In the tutorial's step 2 the first row's buy button comes alive after this long.
constexpr float kTutorialRowDelay = 2.0f;
// Values of the player's tutorial step that change the flow here: at 2 AddRow holds the buy
// buttons back, at 3 BuildById ends the step and shortens the first period, at 4 ConstructionDone
// passes the reward button to the tutorial.
constexpr int32_t kTutorialListStep = 2;
constexpr int32_t kTutorialBuyStep = 3;
constexpr int32_t kTutorialCollectStep = 4;
/// Rows of the build popup stand this far apart, in canvas units.
constexpr float kRowPitch = 250.0f;

// Where a world object stands on the interface: the canvas spans exactly what the camera sees, so an interface
// object at the same world point covers it on screen.
engine::Vec3 ScreenPointOf(const engine::ObjectHandle& world, float z) {
    const engine::DisplayObject* object = world.get();
    // An object that is gone or was never bound gives the origin, so callers need no check of
    // their own.
    if (object == nullptr) {
        return {0, 0, z};
    }
    const engine::Vec3 at = object->position();
    return {at.x, at.y, z};
}

} // namespace

// The period in its largest whole unit. Integer division drops the rest: 45 gives "/ 45s", 90
// gives "/ 1min", 7200 gives "/ 2h" and 172800 gives "/ 2 days". Exactly one day has its own case
// for the singular.
std::string Build::FrequencyText(int32_t frequency) {
    if (frequency < 60) {
        return "/ " + std::to_string(frequency) + "s";
    }
    if (frequency < 3600) {
        return "/ " + std::to_string(frequency / 60) + "min";
    }
    if (frequency < 86400) {
        return "/ " + std::to_string(frequency / 3600) + "h";
    }
    if (frequency == 86400) {
        return "/ 1 day";
    }
    return "/ " + std::to_string(frequency / 86400) + " days";
}

void Build::Start() {
    // The first site's price comes from the game data and replaces whatever the building held, so
    // it matches the sum the board's tutorial raises the soft currency to.
    if (!buildings.empty()) {
        buildings[0].price = gameData.FirstBuildingPrice();
    }
    engine::tween::TweenManager& tweens = engine().tweens();
    if (engine::DisplayObject* swing = hammer.get()) {
        // One endless swing serves all constructions. It is made here and paused at once;
        // BuildIt's timeline plays it and ConstructionDone pauses it again, so it must never be
        // killed between two buildings.
        swing_ = tweens.Rotate(*swing, kHammerAngle, kHammerSwingSeconds)
                     .SetLoops(-1, engine::tween::LoopType::Yoyo)
                     .handle();
        swing_.Pause();
    }
    // Has to come before the two calls at the end of Start, which ask for the ownership of each
    // site.
    if (!playerData.BuildingOwned()) {
        playerData.InitBuildingOwned();
    }
    if (engine::DisplayObject* popup = buildPopup.get()) {
        motion().Hide(*popup);
    }
    PlaceSiteObjects();
    BuildingsInit();
}

void Build::LateUpdate() {
    // After the interface's layout pass, which moves anchored controls when the screen's shape changes.
    PlaceSiteObjects();
}

// Puts each site's button, and the reward bubble of each owned site, over its world object. It
// runs again every frame from LateUpdate, so a position set elsewhere on these buttons does not
// last.
void Build::PlaceSiteObjects() {
    for (size_t i = 0; i < buildings.size(); ++i) {
        const Building& building = buildings[i];
        if (engine::DisplayObject* button = building.buildingButtonObject.get()) {
            button->SetPosition(ScreenPointOf(building.mainMesh, 0));
        }
        if (buildingRewards != nullptr && Owned(playerData, static_cast<int32_t>(i))) {
            buildingRewards->SetBuildingRewardPosition(static_cast<int32_t>(i), building);
        }
    }
}

// Brings the sites to their state at screen start: an owned site loses its plot and gets its
// bubble placed, while an unowned one shows its plot and has its building flattened, sunk and
// switched off.
void Build::BuildingsInit() {
    for (size_t i = 0; i < buildings.size(); ++i) {
        Building& building = buildings[i];
        const auto index = static_cast<int32_t>(i);
        const bool owned = Owned(playerData, index);
        SetShown(building.plot, !owned);
        if (owned) {
            if (buildingRewards != nullptr) {
                buildingRewards->SetBuildingRewardPosition(index, building);
            }
            continue;
        }
        if (engine::DisplayObject* group = building.meshes.get()) {
            const engine::Vec3 scale = group->localScale();
            // Height scale 0 and a place kSunkDepth below the ground are the starting pose that
            // BuildIt animates from. The x and z values are kept, since BuildIt tweens y alone.
            group->SetLocalScale({scale.x, 0, scale.z});
            const engine::Vec3 at = group->localPosition();
            group->SetLocalPosition({at.x, -kSunkDepth, at.z});
            group->SetActive(false);
        }
        SetShown(building.buildingButtonObject, false);
    }
    if (engine::DisplayObject* swing = hammer.get()) {
        // The hammer rests at no size and no opacity between constructions; BuildIt brings it in
        // from there and returns it there.
        swing->SetLocalScale({0, 0, 0});
    }
    if (engine::ui::OpacityGroup* group = hammerCanvasGroup.get()) {
        group->alpha = 0;
    }
}

// Rebuilds the list at each opening, so that ownership, balances and the tutorial step are read
// afresh. The control for the next island shows once all sites are owned.
void Build::BuildPopupOpen() {
    SetShown(nextIsland, AllOwned(playerData));
    if (engine::DisplayObject* rows = buildPopupItemsParent.get()) {
        // Clears the rows of the previous opening, which closing the popup leaves in place.
        for (const auto& row : rows->children()) {
            row->Destroy();
        }
    }
    if (engine::DisplayObject* popup = buildPopup.get()) {
        motion().OpenAndHold(*popup, main);
    }
    int rowNumber = 0;
    // Takes the first kPopupRows unowned sites in site order. With sites 0 and 2 owned, row 0 is
    // site 1, row 1 is site 3 and row 2 is site 4.
    for (size_t i = 0; i < buildings.size() && rowNumber < kPopupRows; ++i) {
        if (!Owned(playerData, static_cast<int32_t>(i))) {
            AddRow(static_cast<int32_t>(i), rowNumber++);
        }
    }
}

// Fills one row of the list. `index` is the site and decides what is shown and bought; `rowNumber`
// is the place in the list and decides the height and the tutorial's choice of button.
void Build::AddRow(int32_t index, int rowNumber) {
    engine::DisplayObject* rows = buildPopupItemsParent.get();
    if (rows == nullptr) {
        return;
    }
    engine::DisplayObject& row = screen().Spawn(buildPopupItemTemplate, rows, rows->position());
    // Rows go downwards from the parent's origin: row 0 at y 0, row 2 at y -500.
    row.SetLocalPosition({0, -kRowPitch * static_cast<float>(rowNumber), 0});
    // `item` is a member that each row overwrites, so after the popup opens it refers to the last
    // row added. The click listener therefore captures the index and not the item.
    item = row.GetComponent<BuildingPopupItem>();
    if (item == nullptr) {
        return;
    }
    const Building& building = buildings[static_cast<size_t>(index)];
    SetSprite(item->buildingImage, building.buildingSprite);
    SetText(item->buildingName, building.buildingName);
    const bool hard = building.currency == Building::CurrencyType::HardCurrency;
    SetSprite(item->currencyImage, hard ? hardCurrencySprite : softCurrencySprite);
    const bool affordable = hard ? playerData.HardCurrencyNumber() >= static_cast<float>(building.price)
                                 : playerData.SoftCurrencyNumber() >= static_cast<double>(building.price);
    SetText(item->priceText, Main::FormatNumber(static_cast<float>(building.price), true));
    SetText(item->rewardValue, Main::FormatNumber(static_cast<float>(building.rewardValue), false));
    // A reward type without an icon gives null, and the row keeps the pictures of its template.
    if (const std::string* rewardSprite =
            RewardIcons{softCurrencySprite, hardCurrencySprite, ballSprite}.Of(building.rewardType)) {
        SetSprite(item->rewardImage, *rewardSprite);
        SetSprite(item->rewardImageShadow, *rewardSprite);
    }
    SetText(item->frequency, FrequencyText(building.frequency));

    engine::ui::Button* buy = item->buyButton.get();
    if (buy == nullptr) {
        return;
    }
    // Named after its operation and site, so scripted play presses "BuyBuilding 3".
    buy->object().SetName("BuyBuilding " + std::to_string(index));
    // Leaves the button with a single listener, so one press asks for one purchase.
    buy->onClick.RemoveAllListeners();
    // The listener holds a Ref and not a bare pointer, so a press after this component has gone
    // does nothing.
    const engine::Ref<Build> self = this;
    buy->onClick.AddListener([self, index] {
        if (Build* build = self.get()) {
            build->BuyBuilding(index);
        }
    });
    if (playerData.TutoStep() != kTutorialListStep) {
        ui::SetInteractable(*buy, affordable);
        return;
    }
    // The tutorial lets the player read the list first, then offers the first site whatever the balance.
    ui::SetInteractable(*buy, false);
    if (rowNumber == 0) {
        // The row may be destroyed within the two seconds, when the popup is opened again for
        // instance, so the delayed call checks the button through a Ref. Rows after the first stay
        // off during this step.
        const engine::Ref<engine::ui::Button> first = buy;
        engine().tweens().DelayedCall(kTutorialRowDelay, [first] {
            if (engine::ui::Button* button = first.get()) {
                ui::SetInteractable(*button, true);
            }
        });
    }
}

void Build::BuildPopupClose() {
    if (engine::DisplayObject* popup = buildPopup.get()) {
        motion().CloseAndRelease(*popup, main);
    }
}

// Sells a site and starts its construction. It does not compare the balance with the price: the
// row's button, live only when the site is affordable or the tutorial offers it, does that
// beforehand.
void Build::BuyBuilding(int32_t _index) {
    // A site is bought once: a second press before the popup has gone must not take the price again.
    if (_index < 0 || static_cast<size_t>(_index) >= buildings.size() || Owned(playerData, _index)) {
        return;
    }
    const Building& building = buildings[static_cast<size_t>(_index)];
    {
        // The building, its price and its first period reach the save together.
        Data::SaveTogether bought(playerData);
        // A site that the player state holds no entry for cannot be owned, and so is not paid for.
        if (!playerData.OwnBuilding(_index)) {
            return;
        }
        sound::Play(*this, sound::kPurchase);
        if (ScreenMain* screenMain = main.get()) {
            const RewardType kind = building.currency == Building::CurrencyType::HardCurrency
                                        ? RewardType::HardCurrency
                                        : RewardType::SoftCurrency;
            // A negative amount takes the price out of the balance in the building's own currency.
            screenMain->UpdateIndicators(kind, -static_cast<float>(building.price));
        }
        BuildPopupClose();
        // Stays inside the block, because BuildById sets the reward timer and the start of the
        // period, which belong to the same save as the price.
        BuildById(_index);
    }
    analytics::BuyBuilding(_index);
}

// Starts the construction and the first reward period of a site. The period starts with the press
// and not when the building stands, so the animation's time counts towards it.
void Build::BuildById(int32_t _num) {
    if (_num < 0 || static_cast<size_t>(_num) >= buildings.size()) {
        return;
    }
    Building& building = buildings[static_cast<size_t>(_num)];
    BuildIt(building, _num);
    float firstTimer = static_cast<float>(building.frequency);
    // In the buy step the site's button stays hidden and the first period is the tutorial's own.
    // The step is read before TutoStepValidate, which may change it.
    if (playerData.TutoStep() == kTutorialBuyStep) {
        if (IslandTutorial* tutorial = tutoIsland.get()) {
            tutorial->TutoStepValidate(kTutorialBuyStep);
        }
        firstTimer = kTutorialFirstTimer;
    } else {
        SetShown(building.buildingButtonObject, true);
    }
    playerData.SetRewardTimer(_num, firstTimer);
    // Written along with the timer: the reward bubble counts the timer down while the game runs,
    // and works out the time left from this moment when the game comes back.
    playerData.SetRewardCollectedAt(_num, engine().clock().Now());
}

void Build::BuildIt(Building& _building, int32_t _index) {
    sound::Play(*this, sound::kBuild);
    SetShown(_building.meshes, true);
    SetShown(_building.plot, false);
    engine::tween::TweenManager& tweens = engine().tweens();
    engine::DisplayObject* swing = hammer.get();
    if (swing != nullptr) {
        // The hammer moves over the building but keeps its own z, and with it its depth on the
        // interface.
        swing->SetPosition(ScreenPointOf(_building.mainMesh, swing->position().z));
    }
    if (engine::ui::ParticleEffect* fog = _building.fog.get()) {
        fog->Play();
    }
    // The hammer comes in and starts to swing; a while later the building grows out of its site, rising to its
    // place at first; once it stands, the hammer goes.
    engine::tween::Timeline show(tweens);
    engine::ui::OpacityGroup* hammerGroup = hammerCanvasGroup.get();
    // Scales and fades the hammer together within the timeline's current step, skipping whichever
    // part is not bound. Called with 1 to bring it in and with 0 to take it out.
    const auto hammerTo = [&](float shown, float seconds) {
        if (swing != nullptr) {
            show.With(tweens.Scale(*swing, shown, seconds));
        }
        if (hammerGroup != nullptr) {
            show.With(ui::Fade(*hammerGroup, shown, seconds));
        }
    };
    show.Step(kHammerInSeconds);
    hammerTo(1, kHammerInSeconds);
    show.Step(kSwingWait).Cue([swing = swing_]() mutable { swing.Play(); });
    show.Step(kGrowSeconds);
    if (engine::DisplayObject* group = _building.meshes.get()) {
        // Growing and rising start together but have separate durations. The rise ends at local y
        // 0, the building's place on its site.
        show.With(tweens.ScaleY(*group, kGrownScale, kGrowSeconds)).With(tweens.MoveLocalY(*group, 0, kRiseSeconds));
    }
    show.Step(kDoneWait);
    const engine::Ref<Build> self = this;
    // The timeline outlives this call, so the cue looks the component up again by Ref and carries
    // the index instead of the building.
    show.Step(kHammerOutSeconds).Cue([self, _index] {
        if (Build* build = self.get()) {
            build->ConstructionDone(_index);
        }
    });
    hammerTo(0, kHammerOutSeconds);
}

// Ends the effects of a construction and puts the reward bubble at its building. The index is used
// unchecked, as BuildById has already tested it.
void Build::ConstructionDone(int32_t index) {
    Building& building = buildings[static_cast<size_t>(index)];
    if (engine::ui::ParticleEffect* fog = building.fog.get()) {
        fog->Stop();
    }
    swing_.Pause();
    if (buildingRewards == nullptr) {
        return;
    }
    // The bubble is placed before the tutorial is told, so the button it receives is already where
    // the finger will point.
    buildingRewards->SetBuildingRewardPosition(index, building);
    if (playerData.TutoStep() == kTutorialCollectStep) {
        if (IslandTutorial* tutorial = tutoIsland.get()) {
            tutorial->TutoStep4Part2(buildingRewards->RewardButton(index), ScreenPointOf(building.rewardPosition, 1));
        }
    }
}

} // namespace game::island
