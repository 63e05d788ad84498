/*
 * Builds the fruits popup on the canvas and its button inside the counter of the hud layout. The
 * bindings are made once and used twice: AllBindings lists them for the contract, and BuildFruits
 * applies those that fill fields. The popup gets its canvas group, places and slots before its
 * operations are registered and it is published in context.built. Slot names, binding order and
 * the popup's slot list all follow the same index.
 */
#include "game/fruits/fruits_part.h"

#include <string>
#include <vector>

#include "game/data/game_data.h"
#include "game/fruits/fruits_popup.h"
#include "game/hud/main.h"

namespace game::fruits {
namespace {

using layout::Bindings;

constexpr const char* kButtonLayout = "fruits_button";
constexpr const char* kPopupLayout = "fruits_popup";
constexpr const char* kOpen = "FruitsOpen";
constexpr const char* kClose = "FruitsClose";
constexpr const char* kCountersLayout = "hud";
constexpr const char* kCounter = "FruitsCounter";

const auto kPopupBindings = layout::MakeBindings<FruitsPopup>("FruitsPopup", kPopupLayout,
                                                              {
                                                                  {"Fruits", &FruitsPopup::fruitsMenuCanvasGroup},
                                                              });

// Kept apart from kPopupBindings because the target is the popup's places member and not the popup
// itself.
const auto kPlaces = layout::MakeBindings<ui::PopupPlaces>("FruitsPopup", kPopupLayout,
                                                           {
                                                               {"FruitsOpenPosition", &ui::PopupPlaces::openPosition},
                                                               {"FruitsFinalPosition", &ui::PopupPlaces::finalPosition},
                                                           });

// Slot i is "FruitSlot<i>" of the slot piece: its picture and its count.
const std::vector<std::shared_ptr<const Bindings<PopupFruits>>>& SlotBindings() {
    // The list is made on the first call and kept, so the contract and the build share the same
    // binding objects.
    static const auto slots = [] {
        std::vector<std::shared_ptr<const Bindings<PopupFruits>>> list;
        for (int i = 0; i < Data::GameData::kCollectableFruits; ++i) {
            // Slot 0 looks for FruitSlot0Image and FruitSlot0Number. Raising kCollectableFruits
            // therefore calls for another such pair in the popup layout.
            const std::string slot = "FruitSlot" + std::to_string(i);
            list.push_back(layout::MakeBindings<PopupFruits>("FruitsPopup", kPopupLayout,
                                                             {
                                                                 {slot + "Image", &PopupFruits::imageHolder},
                                                                 {slot + "Number", &PopupFruits::numberText},
                                                             }));
        }
        return list;
    }();
    return slots;
}

// The counter that the button is built into.
const auto kCounterBinding = std::make_shared<const layout::BindingList>(
    "FruitsPopup", kCountersLayout, std::vector<layout::BindingList::Object>{{kCounter, layout::Kind::Object}});

std::vector<std::shared_ptr<const layout::BindingList>> AllBindings() {
    // kCounterBinding fills no field and is not applied; it is listed so that the contract names
    // the hud object that BuildFruits looks up.
    std::vector<std::shared_ptr<const layout::BindingList>> all = {kPopupBindings, kPlaces, kCounterBinding};
    all.insert(all.end(), SlotBindings().begin(), SlotBindings().end());
    return all;
}

const auto kOperations = layout::MakeOperations<FruitsPopup>({
    {kOpen, &FruitsPopup::FruitsOpen},
    {kClose, &FruitsPopup::FruitsClose},
});

void BuildFruits(parts::PartContext& context) {
    parts::Built& built = context.built;
    // The whole counter takes the tap, wherever the counters' layout puts it.
    context.BuildLayout(kButtonLayout, context.Layout(kCountersLayout).Find(kCounter));
    const layout::BuiltLayout& popupLayout = context.BuildLayout(kPopupLayout, built.canvas);
    // The component goes on the same object that kPopupBindings uses for the canvas group, and
    // FruitsPopup moves and hides that object as its own.
    engine::DisplayObject* root = popupLayout.Find("Fruits");
    auto& popup = root->AddComponent<FruitsPopup>(context.shared.playerData);
    kPopupBindings->Apply(popup, popupLayout);
    kPlaces->Apply(popup.places, popupLayout);
    for (const auto& slot : SlotBindings()) {
        // Slots are appended in binding order, so popupFruits[i] is slot i, and FruitsOpen relies
        // on this when it pairs slots with the player's fruits. The new element is filled at once,
        // before another is appended.
        slot->Apply(popup.popupFruits.emplace_back(), popupLayout);
    }
    // The popup passes main to its motion on opening and closing, which is why the part needs
    // kMain.
    popup.main = built.main;
    kOperations->AddTo(context.operations, engine::Ref<FruitsPopup>(&popup));
    // Delivers the kFruitsPopup piece promised in gives; the pointer refers to the component on
    // the popup's object.
    built.fruitsPopup = &popup;
}

} // namespace

parts::ScreenPart FruitsPart() {
    return {.name = "Fruits",
            .contract = {{kButtonLayout, kPopupLayout}, AllBindings(), {kOperations}},
            .needs = {parts::pieces::kCanvas, parts::pieces::kMain},
            .gives = {parts::pieces::kFruitsPopup},
            .build = BuildFruits};
}

} // namespace game::fruits
